// Cost of one pass, from its bytes in the port's ring to a ranked lap in the lap store:
// the reply parser taking "S" L stamp ";" byte by byte, then the lap processing of the tick.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/lap-events.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "drivers/track-data.h"
#include "link/lap-counter-link.h"
#include "link/serial-device.h"
#include "link/serial-port.h"
#include "platform/test-backend.h"
#include "settings/settings.h"
#include "sim/sim.h"

namespace {

constexpr int kLanes = 8;
constexpr int kPassesPerRace = 8 * 2000;  // well inside the 16-bit lap count

// The interface's bytes, handed to the ring as fast as it takes them.
std::string feed;
size_t feed_at = 0;

bool FeedOpen(int, const std::string&) {
  return true;
}
void FeedClose(int) {}
int FeedRead(int, uint8_t* buffer, int max) {
  size_t n = std::min(feed.size() - feed_at, static_cast<size_t>(max));
  std::copy_n(feed.data() + feed_at, n, buffer);
  feed_at += n;
  return static_cast<int>(n);
}
bool FeedWrite(int, uint8_t) {
  return true;
}
int FeedWaitFd(int) {
  return -1;
}
const lnk::DeviceOps kFeed = {"feed", FeedOpen, FeedClose, FeedRead, FeedWrite, FeedWaitFd};

// One race's passes: the lanes in turn, each lane's laps 1.0 to 1.7 s.
void PrepareRace(uint32_t stamp[kLanes + 1]) {
  feed.clear();
  feed_at = 0;
  for (int i = 0; i < kPassesPerRace; ++i) {
    int lane = i % kLanes + 1;
    stamp[lane] += 1000 + static_cast<uint32_t>(i % 701);
    feed += "S" + std::to_string(lane) + sim::Hex(stamp[lane]) + ";";
  }
  core::ResetRaceState();
}

void SetUpRace() {
  platform::test::Reset();
  settings::settings.LaneCount = kLanes;
  drivers::TrackData.MinLapTime = 0.5;
  drivers::TrackData.LaneLength[1] = 12.5;
  core::AllocateLapStore(1000);
  core::Race.TrainingMode = true;
  lnk::BindPort(1, &kFeed, "");
  lnk::SetLineParameters(1, 9600, 0, 8, 1);
  lnk::OpenPort(1, 100, 0);
  core::Race.ComPort = 1;
  core::Race.LinkUp = true;
}

void BM_PassFromRingToRankedLap(benchmark::State& state) {
  SetUpRace();
  uint32_t stamp[kLanes + 1] = {0, 10000, 10100, 10200, 10300, 10400, 10500, 10600, 10700};
  PrepareRace(stamp);
  int passes = 0, in_race = 0;
  for (auto _ : state) {
    if (in_race == kPassesPerRace) {
      state.PauseTiming();
      PrepareRace(stamp);
      in_race = 0;
      state.ResumeTiming();
    }
    int lane = in_race % kLanes + 1;
    while (!core::Race.PassPending[lane]) lnk::PollReply(true);
    core::ProcessPasses(false);
    benchmark::DoNotOptimize(core::Lanes.LanePosition[lane]);
    ++passes;
    ++in_race;
  }
  // The passes must have become laps, or the figure means nothing.
  for (int lane = 1; lane <= kLanes; ++lane) {
    int lane_passes = in_race / kLanes + (in_race % kLanes >= lane ? 1 : 0);
    if (core::Lanes.LapCount[lane] != std::max(lane_passes - 1, 0)) {
      std::fprintf(stderr, "lane %d: %d passes, %d laps\n", lane, lane_passes,
                   core::Lanes.LapCount[lane]);
      std::abort();
    }
  }
  state.counters["passes"] = passes;
  lnk::ClosePort(1);
}
BENCHMARK(BM_PassFromRingToRankedLap);

}  // namespace

BENCHMARK_MAIN();
