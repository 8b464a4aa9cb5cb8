// A lap race on four lanes in the race engine under the scripted backend, followed by the
// live page's server on a free loopback port. Passes go through the lap processing and the
// race loop's hook, as in the running program.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/reset-state.h"
#include "core/globals.h"
#include "core/lap-events.h"
#include "core/race-clock.h"
#include "core/race-hooks.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "drivers/driver-file.h"
#include "drivers/globals.h"
#include "drivers/track-data.h"
#include "http-client.h"
#include "platform/test-backend.h"
#include "race/race-loop.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/text-ids.h"
#include "ui/texts.h"
#include "web/web.h"

namespace webtest {

constexpr int kLanes = 4;
constexpr int kTestTimeoutSeconds = 2;
constexpr int64_t kRaceStartMs = 10 * 3600000;  // the time of day of the race start

// The drivers' names as the driver file holds them: longer than the race screen's six.
inline std::string FullName(int lane) {
  return "Fahrerin Nummer " + std::to_string(lane);
}

class WebRace : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::test::Reset();
    app::ResetState();
    settings::settings.LaneCount = kLanes;
    settings::settings.LapRaceLaps = 50;
    settings::settings.LeaderHighlight = true;
    for (int lane = 1; lane <= 8; ++lane) {
      settings::settings.LaneDriver[lane] = lane;
      ui::SetText(ui::kTextLaneName1 + lane - 1, "Spur " + std::to_string(lane));
      drivers::LaneShortNames[lane] = "Fahrer" + std::to_string(lane);
      drivers::LaneDriverRecords[lane].Name = FullName(lane);
    }
    drivers::TrackData.MinLapTime = 1.0;
    core::AllocateLapStore(1000);
    core::ResetRaceState();
    core::Race.LapRaceMode = true;
    core::ComputeRaceKind();
    web::ResetFollower();
    web::ClearResults();
    web::Address loopback;
    std::string error;
    ASSERT_TRUE(web::ParseAddress("127.0.0.1:0", loopback, error)) << error;
    ASSERT_TRUE(web::StartServer(loopback, error, kTestTimeoutSeconds)) << error;
    port_ = web::BoundPort();
    core::raceHooks.FollowRace = web::FollowRace;
  }
  void TearDown() override {
    web::StopServer();
    web::ResetFollower();
    web::ClearResults();
    core::raceHooks = core::DefaultRaceHooks();
  }

  // The race loop from the start: the interface clock reads 0 at the race start, and the
  // lanes' start passes are made at 10 s.
  static void StartRace() {
    platform::test::SetClock(kRaceStartMs);
    core::Race.RaceLoopActive = true;
    core::Race.Stamp[0] = 0;
    core::Race.RaceStartClock = core::ReadClock();
    for (int lane = 1; lane <= kLanes; ++lane) Pass(lane, 10000);
  }
  // One pass at ms of the interface clock, which runs in step with the PC's, then the race
  // loop's wait with its hook.
  static void Pass(int lane, uint32_t ms) {
    platform::test::SetClock(kRaceStartMs + ms);
    core::Race.Stamp[lane] = ms;
    core::Race.PassPending[lane] = true;
    core::ProcessPasses(false);
    core::ApplyEndRules(false);
    race::IdleUnlessBusy(true);
  }
  static void EndRace() {
    core::Race.RaceLoopActive = false;
    race::IdleUnlessBusy(true);
  }

  std::string Get(const std::string& path, const std::string& method = "GET") const {
    Socket s(port_);
    s.Request(method, path);
    s.ReadFor(2000);
    return s.Received();
  }

  int port_ = 0;
};

}  // namespace webtest
