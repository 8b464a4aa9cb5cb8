// The file viewer through the scripted backend: what each key leaves on the screen, the
// line limit, the timer, refused and missing files; and the small file operations.
#include <string>
#include <vector>

#include "results-fixture.h"
#include "results/file-viewer.h"
#include "results/globals.h"
#include "settings/globals.h"
#include "support/expect-screen.h"
#include "support/screen-text.h"
#include "ui/screenfile.h"

namespace resultstest {
namespace {

using platform::test::kDown;
using platform::test::kEsc;
using platform::test::kPgDn;
using platform::test::kPgUp;
using platform::test::kUp;

// The screen each time the view waits with a different number of keys left: frame 0 is the
// view before the first key, frame k the view after key k.
std::vector<std::vector<std::string>> frames;
size_t keys_seen = 0;
uint8_t status_attr = 0;  // of row 24 in frame 0

int CaptureFrame() {
  const size_t pending = platform::test::KeysPending();
  if (frames.empty() || pending != keys_seen) {
    std::vector<std::string> rows;
    for (int r = 1; r <= 25; ++r) rows.push_back(testsupport::Row(r));
    if (frames.empty()) status_attr = testsupport::Attr(1, 24);
    frames.push_back(rows);
    keys_seen = pending;
  }
  return -1;
}

class Viewer : public ResultsFilesTest {
 protected:
  void SetUp() override {
    ResultsFilesTest::SetUp();
    frames.clear();
    platform::AddWakeHook(CaptureFrame);
    settings::settings.PostRaceWait = 60;
  }
  void TearDown() override {
    platform::RemoveWakeHook(CaptureFrame);
    ResultsFilesTest::TearDown();
  }
  // Lines "line 1" ... "line n", CR LF.
  void WriteLines(const std::string& name, int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += "line " + std::to_string(i) + "\r\n";
    Write(name, text);
  }
  // Keys 100 ms apart, from 100 ms on.
  void Keys(std::initializer_list<uint16_t> words) {
    int64_t at = platform::test::ClockMs();
    for (uint16_t w : words) platform::test::PushKeyAt(at += 100, w);
  }
  // The text of window row r (1..21) in frame f, without the trailing blanks.
  static std::string Line(size_t f, int r) {
    std::string text = frames.at(f).at(r).substr(1, 78);  // inside the frame, screen row r + 1
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
};

TEST_F(Viewer, AFileThatFitsDoesNotScroll) {
  WriteLines("LISTE.TXT", 21);
  ui::WriteAt(1, 5, "the menu under the view");
  const std::string before = platform::test::ScreenText();
  Keys({kDown, kPgDn, kUp, kPgUp, kEsc});
  results::ViewFile("LISTE.TXT", false);
  ASSERT_EQ(frames.size(), 5u);  // the Esc ends the view before another wait
  EXPECT_EQ(Line(0, 1), "line 1");
  EXPECT_EQ(Line(0, 21), "line 21");
  EXPECT_EQ(frames[0][23].substr(0, 17), " Anz.Zeilen:   21");
  EXPECT_EQ(frames[0][23].substr(67), "<Esc> = Ende ");
  EXPECT_EQ(status_attr, 15 + 16 * 3);
  for (size_t f = 1; f < frames.size(); ++f) EXPECT_EQ(frames[f], frames[0]) << f;
  EXPECT_EQ(platform::test::ScreenText(), before);  // the screen under the view comes back
  EXPECT_FALSE(Exists("DATEI.TMPSCR"));
}

struct ScrollCase {
  const char* name;
  int lines;
  std::vector<uint16_t> keys;
  int first;  // first line shown after the keys
};

TEST_F(Viewer, ScrollingRules) {
  const ScrollCase cases[] = {
      {"down shows lines 2 to 22", 22, {kDown}, 2},
      {"pgdn needs 20 more lines", 22, {kPgDn}, 1},
      {"down stops at the last line", 22, {kDown, kDown}, 2},
      {"up stops at the first line", 22, {kUp}, 1},
      {"down and up again", 22, {kDown, kUp}, 1},
      {"pgdn moves 20 lines", 60, {kPgDn}, 21},
      {"pgdn twice: 61 would pass the end", 60, {kPgDn, kPgDn}, 21},
      {"pgdn, pgup", 60, {kPgDn, kPgUp}, 1},
      {"pgup near the top does nothing", 60, {kDown, kPgUp}, 2},
      {"the rest by single lines", 60, {kPgDn, kDown, kDown}, 23},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(c.name);
    frames.clear();
    WriteLines("LISTE.TXT", c.lines);
    int64_t at = platform::test::ClockMs();
    for (uint16_t w : c.keys) platform::test::PushKeyAt(at += 100, w);
    platform::test::PushKeyAt(at + 100, kEsc);
    results::ViewFile("LISTE.TXT", false);
    const size_t last = c.keys.size();
    ASSERT_EQ(frames.size(), last + 1);
    for (int r = 1; r <= 21; ++r) {
      EXPECT_EQ(Line(last, r), "line " + std::to_string(c.first + r - 1)) << r;
    }
  }
}

// A list begins with a box 73 columns wide; Up and PgUp on the first line leave its corner
// under the timer's place (column 73) as the file has it.
::testing::AssertionResult* top_page = nullptr;
int CompareTheTop() {
  if (platform::test::KeysPending() == 1 && top_page == nullptr)
    top_page = new ::testing::AssertionResult(testsupport::ExpectScreen("viewer-top-after-up"));
  return -1;
}

TEST_F(Viewer, UpAndPgUpOnTheFirstLineKeepTheBoxCorner) {
  std::string text = "\xC9" + std::string(71, '\xCD') + "\xBB\r\n";
  text += "\xBA  TOLVA" + std::string(64, ' ') + "\xBA\r\n";
  text += "\xC8" + std::string(71, '\xCD') + "\xBC\r\n";
  for (int i = 4; i <= 30; ++i) text += "line " + std::to_string(i) + "\r\n";
  Write("ERGEBNIS.001", text);
  platform::AddWakeHook(CompareTheTop);
  Keys({kDown, kUp, kPgUp, kUp, kEsc});
  results::ViewFile("ERGEBNIS.001", false);
  platform::RemoveWakeHook(CompareTheTop);
  ASSERT_NE(top_page, nullptr);
  EXPECT_TRUE(*top_page);
  delete top_page;
  top_page = nullptr;
}

TEST_F(Viewer, AtMost1500LinesAndTheMessageOnlyWhenMoreFollow) {
  for (int n : {1500, 1501}) {
    SCOPED_TRACE(n);
    frames.clear();
    WriteLines("LANG.TXT", n);
    if (n > 1500) platform::test::PushKey(kEsc);                        // the message box's key
    platform::test::PushKeyAt(platform::test::ClockMs() + 1000, kEsc);  // after its beep
    results::ViewFile("LANG.TXT", false);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0][23].substr(0, 17), " Anz.Zeilen: 1500");
    EXPECT_EQ(platform::test::KeysPending(), 0u);
  }
}

TEST_F(Viewer, AnEmptyFileShowsNoLinesAndWaitsForEsc) {
  Write("LEER.TXT", "");
  Keys({kDown, kEsc});
  results::ViewFile("LEER.TXT", false);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0][23].substr(0, 17), " Anz.Zeilen:    0");
  EXPECT_EQ(Line(0, 1), "");
}

TEST_F(Viewer, LongLinesAreCutAndShownAsStored) {
  Write("BREIT.TXT", std::string(100, 'x') + "\n\xC9\xCD\xBB\n");
  Keys({kEsc});
  results::ViewFile("BREIT.TXT", false);
  EXPECT_EQ(Line(0, 1), std::string(78, 'x'));  // 79 kept, the window shows 78
  EXPECT_EQ(Line(0, 2), "\xC9\xCD\xBB");
}

TEST_F(Viewer, TheTimerClosesTheViewAndAKeyStartsItAgain) {
  settings::settings.PostRaceWait = 5;
  WriteLines("STAND.TXT", 3);
  int64_t start = platform::test::ClockMs();
  results::ViewFile("STAND.TXT", true);
  int64_t took = platform::test::ClockMs() - start;
  EXPECT_GT(took, 5000);
  EXPECT_LT(took, 5200);
  EXPECT_EQ(Line(0, 1).substr(72), "5.0");

  start = platform::test::ClockMs();
  platform::test::PushKeyAt(start + 3000, kDown);
  results::ViewFile("STAND.TXT", true);
  took = platform::test::ClockMs() - start;
  EXPECT_GT(took, 7500);  // 3 s, then the count again from 0.5 s
  EXPECT_LT(took, 7700);
}

TEST_F(Viewer, RefusedAndMissingFiles) {
  const std::string before = platform::test::ScreenText();
  Write("PROG.EXE", "MZ");
  platform::test::PushKey(kEsc);
  results::ViewFile("PROG.EXE", false);
  EXPECT_TRUE(frames.empty());  // no view ran
  EXPECT_EQ(platform::test::KeysPending(), 0u);
  platform::test::PushKey(kEsc);
  results::ViewFile("tool.com", false);
  EXPECT_EQ(platform::test::KeysPending(), 0u);

  platform::test::PushKey(kEsc);
  results::ViewFile("FEHLT.TXT", false);
  EXPECT_TRUE(frames.empty());
  EXPECT_EQ(platform::test::KeysPending(), 0u);
  EXPECT_EQ(platform::test::ScreenText(), before);
}

TEST_F(Viewer, FileOperations) {
  EXPECT_EQ(results::CurrentDirectory().back() != '/', true);
  EXPECT_TRUE(results::CanCreateFile("TEST.TMP"));
  EXPECT_FALSE(Exists("TEST.TMP"));
  EXPECT_FALSE(results::CanCreateFile("../TEST.TMP"));

  Write("A.TXT", "a");
  Write("B.TXT", "b");
  EXPECT_EQ(results::RenameFile("C.TXT", "D.TXT"), 2);
  EXPECT_EQ(results::RenameFile("A.TXT", "B.TXT"), 4);
  EXPECT_EQ(results::RenameFile("A.TXT", "C.TXT"), 0);
  EXPECT_EQ(Contents("C.TXT"), "a");
  EXPECT_EQ(results::RenameResult, 0);

  EXPECT_GT(results::FreeKilobytes('0'), 0);
  EXPECT_EQ(results::FreeKilobytes('c'), results::FreeKilobytes('C'));
  EXPECT_EQ(results::FreeKilobytes('#'), 0);
  EXPECT_TRUE(results::EnoughSpace('0', 1));
  EXPECT_FALSE(results::EnoughSpace('#', 1));

  const std::string home = results::CurrentDirectory();
  std::filesystem::create_directory(PathOf("ERG"));
  EXPECT_FALSE(results::ChangeDirectory("   "));
  EXPECT_FALSE(results::ChangeDirectory("FEHLT"));
  EXPECT_EQ(results::CurrentDirectory(), home);
  EXPECT_TRUE(results::ChangeDirectory(" E R G "));
  EXPECT_EQ(results::CurrentDirectory(), home + "/ERG");
  EXPECT_TRUE(results::ChangeDirectory(home));
  EXPECT_EQ(results::CurrentDirectory(), home);
}

}  // namespace
}  // namespace resultstest
