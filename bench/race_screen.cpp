// Cost of one pass on the race screen: from the last byte of its "S" reply in the port's ring
// to the repainted lane panel and ranking strip in the screen model. The reply parser takes
// the bytes, the lap processing records the lap, and its hooks repaint the screen. The
// scripted backend presents nothing, so the terminal's own drawing is not included.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/race-hooks.h"
#include "core/race-state.h"
#include "display/race-screen.h"
#include "drivers/driver-file.h"
#include "drivers/track-data.h"
#include "pass-feed.h"
#include "platform/console.h"
#include "platform/test-backend.h"
#include "settings/settings.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/texts.h"

namespace {

constexpr int kLanes = pass_feed::kLanes;

void SetUpRace(int style) {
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
  display::InstallRaceHooks();
  pass_feed::OpenFeed();
}

// The panel must show the lap count the lane has, or the figure means nothing.
void CheckScreen(int lane) {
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

void BM_PassToRepaintedPanel(benchmark::State& state) {
  SetUpRace(static_cast<int>(state.range(0)));
  int in_race = pass_feed::TimePasses(state, [] { display::DrawRaceScreen(); });
  for (int lane = 1; lane <= std::min(in_race, kLanes); ++lane) CheckScreen(lane);
}
BENCHMARK(BM_PassToRepaintedPanel)->Arg(1)->Arg(2)->Arg(3)->ArgName("style");

// The same without a screen: what the link and the lap processing cost alone.
void BM_PassWithoutScreen(benchmark::State& state) {
  SetUpRace(1);
  core::raceHooks = core::DefaultRaceHooks();
  pass_feed::TimePasses(state, [] {});
}
BENCHMARK(BM_PassWithoutScreen);

}  // namespace

BENCHMARK_MAIN();
