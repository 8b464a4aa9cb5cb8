// The real program in a detached tmux session, with its own data folder.
#pragma once

#include <filesystem>
#include <string>

#include "app/reset-state.h"
#include "platform/files.h"
#include "support/tmux-session.h"

namespace scenario {

class TmuxSession : public testsupport::TmuxSession {
 protected:
  void SetUp() override {
    testsupport::TmuxSession::SetUp();
    // The fixtures prepare the data folder with the program's own code, wired as main wires
    // it, from the state the program starts with.
    app::ResetState();
    old_data_dir_ = platform::DataDir();
    if (!IsSkipped() && !HasFatalFailure()) std::filesystem::create_directories(DataDir());
  }
  // The next test of the run finds no data folder pointing into the one that goes now.
  void TearDown() override {
    testsupport::TmuxSession::TearDown();
    platform::SetDataDir(old_data_dir_);
    app::ResetState();
  }
  std::string old_data_dir_;
  std::filesystem::path DataDir() const { return dir_ / "data"; }
  // Starts the program with --dir and the given arguments in an 80 x 25 terminal.
  void Start(const std::string& args) {
    StartProgram(KARVELON_BINARY, "--dir " + DataDir().string() + " " + args);
  }
};

}  // namespace scenario
