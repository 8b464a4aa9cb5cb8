// Every way out of the program takes the same shutdown: the interface reset, the race data
// files deleted. Leaving through exit (a terminating signal, a fatal error) included, with an
// exit status that tells a failure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/reset-state.h"
#include "app/start-up.h"
#include "core/globals.h"
#include "core/race-state.h"
#include "platform/files.h"
#include "platform/test-backend.h"
#include "ui/screen.h"

namespace {

class WayOut : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::test::Reset();
    app::ResetState();
    std::string templ = (std::filesystem::temp_directory_path() / "karvelon-way-out-XXXXXX");
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    old_dir_ = platform::DataDir();
    platform::SetDataDir(dir_);
  }
  void TearDown() override {
    platform::SetDataDir(old_dir_);
    std::filesystem::remove_all(dir_);
  }
  void LeaveRaceFiles() {
    for (const char* name : {"ZOKDATEN.001", "SR_DATEN.001", "QUALI.DAT"})
      std::ofstream(dir_ + "/" + name) << "x";
  }
  bool Left(const char* name) const { return std::filesystem::exists(dir_ + "/" + name); }
  std::string dir_, old_dir_;
};

TEST_F(WayOut, ExitTakesTheShutdownPath) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child works in this data folder
  struct Case {
    const char* name;
    void (*leave)();
    int status;
  };
  const Case cases[] = {
      {"a terminating signal", [] { std::exit(128 + 15); }, 128 + 15},
      {"a fatal error",
       [] {
         platform::test::PushKey(platform::test::kEsc);
         ui::FatalError("Mehr als  25 Bild(er) auf dem Heap.");
       },
       ui::kFatalExitStatus},
  };
  for (const Case& c : cases) {
    LeaveRaceFiles();
    EXPECT_EXIT(
        {
          app::InstallShutdown();
          c.leave();
        },
        ::testing::ExitedWithCode(c.status), "")
        << c.name;
    EXPECT_FALSE(Left("ZOKDATEN.001")) << c.name;
    EXPECT_FALSE(Left("QUALI.DAT")) << c.name;
  }
}

TEST_F(WayOut, AShutdownThatRanIsNotRunAgainAtExit) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child works in this data folder
  EXPECT_EXIT(
      {
        app::InstallShutdown();
        app::Shutdown();
        std::ofstream(platform::DataPath("ZOKDATEN.001")) << "after";
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_TRUE(Left("ZOKDATEN.001"));
}

}  // namespace
