// The terminal backend in a real terminal, through the key tester built on it: a detached
// tmux session shows what it draws and delivers the keys, and the shell around the program
// tells whether the terminal came back.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The result of one shell command: its exit code, or -1 when popen failed or the command did not
// exit normally, and everything it wrote to stdout and stderr.
struct Output {
  int status;
  std::string text;
};

// Runs the command through sh and reads the pipe in 4096-byte pieces until end of file, so the
// whole output is in text before pclose waits for the exit status.
Output Shell(const std::string& command) {
  Output out{-1, ""};
  // Stderr goes into the same pipe, so a failing tmux call leaves its message in text, where
  // ASSERT_EQ at Start can print it.
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.text.append(buffer, n);
  int status = pclose(pipe);
  // pclose returns a wait status; a command ended by a signal counts as -1, not as an exit code.
  out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

bool HaveTmux() {
  return Shell("tmux -V").status == 0;
}

class Terminal : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here leaves socket_ empty, which TearDown uses to skip the tmux and directory
    // cleanup.
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test name give each test, and each test binary run side by side, its
    // own tmux server and its own temporary directory.
    socket_ = "karvelon-" + std::to_string(getpid()) + "-" + info->name();
    dir_ = fs::temp_directory_path() / socket_;
    fs::create_directories(dir_);
  }

  void TearDown() override {
    if (socket_.empty()) return;
    // Killing the server also ends the shell, which is still in its final sleep.
    Shell(Tmux("kill-server"));
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    fs::remove_all(dir_, ec);
  }

  std::string Tmux(const std::string& args) const {
    // -L picks a separate server by socket name, -f /dev/null keeps any user configuration out,
    // and -u makes tmux pass UTF-8 so the box-drawing characters arrive intact.
    return "tmux -u -L " + socket_ + " -f /dev/null " + args;
  }

  // The program runs inside a shell that compares the terminal modes before and after.
  void Start(int columns, int rows, const std::string& term = "") {
    // The script writes the pid of the inner sh, which then execs the tester, so the pid file
    // names the tester itself; ulimit -c 0 stops SIGABRT from leaving a core file, and the sleep
    // keeps the pane open so RESTORED can still be captured.
    std::string script = (dir_ / "run.sh").string();
    std::ofstream(script) << "ulimit -c 0\n"
                          << "before=$(stty -g)\n"
                          << (term.empty() ? "" : "TERM=" + term + " ") << "sh -c 'echo $$ > "
                          << (dir_ / "pid").string() << "; exec \"$0\" --dir \"$1\"' "
                          << KARVELON_KEY_TESTER << " " << dir_.string() << "\n"
                          << "rc=$?\n"
                          << "if [ \"$before\" = \"$(stty -g)\" ]; then echo \"RESTORED rc=$rc\";"
                          << " else echo \"NOT RESTORED rc=$rc\"; fi\n"
                          << "sleep 60\n";
    // A detached session of exactly columns by rows, so the program sees that size from the start.
    Output out = Shell(Tmux("new-session -d -s k -x " + std::to_string(columns) + " -y " +
                            std::to_string(rows) + " 'sh " + script + "'"));
    // A failed assert only leaves Start; the test goes on and then fails in its first WaitFor.
    ASSERT_EQ(out.status, 0) << out.text;
  }

  std::string Screen(bool escapes = false) const {
    // -e keeps the SGR escapes in the capture, so the colour tests can look for them.
    return Shell(Tmux(std::string("capture-pane -p ") + (escapes ? "-e " : "") + "-t k")).text;
  }

  // Polls the pane until it shows text; the program needs a moment to start and to answer.
  bool WaitFor(const std::string& text) const {
    // Waits at most 10 seconds, checking the pane every 20 ms.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  void Keys(const std::string& keys) const { Shell(Tmux("send-keys -t k " + keys)); }

  bool AlternateScreenOn() const {
    // tmux's alternate_on is 1 while the pane shows the alternate screen.
    return Shell(Tmux("display -p -t k '#{alternate_on}'")).text.find('1') != std::string::npos;
  }

  // Reads the pid file up to 500 times, 10 ms apart, so for about 5 seconds; returns 0 if the file
  // never holds a number.
  int ProgramPid() const {
    int pid = 0;
    for (int i = 0; i < 500 && pid == 0; ++i) {
      std::ifstream(dir_ / "pid") >> pid;
      if (pid == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return pid;
  }

  std::string socket_;
  fs::path dir_;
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
  // SGR 97 is bright white foreground and 44 is blue background.
  EXPECT_NE(coloured.find("\x1b[97m\x1b[44m"), std::string::npos) << coloured;
  Keys("Escape");
  EXPECT_TRUE(WaitFor("RESTORED rc=0")) << Screen();
  EXPECT_EQ(Screen().find("NOT RESTORED"), std::string::npos);
  // The program has also left the alternate screen, not only reset the tty modes.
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
  // Waiting for each text in turn checks every key on its own, since the text of the previous key
  // cannot match.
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
  // Growing the window to 80 x 25 lets the waiting program go on to its title screen.
  Shell(Tmux("resize-window -t k -x 80 -y 25"));
  ASSERT_TRUE(WaitFor(" KARVELON 4.2 ")) << Screen();
  // On this terminal, bold (SGR 1) stands for the bright foreground.
  EXPECT_NE(Screen(true).find("\x1b[1m\x1b[44m"), std::string::npos) << Screen(true);
  Keys("F3");
  EXPECT_TRUE(WaitFor("Scan 3Dh")) << Screen();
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
    // dir_ keeps its SetUp value, so both rounds share one directory and only the tmux server
    // changes.
    socket_ = base + "-" + std::to_string(c.sig);  // a fresh server for each
    Start(80, 25);
    ASSERT_TRUE(WaitFor(" KARVELON 4.2 ")) << Screen();
    int pid = ProgramPid();
    ASSERT_GT(pid, 0);
    // The signal goes straight to the tester, because the pid file holds the pid of the sh that
    // exec'd it.
    kill(pid, c.sig);
    EXPECT_TRUE(WaitFor(c.shown)) << c.sig << "\n" << Screen();
    EXPECT_EQ(Screen().find("NOT RESTORED"), std::string::npos) << c.sig;
    EXPECT_FALSE(AlternateScreenOn()) << c.sig;
    Shell(Tmux("kill-server"));
    // Without this, ProgramPid in the next round could read the pid of the program that has
    // already ended.
    fs::remove(dir_ / "pid");
  }
}

}  // namespace
