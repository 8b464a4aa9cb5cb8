/*
 * Tests how the settings code reads SPRACHEN.TXT, PFAD.INI and SERVICE.INI from a fresh data
 * folder for each test. The language file is read in blocks of 400 lines, and the block for the
 * chosen language fills texts 0 to 399. Each text is taken from column 7 of its line onward, so
 * the six-character prefix is dropped. A damaged language file is moved aside under a new name,
 * replaced with the installed copy, and reported on screen, and the report waits for a key. The
 * key is queued ahead of time through the test backend.
 */
#include <filesystem>
#include <string>

#include "platform/test-backend.h"
#include "settings-fixture.h"
#include "settings/globals.h"
#include "ui/texts.h"

namespace {

using settings::settings;
using settings_test::DataFolder;
using settings_test::ReadFile;
using settings_test::WriteFile;

// A language file of `blocks` blocks of 400 lines; line i (from 1) reads "Lnnnn:" and
// "text <i>", so every text names the line it came from.
std::string NumberedLanguageFile(int blocks) {
  std::string file;
  for (int i = 1; i <= 400 * blocks; ++i) {
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "L%04d:", i % 10000);
    // Line i of block n holds "text i", so text k of language n reads "text (400·(n−1)+k+1)"; text
    // 0 of language 2 is "text 401".
    file += std::string(prefix) + "text " + std::to_string(i) + "\r\n";
  }
  return file;
}

// head, of head_lines ended lines, filled up to one whole block of 400 lines; the last line
// ends as last_end says.
std::string WholeBlock(const std::string& head, int head_lines, const char* last_end = "\r\n") {
  std::string file = head;
  for (int i = head_lines + 1; i <= 400; ++i) {
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "L%04d:", i);
    file += std::string(prefix) + "text " + std::to_string(i) + (i < 400 ? "\r\n" : last_end);
  }
  return file;
}

class LanguageFile : public DataFolder {
 protected:
  // Texts are cleared before each load, so a text left over from an earlier case cannot pass a
  // check.
  void Load(int language, const std::string& file) {
    WriteFile(Path("SPRACHEN.TXT"), file);
    settings.Language = language;
    ui::ClearTexts();
    ASSERT_TRUE(settings::LoadLanguage());
  }
};

TEST_F(LanguageFile, LineRules) {
  // Six prefix characters, 65 x and 9 y make 80 characters. The text starts at column 7 and is cut
  // after 65 characters, so all the y's are dropped.
  const std::string eighty = "123456" + std::string(65, 'x') + "yyyyyyyyy";
  ASSERT_EQ(eighty.size(), 80u);
  std::string file =
      "L0001:Abbruch\r\n"                                       // text 0
      "short\r\n"                                               // 1: shorter than 7
      "L0003:\r\n"                                              // 2: the prefix alone
      + eighty + "\r\n"                                         // 3
      + "L0005:B\r\n"                                           // 4: one character
      + "L0006:Ende mit Blank \r\n" + "L0007:\x81\x84\x94\r\n"  // code page 437 kept as it is
      + "L0008:bare line feed\n";
  Load(1, WholeBlock(file, 8, ""));  // the last line without its end
  EXPECT_EQ(ui::Text(0), "Abbruch");
  EXPECT_EQ(ui::Text(1), "");
  EXPECT_EQ(ui::Text(2), "");
  EXPECT_EQ(ui::Text(3), std::string(65, 'x')) << "characters 7-71 of an 80-character line";
  EXPECT_EQ(ui::Text(4), "B");
  EXPECT_EQ(ui::Text(5), "Ende mit Blank ");
  EXPECT_EQ(ui::Text(6), "\x81\x84\x94");
  EXPECT_EQ(ui::Text(7), "bare line feed");
  EXPECT_EQ(ui::Text(8), "text 9");
  EXPECT_EQ(ui::Text(399), "text 400");
}

TEST_F(LanguageFile, LanguageBlocks) {
  struct Case {
    int language;
    int blocks;
    int text;
    const char* expected;
  };
  const Case cases[] = {
      {1, 3, 0, "text 1"},     {1, 3, 399, "text 400"}, {2, 3, 0, "text 401"},
      {2, 3, 399, "text 800"}, {3, 3, 0, "text 801"},   {3, 3, 399, "text 1200"},
      {4, 3, 0, "text 1"},  // no block for language 4: the first language
      {4, 4, 0, "text 1201"},
  };
  for (const Case& c : cases) {
    Load(c.language, NumberedLanguageFile(c.blocks));
    EXPECT_EQ(ui::Text(c.text), c.expected) << "language " << c.language << " text " << c.text;
  }
}

TEST_F(LanguageFile, DosEndOfFileMarkEndsTheFile) {
  // Language 2 behind the mark is not there: language 1 stands in.
  Load(2, WholeBlock("L0001:eins\r\nL0002:zwei\r\n", 2) + "\x1A" + NumberedLanguageFile(2));
  EXPECT_EQ(ui::Text(1), "zwei");
  EXPECT_EQ(ui::Text(2), "text 3");
}

TEST_F(DataFolder, ResultPath) {
  settings::LoadResultPath();
  EXPECT_EQ(settings.ResultPath, platform::DataDir()) << "no PFAD.INI: the data folder";

  WriteFile(Path("PFAD.INI"), "d:\\rennen\\ergebnisse\r\nsecond line\r\n");
  settings::LoadResultPath();
  EXPECT_EQ(settings.ResultPath, "d:\\rennen\\ergebnisse");

  // Only 35 characters of a longer line are kept: 50 p's come back as 35.
  WriteFile(Path("PFAD.INI"), std::string(50, 'p') + "\r\n");
  settings::LoadResultPath();
  EXPECT_EQ(settings.ResultPath, std::string(35, 'p'));

  settings.ResultPath = "/srv/results";
  settings::SaveResultPath();
  EXPECT_EQ(ReadFile(Path("PFAD.INI")), "/srv/results\r\n");
  // The value is cleared first, so the check below sees what was loaded and not what was set
  // above.
  settings.ResultPath.clear();
  settings::LoadResultPath();
  EXPECT_EQ(settings.ResultPath, "/srv/results");
}

TEST_F(DataFolder, ServiceAccessCode) {
  settings::LoadServiceAccessCode();
  EXPECT_EQ(settings.ServiceAccessCode, "917254") << "default without the file";
  WriteFile(Path("SERVICE.INI"), "123456\r\n");
  settings::LoadServiceAccessCode();
  EXPECT_EQ(settings.ServiceAccessCode, "123456");
  WriteFile(Path("SERVICE.INI"), "\r\n");
  settings::LoadServiceAccessCode();
  EXPECT_EQ(settings.ServiceAccessCode, "917254") << "an empty line keeps the default";
}

// A language file that is damaged is put aside, never over an earlier one, and restored from
// the installed copy; the race director is told, and the menus then have their labels.
TEST_F(DataFolder, ADamagedLanguageFileIsPutAsideAndRestored) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The installed copy must be large enough that cutting it to a fifth or a half leaves a real
  // partial file.
  const std::string installed = ReadFile(platform::InstalledDataPath("SPRACHEN.TXT"));
  ASSERT_GT(installed.size(), 1000u);
  const Case cases[] = {
      {"empty", ""},
      {"blank lines", "\r\n\r\n\r\n"},
      {"prefixes only", "D000: \r\nD001:\r\n"},
      {"end-of-file mark first",
       "\x1a"
       "D000: Abbruch\r\n"},
      {"a copy cut short in the first block", installed.substr(0, installed.size() / 5)},
      {"a copy cut short in the second block", installed.substr(0, installed.size() / 2)},
      {"zeros where a crash lost the end", installed.substr(0, 20000) + std::string(4096, '\0')},
      {"a folder in its place", ""},
  };
  // The loop runs inside one test, so one data folder serves every case and the moved-aside files
  // pile up. The first is named .BAD and the later ones .BA1, .BA2 and so on. Finding each under
  // its own name shows that none was written over.
  int aside = 0;
  for (const Case& c : cases) {
    platform::test::Reset();
    // A folder takes the place of the restored file. Its empty bytes are never compared, because
    // the aside check below reads only regular files.
    if (c.name == std::string("a folder in its place")) {
      std::filesystem::remove(Path("SPRACHEN.TXT"));
      std::filesystem::create_directory(Path("SPRACHEN.TXT"));
    } else {
      WriteFile(Path("SPRACHEN.TXT"), c.bytes);
    }
    settings.Language = 1;
    ui::ClearTexts();
    // The note about the damaged file waits for a key, so Enter is queued first. KeysPending being
    // 0 afterwards shows that the note consumed it.
    platform::test::PushKey(platform::test::kEnter);
    EXPECT_TRUE(settings::LoadLanguage()) << c.name;
    EXPECT_EQ(platform::test::KeysPending(), 0u) << c.name << ": the note waited for its key";
    EXPECT_EQ(ReadFile(Path("SPRACHEN.TXT")), installed) << c.name;
    const std::string name =
        "SPRACHEN.TXT." + (aside == 0 ? std::string("BAD") : "BA" + std::to_string(aside));
    ++aside;
    EXPECT_TRUE(std::filesystem::exists(Path(name))) << c.name << ": " << name;
    if (std::filesystem::is_regular_file(Path(name)))
      EXPECT_EQ(ReadFile(Path(name)), c.bytes) << c.name;
    EXPECT_FALSE(ui::Text(144).empty()) << c.name;
    EXPECT_EQ(ui::Text(398).substr(0, 12), "SPRACHEN.TXT") << c.name;
  }
}

TEST_F(DataFolder, AWholeLanguageFileIsKept) {
  const std::string installed = ReadFile(platform::InstalledDataPath("SPRACHEN.TXT"));
  // Another wording, the file whole: a club's own texts stay.
  std::string own = installed;
  // The replacement is as long as the word it replaces, so only the wording differs from the
  // installed copy.
  own.replace(own.find("Abbruch"), 7, "Abbrch!");
  WriteFile(Path("SPRACHEN.TXT"), own);
  settings.Language = 1;
  EXPECT_TRUE(settings::LoadLanguage());
  EXPECT_EQ(ReadFile(Path("SPRACHEN.TXT")), own);
  EXPECT_FALSE(std::filesystem::exists(Path("SPRACHEN.TXT.BAD")));
}

// The fresh data folder has no SPRACHEN.TXT. The load fails, the report consumes the queued Esc,
// and text 0 keeps the value set just before.
TEST_F(DataFolder, MissingLanguageFileReported) {
  platform::test::Reset();
  platform::test::PushKey(platform::test::kEsc);
  ui::SetText(0, "Abbruch");
  EXPECT_FALSE(settings::LoadLanguage());
  EXPECT_EQ(platform::test::KeysPending(), 0u) << "the report waited for its key";
  EXPECT_EQ(ui::Text(0), "Abbruch") << "the texts stay as they were";
}

}  // namespace
