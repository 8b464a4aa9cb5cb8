// A clean race on the scripted backend: default settings with four lanes, a track with
// 12 m lanes and a 2 s minimum lap time, a lap store of 50 records, and hooks that record
// what the race engine asked of the screen and the link.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/reset-state.h"
#include "core/globals.h"
#include "core/interface-clock.h"
#include "core/lap-events.h"
#include "core/race-clock.h"
#include "core/race-hooks.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "drivers/globals.h"
#include "drivers/track-data.h"
#include "platform/test-backend.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "support/screen-text.h"
#include "ui/screen.h"
#include "ui/texts.h"

namespace racetest {

struct Calls {
  std::vector<int> repainted;
  int rankingUpdates = 0;
  std::vector<int> clearedTexts;
  std::vector<std::pair<int, bool>> power;
  int clockRequests = 0;
};
inline Calls calls;

inline core::RaceHooks RecordingHooks() {
  core::RaceHooks h = core::DefaultRaceHooks();
  h.RepaintLanePanel = [](int lane) { calls.repainted.push_back(lane); };
  h.UpdateRanking = [] { ++calls.rankingUpdates; };
  h.ClearLapTimeTexts = [](int lane) { calls.clearedTexts.push_back(lane); };
  h.SwitchLanePower = [](int lane, bool on) { calls.power.emplace_back(lane, on); };
  h.RequestClock = [] { ++calls.clockRequests; };
  return h;
}

class RaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::test::Reset();
    app::ResetState();
    calls = Calls{};
    core::raceHooks = RecordingHooks();
    settings::settings.LaneCount = 4;
    for (int l = 1; l <= 8; ++l) settings::settings.LaneDriver[l] = l;
    settings::settings.SignalToneMs = 300;
    for (int l = 1; l <= 8; ++l) drivers::TrackData.LaneLength[l] = 12.0;
    drivers::TrackData.MinLapTime = 2.0;
    core::AllocateLapStore(50);
    core::ResetRaceState();
    ui::SetText(core::kNoteStampDropped, "stamp dropped");
    ui::SetText(core::kNoteClockRestarted, "clock restarted");
  }
  void TearDown() override { core::raceHooks = core::DefaultRaceHooks(); }

  // The link's notes on the status line, by their text numbers.
  static std::vector<int> Notes() {
    std::vector<int> shown;
    const std::string row = testsupport::Row(25);
    for (int note : {core::kNoteStampDropped, core::kNoteClockRestarted})
      if (row.find(ui::Text(note)) != std::string::npos) shown.push_back(note);
    return shown;
  }
  static void ClearNotes() { ui::WriteAt(1, 25, std::string(80, ' ')); }

  // One tick of the race loop with the passes the link decoded, stamps in ms.
  static void Tick(std::vector<std::pair<int, uint32_t>> passes, bool dryRun = false) {
    for (auto [lane, ms] : passes) {
      core::Race.Stamp[lane] = ms;
      core::Race.PassPending[lane] = true;
    }
    core::ProcessPasses(dryRun);
    core::ApplyEndRules(dryRun);
  }
  static void Pass(int lane, uint32_t ms) { Tick({{lane, ms}}); }

  static core::LapRecord Record(int lane, int index) {
    return core::Laps.Records[lane][static_cast<size_t>(index)];
  }
  static double RecordTime(int lane, int index) {
    return platform::FromReal48(Record(lane, index).LapTime);
  }
};

}  // namespace racetest
