// Every way out of the program takes the same shutdown: the interface reset and its port
// closed. Leaving through exit (a terminating signal, a fatal error) included, with an exit
// status that tells a failure; only "Programm beenden" deletes the race data files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/reset-state.h"
#include "app/start-up.h"
#include "core/globals.h"
#include "core/race-state.h"
#include "link/serial-device.h"
#include "link/serial-port.h"
#include "platform/files.h"
#include "platform/test-backend.h"
#include "ui/screen.h"

namespace {

// An interface line whose every byte goes into the file "heard" of the data folder, where the
// parent reads what a child process sent before it ended.
bool HeardOpen(int, const std::string&) {
  return true;
}
void HeardClose(int) {
  std::ofstream(platform::DataPath("heard"), std::ios::app) << "|closed";
}
int HeardRead(int, uint8_t*, int) {
  return 0;
}
bool HeardWrite(int, uint8_t byte) {
  std::ofstream(platform::DataPath("heard"), std::ios::app) << static_cast<char>(byte);
  return true;
}
int NoFd(int) {
  return -1;
}
const lnk::DeviceOps kHeardDevice{"heard", HeardOpen, HeardClose, HeardRead, HeardWrite, NoFd};

// The interface found on COM1, as start-up leaves it.
void ConnectInterface() {
  lnk::BindPort(1, &kHeardDevice, "heard");
  lnk::OpenPort(1, 100, 0);
  core::Race.ComPort = 1;
  core::Race.LinkUp = true;
}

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
  std::string Heard() const {
    std::ifstream in(dir_ + "/heard");
    std::string text;
    std::getline(in, text);
    std::filesystem::remove(dir_ + "/heard");
    return text;
  }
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
          ConnectInterface();
          c.leave();
        },
        ::testing::ExitedWithCode(c.status), "")
        << c.name;
    EXPECT_EQ(Heard(), "RESET;|closed") << c.name << ": the lanes off, then the port closed";
    // Not a "Programm beenden": the next start offers the event.
    for (const char* name : {"ZOKDATEN.001", "SR_DATEN.001", "QUALI.DAT"})
      EXPECT_TRUE(Left(name)) << c.name << ": " << name;
  }
}

TEST_F(WayOut, LeavingByTheMenuDeletesTheRaceDataFiles) {
  LeaveRaceFiles();
  ConnectInterface();
  app::Shutdown();
  EXPECT_EQ(Heard(), "RESET;|closed");
  for (const char* name : {"ZOKDATEN.001", "SR_DATEN.001", "QUALI.DAT"})
    EXPECT_FALSE(Left(name)) << name;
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
