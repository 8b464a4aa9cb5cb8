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
    file += std::string(prefix) + "text " + std::to_string(i) + "\r\n";
  }
  return file;
}

class LanguageFile : public DataFolder {
 protected:
  void Load(int language, const std::string& file) {
    WriteFile(Path("SPRACHEN.TXT"), file);
    settings.Language = language;
    ui::ClearTexts();
    ASSERT_TRUE(settings::LoadLanguage());
  }
};

TEST_F(LanguageFile, LineRules) {
  const std::string eighty = "123456" + std::string(65, 'x') + "yyyyyyyyy";
  ASSERT_EQ(eighty.size(), 80u);
  std::string file =
      "L0001:Abbruch\r\n"                                       // text 0
      "short\r\n"                                               // 1: shorter than 7
      "L0003:\r\n"                                              // 2: the prefix alone
      + eighty + "\r\n"                                         // 3
      + "L0005:B\r\n"                                           // 4: one character
      + "L0006:Ende mit Blank \r\n" + "L0007:\x81\x84\x94\r\n"  // code page 437 kept as it is
      + "L0008:bare line feed\n" + "L0009:last";
  Load(1, file);
  EXPECT_EQ(ui::Text(0), "Abbruch");
  EXPECT_EQ(ui::Text(1), "");
  EXPECT_EQ(ui::Text(2), "");
  EXPECT_EQ(ui::Text(3), std::string(65, 'x')) << "characters 7-71 of an 80-character line";
  EXPECT_EQ(ui::Text(4), "B");
  EXPECT_EQ(ui::Text(5), "Ende mit Blank ");
  EXPECT_EQ(ui::Text(6), "\x81\x84\x94");
  EXPECT_EQ(ui::Text(7), "bare line feed");
  EXPECT_EQ(ui::Text(8), "last");
  EXPECT_EQ(ui::Text(9), "") << "texts beyond the file are empty";
  EXPECT_EQ(ui::Text(399), "");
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
  Load(1, "L0001:eins\r\nL0002:zwei\r\n\x1A");
  EXPECT_EQ(ui::Text(1), "zwei");
  EXPECT_EQ(ui::Text(2), "");
}

TEST_F(DataFolder, ResultPath) {
  settings::LoadResultPath();
  EXPECT_EQ(settings.ResultPath, platform::DataDir()) << "no PFAD.INI: the data folder";

  WriteFile(Path("PFAD.INI"), "d:\\rennen\\ergebnisse\r\nsecond line\r\n");
  settings::LoadResultPath();
  EXPECT_EQ(settings.ResultPath, "d:\\rennen\\ergebnisse");

  WriteFile(Path("PFAD.INI"), std::string(50, 'p') + "\r\n");
  settings::LoadResultPath();
  EXPECT_EQ(settings.ResultPath, std::string(35, 'p'));

  settings.ResultPath = "/srv/results";
  settings::SaveResultPath();
  EXPECT_EQ(ReadFile(Path("PFAD.INI")), "/srv/results\r\n");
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

// A language file that gives no text is put aside and restored from the installed copy,
// and the race director is told; the menus then have their labels.
TEST_F(DataFolder, ALanguageFileWithoutTextsIsRestored) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"blank lines", "\r\n\r\n\r\n"},
      {"prefixes only", "D000: \r\nD001:\r\n"},
      {"end-of-file mark first",
       "\x1a"
       "D000: Abbruch\r\n"},
  };
  const std::string installed = ReadFile(platform::InstalledDataPath("SPRACHEN.TXT"));
  ASSERT_GT(installed.size(), 1000u);
  for (const Case& c : cases) {
    platform::test::Reset();
    WriteFile(Path("SPRACHEN.TXT"), c.bytes);
    settings.Language = 1;
    ui::ClearTexts();
    platform::test::PushKey(platform::test::kEnter);
    EXPECT_TRUE(settings::LoadLanguage()) << c.name;
    EXPECT_EQ(platform::test::KeysPending(), 0u) << c.name << ": the note waited for its key";
    EXPECT_EQ(ReadFile(Path("SPRACHEN.TXT")), installed) << c.name;
    EXPECT_EQ(ReadFile(Path("SPRACHEN.BAK")), c.bytes) << c.name;
    EXPECT_FALSE(ui::Text(144).empty()) << c.name;
    EXPECT_EQ(ui::Text(398).substr(0, 12), "SPRACHEN.TXT") << c.name;
  }
}

TEST_F(DataFolder, MissingLanguageFileReported) {
  platform::test::Reset();
  platform::test::PushKey(platform::test::kEsc);
  ui::SetText(0, "Abbruch");
  EXPECT_FALSE(settings::LoadLanguage());
  EXPECT_EQ(platform::test::KeysPending(), 0u) << "the report waited for its key";
  EXPECT_EQ(ui::Text(0), "Abbruch") << "the texts stay as they were";
}

}  // namespace
