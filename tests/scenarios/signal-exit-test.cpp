// The real program ended by a signal in a real terminal, as a closed terminal window or a
// shutting-down laptop ends it: with the sound card open (ALSA's file device stands in for it)
// and the live page serving, against an interface on a pseudo-terminal. The lanes are
// switched off, the terminal comes back and the exit status names the signal.
#include <signal.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "support/pty-interface.h"
#include "tmux-session.h"

namespace {

using testsupport::PtyInterface;

constexpr int kScreenSeconds = 30;  // seconds for any one screen to come

class SignalExit : public scenario::TmuxSession {
 protected:
  void SetUp() override {
    scenario::TmuxSession::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // Only this ALSA configuration: the default device writes its samples into a file.
    std::ofstream(dir_ / "asound.conf") << "pcm.null { type null }\n"
                                        << "pcm.default { type file slave.pcm \"null\" file \""
                                        << (dir_ / "tones.raw").string() << "\" format \"raw\" }\n";
  }

  // The program with the card, the live page on a port of the kernel's choice, and COM1.
  void StartWith(const PtyInterface& interface, const std::string& wrapper = "") {
    StartProgram(
        "env ALSA_CONFIG_PATH=" + (dir_ / "asound.conf").string() + " " + wrapper + KARVELON_BINARY,
        "--dir " + DataDir().string() + " --sound=card --web 127.0.0.1:0 --com1 " +
            interface.name());
  }

  void EndSession() {
    testsupport::Shell(Tmux("kill-session -t k"));
    std::filesystem::remove(dir_ / "pid");
  }
};

TEST_F(SignalExit, TerminatingSignalsSwitchTheLanesOffAndGiveTheTerminalBack) {
  const struct {
    int signal;
    const char* name;
  } kCases[] = {{SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}, {SIGINT, "SIGINT"}, {SIGQUIT, "SIGQUIT"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    PtyInterface interface(4);
    ASSERT_FALSE(interface.name().empty());
    StartWith(interface);
    ASSERT_TRUE(WaitFor("Rundenspeicher je Spur", kScreenSeconds)) << Screen();
    const std::string screen = Screen();
    ASSERT_NE(screen.find("Sound: card"), std::string::npos) << screen;
    ASSERT_NE(screen.find("Web 127.0.0.1:"), std::string::npos) << screen;
    const int resets = interface.resets();

    ASSERT_EQ(::kill(ProgramPid(), c.signal), 0);
    const std::string status = "RESTORED rc=" + std::to_string(128 + c.signal);
    EXPECT_TRUE(WaitFor(status, kScreenSeconds)) << Screen();
    EXPECT_EQ(Screen().find("NOT RESTORED"), std::string::npos) << Screen();
    const std::string heard = interface.heard();
    EXPECT_EQ(interface.resets(), resets + 1) << heard;
    ASSERT_GE(heard.size(), 6u);
    EXPECT_EQ(heard.substr(heard.size() - 6), "RESET;") << heard;
    EndSession();
  }
}

// Gone means ended or a zombie nobody reaps.
bool Ended(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  const size_t name_end = line.rfind(')');
  return name_end != std::string::npos && line.compare(name_end + 2, 1, "Z") == 0;
}

// Started without a controlling terminal (setsid, as a service wrapper or nohup leaves it),
// the program gets no hangup when its terminal closes; the terminal then reads as readable
// with nothing in it. It ends as on a hangup instead of waking for ever.
TEST_F(SignalExit, ATerminalClosedWithoutAHangupEndsTheProgram) {
  PtyInterface interface(4);
  ASSERT_FALSE(interface.name().empty());
  StartWith(interface, "setsid ");
  ASSERT_TRUE(WaitFor("Rundenspeicher je Spur", kScreenSeconds)) << Screen();
  const int pid = ProgramPid();
  const int resets = interface.resets();
  testsupport::Shell(Tmux("kill-server"));
  bool ended = false;
  for (int i = 0; i < kScreenSeconds * 10 && !ended; ++i) {
    ended = Ended(pid);
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (!ended) ::kill(pid, SIGKILL);
  EXPECT_TRUE(ended);
  EXPECT_EQ(interface.resets(), resets + 1) << interface.heard();
}

// A file grown past the size limit is a failed write, reported like a full disk; the signal
// that comes with it does not end the program.
TEST_F(SignalExit, AFileSizeLimitSignalLeavesTheProgramRunning) {
  PtyInterface interface(4);
  ASSERT_FALSE(interface.name().empty());
  StartWith(interface);
  ASSERT_TRUE(WaitFor("Rundenspeicher je Spur", kScreenSeconds)) << Screen();
  ASSERT_EQ(::kill(ProgramPid(), SIGXFSZ), 0);
  EXPECT_FALSE(WaitFor("rc=", 1)) << Screen();
  Keys("Escape");
  EXPECT_TRUE(WaitFor("RESTORED rc=0", kScreenSeconds)) << Screen();
}

}  // namespace
