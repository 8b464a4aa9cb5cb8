// The race screen on the scripted backend: four lanes, 12 m lanes, a track record, the race
// texts the screen uses, and the screen's own hooks in the lap processing.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/reset-state.h"
#include "app/wiring.h"
#include "core/globals.h"
#include "core/lap-events.h"
#include "core/race-hooks.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "display/globals.h"
#include "display/race-screen.h"
#include "drivers/driver-file.h"
#include "drivers/globals.h"
#include "drivers/track-data.h"
#include "platform/console.h"
#include "platform/test-backend.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/screen.h"
#include "ui/texts.h"

namespace displaytest {

// Fills the text table with the strings the race screen reads by id, so tests can compare screen
// rows with fixed text; ids 365 to 372 get "Spur 1" to "Spur 8" from 364 + lane.
inline void SetRaceTexts() {
  const std::pair<int, const char*> texts[] = {
      {65, "ENDE"},
      {80, "+Teilr."},
      {92, "Rundenrennen"},
      {93, "Zeitrennen"},
      {96, "Serie"},
      {97, "Serie in Durchg\x84ngen"},
      {100, "Zeittraining"},
      {101, "Freies Training"},
      {109, "Runde ausfahren"},
      {110, "Sofortstopp"},
      {111, "Jede Spur ins Ziel"},
      {114, "Qualifikation"},
      {119, "Abstand"},
      {120, "Runden"},
      {121, "Platz"},
      {122, "Letzte Runde"},
      {123, "Runde -1"},
      {124, "Runde -2"},
      {125, "Runde -3"},
      {126, "Runde -4"},
      {127, "Runde -5"},
      {128, "Bestrunde"},
      {129, "in Runde"},
      {130, "km/h"},
      {131, "km/h (1:1)"},
      {132, "Rennzeit"},
      {133, "Freitraining"},
      {134, "Ziel"},
      {135, "Zeit"},
      {137, " von"},
      {138, "Bahn:"},
      {139, "Rekord:"},
      {142, "Zieleinlauf"},
      {143, "Zeit abgelaufen"},
      {144, "KARVELON Rennleitung"},
      {145, "Laufzeit "},
      {146, "Restzeit "},
      {209, "Sieger"},
      {254, "Nach Runden"},
      {317, "Esc=Ende  Leertaste=Streckenruf  F9=Anzeige"},
      {388, "STEHT"},
  };
  for (auto [n, t] : texts) ui::SetText(n, t);
  for (int lane = 1; lane <= 8; ++lane) ui::SetText(364 + lane, "Spur " + std::to_string(lane));
}

// Each test starts from a reset backend and race state, four lanes and a known track, with modules
// wired as in the program.
class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::test::Reset();
    app::ResetState();
    ui::StartToolkit();
    SetRaceTexts();
    SetLanes(4);
    // All eight lanes get drivers, names and 12 m lengths whatever the lane count, so tests that
    // call SetLanes(8) find them already set.
    for (int l = 1; l <= 8; ++l) settings::settings.LaneDriver[l] = l;
    drivers::TrackData.TrackName = "Testbahn";
    for (int l = 1; l <= 8; ++l) drivers::TrackData.LaneLength[l] = 12.0;
    // A 2 s minimum lap leaves the 3 to 5 s laps the tests drive countable.
    drivers::TrackData.MinLapTime = 2.0;
    for (int l = 1; l <= 8; ++l) {
      drivers::LaneDriverRecords[l].Name = "Lauf" + std::to_string(l) + "Name";
      // Short names are the first six characters, e.g. "Lauf1N", as the leader announcement shows.
      drivers::LaneShortNames[l] = drivers::LaneDriverRecords[l].Name.substr(0, 6);
    }
    core::AllocateLapStore(50);
    core::ResetRaceState();
    app::WireModules();
  }
  // Restores the default race hooks in the global core::raceHooks, so hooks set during one test do
  // not carry into the next.
  void TearDown() override { core::raceHooks = core::DefaultRaceHooks(); }

  // The layout is recomputed with the count, because panel columns depend on how many lanes share
  // the screen.
  static void SetLanes(int n) {
    settings::settings.LaneCount = n;
    settings::ComputeLaneLayout();
  }

  // One tick with passes at interface times in ms.
  static void Tick(std::vector<std::pair<int, uint32_t>> passes) {
    // Every listed pass is stamped and marked pending before one ProcessPasses, so e.g. {{1,
    // 100000}, {2, 100000}} puts two lanes in the same tick; end rules run after the passes.
    for (auto [lane, ms] : passes) {
      core::Race.Stamp[lane] = ms;
      core::Race.PassPending[lane] = true;
    }
    core::ProcessPasses(false);
    core::ApplyEndRules(false);
  }
  static void Pass(int lane, uint32_t ms) { Tick({{lane, ms}}); }

  // Screen text (code page 437) at an absolute position.
  static std::string At(int x, int y, int length) {
    // Coordinates are 1-based: At(20, 9, 6) reads columns 20 to 25 of row 9; std::string::substr
    // throws if x - 1 lies past the row's end.
    return platform::ScreenRowCp437(y).substr(static_cast<size_t>(x - 1),
                                              static_cast<size_t>(length));
  }
  // The attribute byte, which tests build as foreground plus background shifted left by 4.
  static uint8_t AttrAt(int x, int y) { return platform::GetCell(x, y).attr; }
};

}  // namespace displaytest
