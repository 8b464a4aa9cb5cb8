// A program in a detached tmux session: what it draws, the keys it gets, and the shell around
// it that reports the exit code and whether the terminal modes came back.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/missing-tool.h"

namespace testsupport {

struct ShellOutput {
  int status;
  std::string text;
};

inline ShellOutput Shell(const std::string& command) {
  ShellOutput out{-1, ""};
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.text.append(buffer, n);
  int status = pclose(pipe);
  out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

class TmuxSession : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Shell("tmux -V").status != 0) SKIP_OR_FAIL_MISSING_TOOL("tmux is not installed");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    socket_ = "karvelon-" + std::to_string(getpid()) + "-" + info->name();
    dir_ = std::filesystem::temp_directory_path() / socket_;
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    if (socket_.empty()) return;
    Shell(Tmux("kill-server"));
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  std::string Tmux(const std::string& args) const {
    return "tmux -u -L " + socket_ + " -f /dev/null " + args;
  }

  // Runs program with args in a terminal of the given size (and TERM, if given), inside a
  // shell that compares the terminal modes before and after; the program's pid goes to
  // dir_/pid.
  void StartProgram(const std::string& program, const std::string& args, int columns = 80,
                    int rows = 25, const std::string& term = "") {
    std::string script = (dir_ / "run.sh").string();
    std::ofstream(script) << "ulimit -c 0\n"
                          << "before=$(stty -g)\n"
                          << (term.empty() ? "" : "TERM=" + term + " ") << "sh -c 'echo $$ > "
                          << (dir_ / "pid").string() << "; exec \"$0\" \"$@\"' " << program << " "
                          << args << "\n"
                          << "rc=$?\n"
                          << "if [ \"$before\" = \"$(stty -g)\" ]; then echo \"RESTORED rc=$rc\";"
                          << " else echo \"NOT RESTORED rc=$rc\"; fi\n"
                          << "sleep 60\n";
    ShellOutput out = Shell(Tmux("new-session -d -s k -x " + std::to_string(columns) + " -y " +
                                 std::to_string(rows) + " 'sh " + script + "'"));
    ASSERT_EQ(out.status, 0) << out.text;
  }

  std::string Screen(bool escapes = false) const {
    return Shell(Tmux(std::string("capture-pane -p ") + (escapes ? "-e " : "") + "-t k")).text;
  }

  // Polls the pane until it shows text; the program needs a moment to start and to answer.
  bool WaitFor(const std::string& text, int seconds = 20) const {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  void Keys(const std::string& keys) const { Shell(Tmux("send-keys -t k " + keys)); }

  bool AlternateScreenOn() const {
    return Shell(Tmux("display -p -t k '#{alternate_on}'")).text.find('1') != std::string::npos;
  }

  int ProgramPid() const {
    int pid = 0;
    for (int i = 0; i < 500 && pid == 0; ++i) {
      std::ifstream(dir_ / "pid") >> pid;
      if (pid == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return pid;
  }

  std::string socket_;
  std::filesystem::path dir_;
};

}  // namespace testsupport
