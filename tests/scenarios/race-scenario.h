// A race against the simulated interface under the scripted backend: four lanes with
// drivers, a club interface on COM1 without its own cars (passes come from the script),
// a data folder of its own, and probes that look at the program while it waits.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/reset-state.h"
#include "app/wiring.h"
#include "core/globals.h"
#include "core/race-clock.h"
#include "core/race-hooks.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "core/random.h"
#include "display/globals.h"
#include "display/race-screen.h"
#include "drivers/driver-file.h"
#include "drivers/entry-list.h"
#include "drivers/globals.h"
#include "drivers/track-data.h"
#include "link/lap-counter-link.h"
#include "link/serial-device.h"
#include "link/serial-port.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/test-backend.h"
#include "programmes/globals.h"
#include "programmes/programme-pages.h"
#include "race/globals.h"
#include "race/menu-idle-hook.h"
#include "race/race-records.h"
#include "race/race-run.h"
#include "results/evaluation.h"
#include "results/globals.h"
#include "results/race-files.h"
#include "results/series-lists.h"
#include "series/qualifying.h"
#include "series/series-run.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "sim/sim.h"
#include "ui/globals.h"
#include "ui/menu-state.h"
#include "ui/screen.h"
#include "ui/texts.h"

namespace scenario {

namespace test = platform::test;

constexpr int64_t kTen = 10LL * 3600 * 1000;  // the scripted clock starts at 10:00:00

// Called at every wait of the program; a probe looks at the state and returns nothing.
inline std::vector<std::function<void()>> probes;
inline int ProbeHook() {
  for (auto& probe : probes) probe();
  return -1;
}

class RaceScenario : public ::testing::Test {
 protected:
  // Drivers 1 to n, "Driver 1" ..., saved in the current driver file and entered in order.
  static void EnterDrivers(int n) {
    drivers::DriverCount = n;
    for (int i = 1; i <= n; ++i) {
      drivers::DriverTable[i] = drivers::DriverRecord{};
      drivers::DriverTable[i].Number = static_cast<uint8_t>(i);
      drivers::DriverTable[i].Name = "Driver " + std::to_string(i);
    }
    drivers::SaveDrivers(drivers::CurrentDriverFile());
    drivers::EventOrder.fill(0);
    for (int i = 1; i <= n; ++i) drivers::EventOrder[i] = i;
    drivers::ResultEntryCount = n;
  }
  // The heats the series counts for the driver; -1 when he is not entered.
  static int HeatsOf(int driver) {
    const results::DriverResult* r = series::EntryOfDriver(driver);
    return r == nullptr ? -1 : r->HeatsDriven;
  }
  void SetUp() override {
    test::Reset();
    app::ResetState();
    dir_ = std::filesystem::temp_directory_path() /
           ("karvelon-race-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    platform::SetDataDir(dir_.string());
    settings::Settings& s = settings::settings;
    s.LaneCount = 4;
    for (int lane = 1; lane <= 8; ++lane) s.LaneDriver[lane] = lane <= 4 ? lane : 0;
    s.InterfaceKind = 2;
    s.InterfaceExtended = true;
    s.TrackCallKey = true;
    s.RunOutSeconds = 5;
    s.SignalToneMs = 300;
    s.PostRaceWait = 3;
    s.HeatResultWait = 5;
    s.CountdownSeconds = 5;
    s.StartProcedure = 1;
    s.StartLightMode = 3;
    s.PowerOnDelay = 3;
    s.TimeRaceTime = 3;
    s.LapRaceLaps = 5;
    s.TrainingTime = 1;
    for (int lane = 1; lane <= 8; ++lane) drivers::TrackData.LaneLength[lane] = 12.0;
    drivers::TrackData.MinLapTime = 2.0;
    drivers::TrackData.RecordLapTime = 1.0;  // no new record unless a test wants one
    app::WireModules();
    core::AllocateLapStore(200);
    core::SeedRandom(7);
    probes.clear();
    platform::AddWakeHook(ProbeHook);
    OpenInterface("club,lanes=4,cars=off");
  }

  void TearDown() override {
    platform::RemoveWakeHook(ProbeHook);
    probes.clear();
    if (lnk::PortOpen(1)) lnk::ClosePort(1);
    std::filesystem::remove_all(dir_);
  }

  // A second run in the same test: a fresh backend and interface, the log emptied.
  void Fresh() {
    test::Reset();  // forgets the wake hooks too
    platform::AddWakeHook(ProbeHook);
    log_.clear();
    OpenInterface("club,lanes=4,cars=off");
  }

  static void OpenInterface(const std::string& options) {
    if (lnk::PortOpen(1)) lnk::ClosePort(1);
    lnk::BindPort(1, &sim::kSimulatedDevice, options);
    lnk::SetLineParameters(1, 9600, 0, 8, 1);
    lnk::OpenPort(1, 100, 0);
    ASSERT_TRUE(sim::IsOpen());
    core::Race.ComPort = 1;
    core::Race.LinkUp = true;
  }

  // A race as a programme page starts it: reset, then the run.
  static void Run(bool withStart) {
    core::ResetRaceState();
    sim::TakeHostMessages();
    race::RunRace(withStart, false);
  }

  // Passes of a lane every lapMs of interface time, the first at firstMs.
  static void Laps(int lane, uint32_t firstMs, uint32_t lapMs, int count) {
    for (int k = 0; k < count; ++k)
      sim::QueuePass(lane, firstMs + static_cast<uint32_t>(k) * lapMs);
  }

  // Every host message with the race time at which the program was next seen waiting.
  struct Message {
    std::string text;
    double elapsed;
    int64_t clockMs;
  };
  std::vector<Message> log_;
  void LogHostMessages() {
    probes.push_back([this] { TakeLog(); });
  }
  void TakeLog() {
    for (std::string& m : sim::TakeHostMessages()) log_.push_back({m, Elapsed(), ClockMs()});
  }
  const Message* Find(const std::string& text, size_t from = 0) {
    TakeLog();
    for (size_t i = from; i < log_.size(); ++i) {
      if (log_[i].text == text) return &log_[i];
    }
    return nullptr;
  }
  std::vector<std::string> LoggedTexts() {
    TakeLog();
    std::vector<std::string> out;
    for (const Message& m : log_) out.push_back(m.text);
    return out;
  }

  static double Elapsed() { return core::Race.RaceElapsed; }
  static int64_t ClockMs() { return test::ClockMs(); }

  static bool Sent(const std::vector<std::string>& messages, const std::string& m) {
    return std::find(messages.begin(), messages.end(), m) != messages.end();
  }
  // Index of the first message m at or after position from; -1 when none.
  static int IndexOf(const std::vector<std::string>& messages, const std::string& m, int from = 0) {
    for (size_t i = static_cast<size_t>(from); i < messages.size(); ++i) {
      if (messages[i] == m) return static_cast<int>(i);
    }
    return -1;
  }

  static int TonesAt(int hz) {
    int n = 0;
    for (const test::Tone& t : test::Tones()) n += t.hz == hz;
    return n;
  }

  std::filesystem::path dir_;
};

}  // namespace scenario
