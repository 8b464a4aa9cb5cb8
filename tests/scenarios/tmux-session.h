// The real program in a detached tmux session: what it draws, the keys it gets, and the shell
// around it that reports the exit code and whether the terminal modes came back.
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

namespace scenario {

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
    if (Shell("tmux -V").status != 0) GTEST_SKIP() << "tmux is not installed";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    socket_ = "karvelon-" + std::to_string(getpid()) + "-" + info->name();
    dir_ = std::filesystem::temp_directory_path() / socket_;
    std::filesystem::create_directories(dir_ / "data");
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
  std::filesystem::path DataDir() const { return dir_ / "data"; }

  // Starts the program with --dir and the given arguments in an 80 x 25 terminal.
  void Start(const std::string& args) {
    std::string script = (dir_ / "run.sh").string();
    std::ofstream(script) << "ulimit -c 0\n"
                          << "before=$(stty -g)\n"
                          << KARVELON_BINARY << " --dir " << DataDir().string() << " " << args
                          << "\n"
                          << "rc=$?\n"
                          << "if [ \"$before\" = \"$(stty -g)\" ]; then echo \"RESTORED rc=$rc\";"
                          << " else echo \"NOT RESTORED rc=$rc\"; fi\n"
                          << "sleep 60\n";
    ShellOutput out = Shell(Tmux("new-session -d -s k -x 80 -y 25 'sh " + script + "'"));
    ASSERT_EQ(out.status, 0) << out.text;
  }
  std::string Screen() const { return Shell(Tmux("capture-pane -p -t k")).text; }
  // Polls the pane until it shows text.
  bool WaitFor(const std::string& text, int seconds = 20) const {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  void Keys(const std::string& keys) const { Shell(Tmux("send-keys -t k " + keys)); }

  std::string socket_;
  std::filesystem::path dir_;
};

}  // namespace scenario
