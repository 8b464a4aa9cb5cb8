// Cost of one pass, from its bytes in the port's ring to a ranked lap in the lap store:
// the reply parser taking "S" L stamp ";" byte by byte, then the lap processing of the tick.
#include "core/globals.h"
#include "drivers/globals.h"
#include "drivers/track-data.h"
#include "pass-feed.h"
#include "platform/test-backend.h"
#include "settings/globals.h"
#include "settings/settings.h"

namespace {

void BM_PassFromRingToRankedLap(benchmark::State& state) {
  platform::test::Reset();
  settings::settings.LaneCount = pass_feed::kLanes;
  drivers::TrackData.MinLapTime = 0.5;
  drivers::TrackData.LaneLength[1] = 12.5;
  core::AllocateLapStore(1000);
  core::Race.TrainingMode = true;
  pass_feed::OpenFeed();
  pass_feed::TimePasses(state, [] {});
}
BENCHMARK(BM_PassFromRingToRankedLap);

}  // namespace

BENCHMARK_MAIN();
