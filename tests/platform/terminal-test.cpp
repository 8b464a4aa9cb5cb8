// The terminal backend in a real terminal, through the key tester built on it: a detached
// tmux session shows what it draws and delivers the keys, and the shell around the program
// tells whether the terminal came back.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "support/tmux-session.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Shell;

class Terminal : public testsupport::TmuxSession {
 protected:
  void Start(int columns, int rows, const std::string& term = "") {
    StartProgram(KARVELON_KEY_TESTER, "--dir " + dir_.string(), columns, rows, term);
  }
};

TEST_F(Terminal, TitleScreenShowsCodePage437AsUnicodeAndEscRestoresTheTerminal) {
  Start(80, 25);
  ASSERT_TRUE(WaitFor(" KARVELON 4.2 ")) << Screen();
  std::string screen = Screen();
  for (const char* text : {"TOLVA", "21.11.2003", "\u2554\u2550\u2550", "\u2551", "\u255D",
                           "pr\u00FCfung", "schlie\u00DFt"}) {
    EXPECT_NE(screen.find(text), std::string::npos) << text << "\n" << screen;
  }
  // White on blue from a 16-colour terminal's bright white.
  std::string coloured = Screen(true);
  EXPECT_NE(coloured.find("\x1b[97m\x1b[44m"), std::string::npos) << coloured;
  Keys("Escape");
  EXPECT_TRUE(WaitFor("RESTORED rc=0")) << Screen();
  EXPECT_EQ(Screen().find("NOT RESTORED"), std::string::npos);
  EXPECT_FALSE(AlternateScreenOn());
}

TEST_F(Terminal, KeysArriveAsPcScanCodesAndCharacters) {
  Start(80, 25);
  ASSERT_TRUE(WaitFor("Letzte Taste: -")) << Screen();
  // Each key differs from the one before, so its text shows that it arrived.
  const struct {
    const char* keys;
    const char* shown;
  } kCases[] = {
      {"F1", "Scan 3Bh ( 59)  Zeichen 00h"},        {"S-F2", "Scan 55h ( 85)  Zeichen 00h"},
      {"C-F10", "Scan 67h (103)  Zeichen 00h"},     {"M-F5", "Scan 6Ch (108)  Zeichen 00h"},
      {"Up", "Scan 48h ( 72)  Zeichen 00h"},        {"PageDown", "Scan 51h ( 81)  Zeichen 00h"},
      {"Home", "Scan 47h ( 71)  Zeichen 00h"},      {"DC", "Scan 53h ( 83)  Zeichen 00h"},
      {"C-Left", "Scan 73h (115)  Zeichen 00h"},    {"z", "Scan 15h ( 21)  Zeichen 7Ah"},
      {"Y", "Scan 2Ch ( 44)  Zeichen 59h"},         {"M-a", "Scan 1Eh ( 30)  Zeichen 00h"},
      {"-l \u00E4", "Scan 28h ( 40)  Zeichen 84h"}, {"-l \u00DF", "Scan 0Ch ( 12)  Zeichen E1h"},
      {"Enter", "Scan 1Ch ( 28)  Zeichen 0Dh"},     {"BSpace", "Scan 0Eh ( 14)  Zeichen 08h"},
      {"Tab", "Scan 0Fh ( 15)  Zeichen 09h"},       {"C-c", "Scan 2Eh ( 46)  Zeichen 03h"},
  };
  for (const auto& c : kCases) {
    Keys(c.keys);
    EXPECT_TRUE(WaitFor(c.shown)) << c.keys << "\n" << Screen();
  }
  Keys("Escape");
  EXPECT_TRUE(WaitFor("RESTORED rc=0")) << Screen();
}

TEST_F(Terminal, SmallTerminalAsksToBeEnlargedAndCarriesOn) {
  Start(60, 20, "screen");  // also the 8-colour way, bright colours as bold
  ASSERT_TRUE(WaitFor("80 x 25 Zeichen vergr\u00F6\u00DFern")) << Screen();
  EXPECT_TRUE(WaitFor("(jetzt 60 x 20)"));
  Shell(Tmux("resize-window -t k -x 80 -y 25"));
  ASSERT_TRUE(WaitFor(" KARVELON 4.2 ")) << Screen();
  EXPECT_NE(Screen(true).find("\x1b[1m\x1b[44m"), std::string::npos) << Screen(true);
  Keys("F3");
  EXPECT_TRUE(WaitFor("Scan 3Dh")) << Screen();
  Keys("Escape");
  EXPECT_TRUE(WaitFor("RESTORED rc=0")) << Screen();
}

// A present hands the terminal only the cells that changed; the cursor still has to come
// back to where the model has it, not stay behind the last changed cell. The key texts are of
// one length, so that between them only a few cells in the middle of the row change.
TEST_F(Terminal, CursorStandsWhereTheModelHasItWhenPartOfARowChanged) {
  Start(80, 25);
  ASSERT_TRUE(WaitFor("Letzte Taste: -")) << Screen();
  const struct {
    const char* keys;
    const char* shown;
  } kCases[] = {{"F1", "Letzte Taste: Scan 3Bh ( 59)  Zeichen 00h"},
                {"z", "Letzte Taste: Scan 15h ( 21)  Zeichen 7Ah"},
                {"Y", "Letzte Taste: Scan 2Ch ( 44)  Zeichen 59h"}};
  for (const auto& c : kCases) {
    Keys(c.keys);
    ASSERT_TRUE(WaitFor(c.shown)) << c.keys << "\n" << Screen();
    // The row's text as tmux has it, in columns (the frame is drawn in multi-byte glyphs).
    std::string row;
    std::istringstream lines(Screen());
    while (std::getline(lines, row) && row.find(c.shown) == std::string::npos) {
    }
    int column = 0;
    for (size_t i = 0; i < row.find(c.shown); ++i) column += (row[i] & 0xC0) != 0x80;
    const std::string expected = std::to_string(column + std::strlen(c.shown)) + ",13,1\n";
    std::string cursor;
    for (int i = 0; i < 50 && cursor != expected; ++i) {  // the refresh may still be on its way
      if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      cursor = Shell(Tmux("display -p -t k '#{cursor_x},#{cursor_y},#{cursor_flag}'")).text;
    }
    EXPECT_EQ(cursor, expected) << c.keys;
  }
  Keys("Escape");
  EXPECT_TRUE(WaitFor("RESTORED rc=0")) << Screen();
}

TEST_F(Terminal, SignalsRestoreTheTerminalBeforeTheyEndTheProgram) {
  const struct {
    int sig;
    const char* shown;
  } kCases[] = {{SIGTERM, "RESTORED rc=143"}, {SIGABRT, "RESTORED rc=134"}};
  const std::string base = socket_;
  for (const auto& c : kCases) {
    socket_ = base + "-" + std::to_string(c.sig);  // a fresh server for each
    Start(80, 25);
    ASSERT_TRUE(WaitFor(" KARVELON 4.2 ")) << Screen();
    int pid = ProgramPid();
    ASSERT_GT(pid, 0);
    kill(pid, c.sig);
    EXPECT_TRUE(WaitFor(c.shown)) << c.sig << "\n" << Screen();
    EXPECT_EQ(Screen().find("NOT RESTORED"), std::string::npos) << c.sig;
    EXPECT_FALSE(AlternateScreenOn()) << c.sig;
    Shell(Tmux("kill-server"));
    fs::remove(dir_ / "pid");
  }
}

}  // namespace
