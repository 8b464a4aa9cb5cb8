// One pass through the lap processing: ProcessPasses with its RecordLap and RankLanes, on
// eight lanes in use with a full-size lap store.
#include <benchmark/benchmark.h>

#include "core/globals.h"
#include "core/lap-events.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "drivers/globals.h"
#include "drivers/track-data.h"
#include "platform/test-backend.h"
#include "settings/globals.h"
#include "settings/settings.h"

static void PrepareRace() {
  platform::test::Reset();
  settings::settings = settings::Settings{};
  settings::settings.LaneCount = 8;
  for (int l = 1; l <= 8; ++l) {
    settings::settings.LaneDriver[l] = l;
    drivers::TrackData.LaneLength[l] = 12.0;
  }
  drivers::TrackData.MinLapTime = 2.0;
  drivers::TrackData.ModelScale = 32;
  core::AllocateLapStore(1000);
  core::ResetRaceState();
}

static void BM_PassToRankedLap(benchmark::State& state) {
  PrepareRace();
  uint32_t stamp[9] = {};
  // The lanes start 37 apart: lane 1 at 100037, lane 8 at 100296.
  for (int l = 1; l <= 8; ++l) stamp[l] = 100000 + static_cast<uint32_t>(l) * 37;
  int lane = 1;
  for (auto _ : state) {
    // A lane's passes are 3000 + lane apart, so lane 3 laps every 3003.
    stamp[lane] += 3000 + static_cast<uint32_t>(lane);
    core::Race.Stamp[lane] = stamp[lane];
    core::Race.PassPending[lane] = true;
    core::ProcessPasses(false);
    benchmark::DoNotOptimize(core::Lanes.LanePosition[lane]);
    // Cycles the lanes 1 to 8: lane 8 goes back to 1.
    lane = lane % 8 + 1;
    // Restarts, untimed, well before a stamp could pass the 32-bit limit.
    if (stamp[lane] > 4000000000u) {
      state.PauseTiming();
      PrepareRace();
      for (int l = 1; l <= 8; ++l) stamp[l] = 100000;
      state.ResumeTiming();
    }
  }
  // Each iteration handles exactly one pass.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PassToRankedLap);

BENCHMARK_MAIN();
