// The result file on the printer (pages, footers, errors, Esc) and saved as ERGEBNIS.nnn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printout-fixture.h"
#include "results/globals.h"
#include "settings/globals.h"
#include "support/full-disk.h"

namespace printout_test {
namespace {

using platform::test::PushKey;
using platform::test::PushText;

// Expected rule line above each page footer: 10 blanks, then 64 underscores.
const std::string kRule = std::string(10, ' ') + std::string(64, '_');

// Expected footer line of a page: 57 blanks and "SEITE" with the page number, so page 2 gives
// "SEITE 2" starting at column 58.
std::string Footer(int page) {
  return std::string(57, ' ') + "SEITE " + std::to_string(page);
}

// Binds printer port 2 to a file in the test folder so the printed text can be read back; the
// lists are paged at 10 lines.
class PrintTest : public PrintoutTest {
 protected:
  void SetUp() override {
    PrintoutTest::SetUp();
    settings::settings.LinesPerPage = 10;
    settings::settings.PrinterPort = 2;
    platform::BindPrinter(2, Path("lpt2.txt"));
  }
  // The printed pages, split at the form feeds.
  std::vector<std::vector<std::string>> Pages() {
    // Only text that ends in a form feed counts as a page; anything after the last form feed is
    // dropped, so a job that never feeds a page yields no pages.
    std::vector<std::vector<std::string>> pages;
    std::string text = Contents("lpt2.txt");
    for (size_t start = 0;;) {
      const size_t ff = text.find('\f', start);
      if (ff == std::string::npos) break;
      pages.push_back(Lines(text.substr(start, ff - start)));
      start = ff + 1;
    }
    return pages;
  }
};

struct PagingCase {
  int lines;
  std::vector<int> per_page;  // lines of the list on each page
};

TEST_F(PrintTest, PagesHoldLinesPerPagePlusOneLinesAndEndInANumberedFooter) {
  // With LinesPerPage 10 a page holds 11 list lines: 25 lines give 11, 11 and 3; 22 gives exactly
  // two full pages; 0 lines still give one page with blanks, rule and footer.
  const PagingCase cases[] = {{25, {11, 11, 3}}, {22, {11, 11}}, {11, {11}}, {1, {1}}, {0, {0}}};
  for (const PagingCase& c : cases) {
    // The printer file is removed before each case, so Pages sees only this case's job.
    std::remove(Path("lpt2.txt").c_str());
    ResultFileOf(c.lines);
    ASSERT_TRUE(results::PrintResultFile()) << c.lines << " lines";
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), c.per_page.size()) << c.lines << " lines";
    int next = 1;
    for (size_t p = 0; p < pages.size(); ++p) {
      std::vector<std::string> page = pages[p];
      // The job starts with one empty line before the first page.
      if (p == 0) {
        ASSERT_EQ(page.front(), "");
        page.erase(page.begin());
      }
      const bool last = p + 1 == pages.size();
      // Each page but the last is expected to have 14 lines (11 list lines, a blank, rule,
      // footer); the last is expected to have 13, its unused list lines filled with blanks.
      ASSERT_EQ(page.size(), last ? 13u : 14u) << "page " << p + 1;
      for (int k = 0; k < c.per_page[p]; ++k)
        EXPECT_EQ(page[static_cast<size_t>(k)], "    line " + std::to_string(next++));
      for (size_t k = static_cast<size_t>(c.per_page[p]); k < page.size() - 2; ++k)
        EXPECT_EQ(page[k], "");
      EXPECT_EQ(page[page.size() - 2], kRule);
      EXPECT_EQ(page.back(), Footer(static_cast<int>(p + 1)));
    }
    // All list lines were printed once and in order: after 25 lines the counter stands at 26.
    EXPECT_EQ(next, c.lines + 1);
  }
}

TEST_F(PrintTest, PrintingTheSameListTwiceWritesItTwice) {
  ResultFileOf(3);
  EXPECT_TRUE(results::PrintResultFile());
  EXPECT_TRUE(results::PrintResultFile());
  // Two jobs give two form-feed-terminated pages, and printing leaves the result file in place for
  // the next job.
  EXPECT_EQ(Pages().size(), 2u);
  EXPECT_TRUE(Exists(results::kResultFile));
}

TEST_F(PrintTest, LinesLeaveAsUtf8WithTheirBoxCharacters) {
  results::CreateResultFile();
  results::ListLine(
      "\xC9\xCD\xBB Gr\x81\xE1"
      "e");
  results::CloseResultFile();
  ASSERT_TRUE(results::PrintResultFile());
  EXPECT_EQ(Pages()[0][1],
            "    \xE2\x95\x94\xE2\x95\x90\xE2\x95\x97 Gr\xC3\xBC\xC3\x9F"
            "e");
}

TEST_F(PrintTest, UnboundPortShowsMessageFiveAndPrintsNothing) {
  ResultFileOf(3);
  // Only port 2 is bound in SetUp, so port 3 has no target; the pushed key answers the message
  // box.
  settings::settings.PrinterPort = 3;
  PushText("x");
  EXPECT_FALSE(results::PrintResultFile());
  EXPECT_EQ(platform::test::KeysPending(), 0u) << "message 5 waits for a key";
  EXPECT_FALSE(Exists("lpt2.txt"));
}

TEST_F(PrintTest, MissingResultFileShowsMessageThreeWithItsNameAndSendsNothing) {
  PushText("x");
  EXPECT_FALSE(results::PrintResultFile());
  EXPECT_EQ(platform::test::KeysPending(), 0u) << "message 3 waits for a key";
  EXPECT_FALSE(Exists("lpt2.txt"));
}

TEST_F(PrintTest, EscStopsAtOnceWithoutFooterAndLeavesTheMessage) {
  ResultFileOf(25);
  // The Esc is waiting before printing starts, so the job stops before the first page is finished
  // and no footer is written.
  PushKey(platform::test::kEsc);
  EXPECT_FALSE(results::PrintResultFile());
  EXPECT_EQ(Contents("lpt2.txt").find("SEITE"), std::string::npos);
  EXPECT_TRUE(ScreenShows("T328"));
}

TEST_F(PrintTest, ProgressNamesTheLineAndTheTotal) {
  ResultFileOf(12);
  ASSERT_TRUE(results::PrintResultFile());
  // Texts are named by number in the fixture, so this checks progress text 318 with the last line
  // and the total at columns 50 to 64 of row 1.
  EXPECT_EQ(Row(1).substr(49, 15), "T318: 12/12    ");
}

// Every save test starts with a 3-line result file; WriteList and Path are public so the plain
// function pointers of the damaged-list cases can call them.
class SaveTest : public PrintoutTest {
 protected:
  void SetUp() override {
    PrintoutTest::SetUp();
    ResultFileOf(3);
  }
  std::string Listed() const { return Contents("ERGEBNIS.003"); }

 public:
  void WriteList(int lines) { ResultFileOf(lines); }
  using PrintoutTest::Path;
};

TEST_F(SaveTest, OffersTheFirstFreeNumberAndMovesTheResultFile) {
  Write("ERGEBNIS.001", "one");
  // With 001 and 002 taken, 003 is the first free number; "J" accepts the offered name.
  Write("ERGEBNIS.002", "two");
  const std::string list = Contents(results::kResultFile);
  PushText("J");
  results::SaveResultFile();
  EXPECT_EQ(Contents("ERGEBNIS.003"), list);
  EXPECT_FALSE(Exists(results::kResultFile)) << "a save consumes the result file";
  EXPECT_EQ(Contents("ERGEBNIS.001"), "one");
}

TEST_F(SaveTest, AFollowingPrintFindsNoResultFile) {
  PushText("J");
  results::SaveResultFile();
  settings::settings.PrinterPort = 2;
  platform::BindPrinter(2, Path("lpt2.txt"));
  // The key answers the missing-file message, which the print shows because the save moved the
  // result file away.
  PushText("x");
  EXPECT_FALSE(results::PrintResultFile());
  EXPECT_TRUE(Exists("ERGEBNIS.001"));
}

TEST_F(SaveTest, NoTakesTheNameFromTheForm) {
  // "N" refuses the offered name; End and 8 Backspaces clear the name field, Enter goes to the
  // extension, End and 3 Backspaces clear it, and Esc ends the form.
  PushText("N");
  PushKey(platform::test::kEnd);
  for (int k = 0; k < 8; ++k) PushKey(platform::test::kBackspace);
  PushText("LAUF");
  PushKey(platform::test::kEnter);
  PushKey(platform::test::kEnd);
  for (int k = 0; k < 3; ++k) PushKey(platform::test::kBackspace);
  PushText("07");
  PushKey(platform::test::kEsc);
  results::SaveResultFile();
  EXPECT_TRUE(Exists("LAUF.07")) << "the form gives name and extension";
  EXPECT_FALSE(Exists(results::kResultFile));
}

TEST_F(SaveTest, AnExistingNameIsReplacedOnlyOnJ) {
  Write("KEEP.TXT", "old");
  const std::string list = Contents(results::kResultFile);
  const auto save_as_keep = [] {
    PushText("N");
    PushKey(platform::test::kEnd);
    for (int k = 0; k < 8; ++k) PushKey(platform::test::kBackspace);
    PushText("KEEP");
    PushKey(platform::test::kEnter);
    PushKey(platform::test::kEnd);
    for (int k = 0; k < 3; ++k) PushKey(platform::test::kBackspace);
    PushText("TXT");
    PushKey(platform::test::kEsc);
  };
  save_as_keep();
  // Any answer but "J" to the replace question leaves both the old file and the result file
  // untouched.
  PushText("X");
  results::SaveResultFile();
  EXPECT_EQ(Contents("KEEP.TXT"), "old");
  EXPECT_TRUE(Exists(results::kResultFile));
  save_as_keep();
  PushText("J");
  results::SaveResultFile();
  EXPECT_EQ(Contents("KEEP.TXT"), list);
}

TEST_F(SaveTest, ANameThatLeavesTheFolderIsRefused) {
  // Both fields are cleared and the extension set to ".", a name that the save must refuse; the
  // result file stays.
  PushText("N");
  PushKey(platform::test::kEnd);
  for (int k = 0; k < 8; ++k) PushKey(platform::test::kBackspace);
  PushKey(platform::test::kEnter);
  PushKey(platform::test::kEnd);
  for (int k = 0; k < 3; ++k) PushKey(platform::test::kBackspace);
  PushText(".");
  PushKey(platform::test::kEsc);
  PushText("x");  // the file error report
  results::SaveResultFile();
  EXPECT_TRUE(Exists(results::kResultFile));
}

TEST_F(SaveTest, IntoTheResultsFolderACopyIsWrittenWithoutAQuestion) {
  const std::string folder = Path("saved");
  std::filesystem::create_directory(folder);
  Write("saved/ERGEBNIS.001", "one");
  settings::settings.ResultPath = folder;
  results::SaveToResultPath = true;
  results::CreateResultFile();
  results::ListLine("first");
  results::ListLine(std::string(75, 'x'));
  results::CloseResultFile();
  results::SaveResultFile();
  // In the results folder 001 is taken, so 002 is used; the lines are stored with CR LF, and no
  // key is read and no temporary file remains.
  EXPECT_EQ(Contents("saved/ERGEBNIS.002"), "first\r\n" + std::string(75, 'x') + "\r\n");
  EXPECT_EQ(platform::test::KeysPending(), 0u);
  EXPECT_FALSE(Exists("ERGEBNIS.001"));
  EXPECT_FALSE(Exists("saved/ERGEBNIS.002.tmp"));
}

// ERGEBNIS.001 to 999 all taken: no number is offered as if free; message 10 says that the
// numbers have run out, and the name form (starting on "ERGEBNIS") gives the name.
TEST_F(SaveTest, WhenEveryNumberIsTakenTheNameComesFromTheForm) {
  struct Case {
    const char* what;
    std::string folder;  // where the numbers are taken; empty: the data folder
  };
  const Case kCases[] = {{"in the data folder", ""}, {"in the results folder", "saved"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string prefix = c.folder.empty() ? "" : c.folder + "/";
    if (!c.folder.empty()) {
      std::filesystem::create_directory(Path(c.folder));
      settings::settings.ResultPath = Path(c.folder);
      results::SaveToResultPath = true;
    }
    // Every number from 001 to 999 exists, so FirstFreeResultName has nothing to offer and returns
    // the empty string.
    for (int n = 1; n <= 999; ++n) Write(prefix + "ERGEBNIS." + results::ThreeDigitSuffix(n), "");
    WriteList(3);
    EXPECT_EQ(results::FirstFreeResultName(c.folder.empty() ? "" : Path(c.folder)), "");
    PushText("x");                    // message 10
    PushKey(platform::test::kEnter);  // the name stays, on to the extension
    PushText("LST");
    PushKey(platform::test::kEsc);
    results::SaveResultFile();
    EXPECT_EQ(platform::test::KeysPending(), 0u);
    // Enter keeps the name the form starts with, so the list lands in ERGEBNIS.LST and the empty
    // ERGEBNIS.999 is not overwritten.
    EXPECT_EQ(Lines(Contents(prefix + "ERGEBNIS.LST")).size(), 3u);
    EXPECT_EQ(Contents(prefix + "ERGEBNIS.999"), "");
    results::SaveToResultPath = false;
  }
}

// A list the disk did not take is reported, and nothing is saved in its name: no empty
// ERGEBNIS.nnn, no "saved" over a file that is not there.
TEST_F(SaveTest, AListThatWasNotWrittenWholeIsReportedAndNotSaved) {
  struct Case {
    const char* what;
    void (*write)(SaveTest& test);
    int keys;  // the report, and the question of the name where it comes
  };
  const Case kCases[] = {
      {"the disk full",
       [](SaveTest& t) {
         // The full-disk object lives only while the list is written, so the save itself runs
         // without it.
         testsupport::FullDisk full(10);
         t.WriteList(3);
       },
       1},
      {"a folder in the way",
       [](SaveTest& t) {
         // A folder under the result file's name keeps the list from being created; it is removed
         // again before the save.
         std::filesystem::create_directory(t.Path(results::kResultFile));
         t.WriteList(3);
         std::filesystem::remove(t.Path(results::kResultFile));
       },
       1},
      {"the list gone before the move",
       [](SaveTest& t) {
         t.WriteList(3);
         std::filesystem::remove(t.Path(results::kResultFile));
       },
       2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Each case starts with no result file and a reset backend, so keys and files from the case
    // before cannot answer for this one.
    std::filesystem::remove(Path(results::kResultFile));
    platform::test::Reset();
    for (int k = 0; k < c.keys; ++k) PushText("x");  // also takes the offered name
    c.write(*this);
    results::SaveResultFile();
    EXPECT_EQ(platform::test::KeysPending(), 0u) << "a report waited for a key";
    EXPECT_FALSE(Exists("ERGEBNIS.001"));
    EXPECT_FALSE(Exists(results::kResultFile)) << "no list in part";
  }
}

TEST_F(SaveTest, AMissingResultsFolderShowsMessage46AndAsksForTheDataFolder) {
  // The folder does not exist: the first key answers message 46, "J" answers message 20, and the
  // list goes to the data folder with SaveToResultPath switched off.
  settings::settings.ResultPath = Path("no-such-folder");
  results::SaveToResultPath = true;
  PushText("x");  // message 46
  PushText("J");  // message 20
  results::SaveResultFile();
  EXPECT_TRUE(Exists("ERGEBNIS.001"));
  EXPECT_FALSE(results::SaveToResultPath);
  EXPECT_EQ(platform::test::KeysPending(), 0u);
}

}  // namespace
}  // namespace printout_test
