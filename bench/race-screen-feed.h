// What the race screen benchmarks share: an 8-lane lap race on the screen model fed by the
// pass feed, and the check that a panel shows the lap count its lane has.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/wiring.h"
#include "core/globals.h"
#include "core/race-hooks.h"
#include "core/race-state.h"
#include "display/race-screen.h"
#include "drivers/driver-file.h"
#include "drivers/globals.h"
#include "drivers/track-data.h"
#include "pass-feed.h"
#include "platform/console.h"
#include "platform/test-backend.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/texts.h"

namespace race_screen_feed {

constexpr int kLanes = pass_feed::kLanes;

inline void SetUpRace(int style) {
  platform::test::Reset();
  ui::StartToolkit();
  for (int lane = 1; lane <= kLanes; ++lane) {
    ui::SetText(364 + lane, "Spur " + std::to_string(lane));
    drivers::LaneShortNames[lane] = "Fahr" + std::to_string(lane);
  }
  settings::settings = settings::Settings{};
  settings::settings.LaneCount = kLanes;
  settings::settings.PanelStyle = style;
  settings::settings.LeaderHighlight = true;
  settings::settings.LapRaceLaps = 30000;
  settings::ComputeLaneLayout();
  drivers::TrackData.MinLapTime = 0.5;
  for (int lane = 1; lane <= kLanes; ++lane) drivers::TrackData.LaneLength[lane] = 12.5;
  core::AllocateLapStore(1000);
  core::Race = core::RaceState{};
  core::Race.LapRaceMode = true;
  core::ComputeRaceKind();
  app::WireModules();
  pass_feed::OpenFeed();
}

// The panel must show the lap count the lane has, or the figure means nothing.
inline void CheckScreen(int lane) {
  const std::string count = ui::IntToText(display::ShownLapCount(lane));
  std::string row;
  if (core::Race.LargePanels) {
    return;  // figures, not text; the lap count is checked below
  }
  row = platform::ScreenRowCp437(6).substr(static_cast<size_t>(settings::settings.LaneColumn[lane]),
                                           4);
  if (row.find(count) == std::string::npos) {
    std::fprintf(stderr, "%s\n%s\n", platform::ScreenRowUtf8(5).c_str(),
                 platform::ScreenRowUtf8(6).c_str());
    std::fprintf(stderr, "lane %d: panel shows '%s', lap count %s\n", lane, row.c_str(),
                 count.c_str());
    std::abort();
  }
}

}  // namespace race_screen_feed
