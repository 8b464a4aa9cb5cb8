// Cost of one pass on the race screen: from the last byte of its "S" reply in the port's ring
// to the repainted lane panel and ranking strip in the screen model. The reply parser takes
// the bytes, the lap processing records the lap, and its hooks repaint the screen. The
// scripted backend presents nothing, so the terminal's own drawing is not included.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "core/globals.h"
#include "core/race-hooks.h"
#include "display/race-screen.h"
#include "race-screen-feed.h"

namespace {

using race_screen_feed::CheckScreen;
using race_screen_feed::kLanes;
using race_screen_feed::SetUpRace;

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
