// What the pass benchmarks share: a COM1 device that hands a race's "S" replies to the ring as
// fast as it takes them, and the timed loop of one pass per iteration through the ring, the
// reply parser and the lap processing.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/globals.h"
#include "core/lap-events.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "link/lap-counter-link.h"
#include "link/serial-device.h"
#include "link/serial-port.h"
#include "sim/sim.h"

namespace pass_feed {

constexpr int kLanes = 8;
constexpr int kPassesPerRace = 8 * 2000;  // well inside the 16-bit lap count

inline std::string feed;
inline size_t feed_at = 0;
inline uint32_t stamp[kLanes + 1];

inline bool FeedOpen(int, const std::string&) {
  return true;
}
inline void FeedClose(int) {}
inline int FeedRead(int, uint8_t* buffer, int max) {
  size_t n = std::min(feed.size() - feed_at, static_cast<size_t>(max));
  std::copy_n(feed.data() + feed_at, n, buffer);
  feed_at += n;
  return static_cast<int>(n);
}
inline bool FeedWrite(int, uint8_t) {
  return true;
}
inline int FeedWaitFd(int) {
  return -1;
}
inline const lnk::DeviceOps kFeed = {"feed", FeedOpen, FeedClose, FeedRead, FeedWrite, FeedWaitFd};

// COM1 on the feed, the link up; the stamps start a little apart per lane.
inline void OpenFeed() {
  for (int lane = 1; lane <= kLanes; ++lane) stamp[lane] = 10000 + 100 * (lane - 1);
  lnk::BindPort(1, &kFeed, "");
  lnk::SetLineParameters(1, 9600, 0, 8, 1);
  lnk::OpenPort(1, 100, 0);
  core::Race.ComPort = 1;
  core::Race.LinkUp = true;
}

// One race's passes: the lanes in turn, each lane's laps 1.0 to 1.7 s; the race state reset.
inline void LoadRace() {
  feed.clear();
  feed_at = 0;
  for (int i = 0; i < kPassesPerRace; ++i) {
    int lane = i % kLanes + 1;
    stamp[lane] += 1000 + static_cast<uint32_t>(i % 701);
    feed += "S" + std::to_string(lane) + sim::Hex(stamp[lane]) + ";";
  }
  core::ResetRaceState();
}

// The passes must have become laps, or the figure means nothing.
inline void CheckLapCounts(int in_race) {
  for (int lane = 1; lane <= kLanes; ++lane) {
    int lane_passes = in_race / kLanes + (in_race % kLanes >= lane ? 1 : 0);
    if (core::Lanes.LapCount[lane] != std::max(lane_passes - 1, 0)) {
      std::fprintf(stderr, "lane %d: %d passes, %d laps\n", lane, lane_passes,
                   core::Lanes.LapCount[lane]);
      std::abort();
    }
  }
}

// One pass per iteration; a new race (and after_load) whenever one is used up, untimed.
// Returns the passes of the race in progress, for the checks.
template <typename AfterLoad>
int TimePasses(benchmark::State& state, AfterLoad after_load) {
  LoadRace();
  after_load();
  int passes = 0, in_race = 0;
  for (auto _ : state) {
    if (in_race == kPassesPerRace) {
      state.PauseTiming();
      LoadRace();
      after_load();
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
  state.counters["passes"] = passes;
  CheckLapCounts(in_race);
  lnk::ClosePort(1);
  return in_race;
}

}  // namespace pass_feed
