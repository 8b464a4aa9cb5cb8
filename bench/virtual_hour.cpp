// Eight lanes with one-second laps (exact, or varying by up to 10 % with a slow lap now and
// then) for a virtual hour: the simulated interface on COM1, the
// serial port and its ring, the reply parser and the lap processing, waiting through the
// idle wait as the race loop does. Every pass the interface sent must become a lap whose
// time is the interface's to the millisecond; anything else stops the program.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/lap-events.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "drivers/globals.h"
#include "drivers/track-data.h"
#include "link/lap-counter-link.h"
#include "link/serial-device.h"
#include "link/serial-port.h"
#include "platform/console.h"
#include "platform/test-backend.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "sim/sim.h"

namespace {

constexpr int kLanes = 8;
constexpr int64_t kHourMs = 3600 * 1000;
constexpr uint32_t kLapMs = 1000;

[[noreturn]] void Fail(const char* what, int lane, long a, long b) {
  std::fprintf(stderr, "virtual hour FAILED: %s (lane %d: %ld, %ld)\n", what, lane, a, b);
  std::abort();
}

struct Check {
  bool exact_seconds = true;                 // every lap 1000 ms (no spread)
  std::vector<uint32_t> stamps[kLanes + 1];  // the passes the interface sent, per lane
  size_t log_read = 0;
  int16_t laps_seen[kLanes + 1] = {};
  long laps = 0;
};

void TakeSentPasses(Check& check) {
  const std::vector<sim::Pass>& sent = sim::SentPasses();
  for (; check.log_read < sent.size(); ++check.log_read) {
    const sim::Pass& p = sent[check.log_read];
    if (p.lane < 1 || p.lane > kLanes) Fail("pass of a lane that does not exist", p.lane, 0, 0);
    check.stamps[p.lane].push_back(p.stamp);
  }
}

// A lap just recorded on the lane: its time and its stored record against the interface's.
void CheckLap(Check& check, int lane) {
  int k = core::Lanes.LapCount[lane];
  if (k != check.laps_seen[lane] + 1) Fail("lap count jumped", lane, check.laps_seen[lane], k);
  check.laps_seen[lane] = static_cast<int16_t>(k);
  ++check.laps;
  TakeSentPasses(check);
  const std::vector<uint32_t>& s = check.stamps[lane];
  if (s.size() < static_cast<size_t>(k) + 1) Fail("lap without a pass", lane, k, 0);
  long want = static_cast<long>(s[k] - s[k - 1]);
  if (check.exact_seconds && want != static_cast<long>(kLapMs)) {
    Fail("interface lap is not one second", lane, k, want);
  }
  long got = std::lround(core::Lanes.LastLapTime[lane] * 1000);
  if (got != want || std::fabs(core::Lanes.LastLapTime[lane] * 1000 - want) > 1e-6) {
    Fail("lap time differs from the interface's", lane, want, got);
  }
  int capacity = core::Laps.LapCapacity;
  const core::LapRecord& r = core::Laps.Records[lane][std::min(k, capacity) - 1];
  if (r.LapNumber != k) Fail("stored lap number", lane, k, r.LapNumber);
  long stored = std::lround(platform::FromReal48(r.LapTime) * 1000);
  if (stored != want) Fail("stored lap time differs", lane, want, stored);
}

// One pass of the race loop; true when it took a byte from the interface.
bool Tick(Check& check) {
  size_t before = core::Race.ReplyBuffer.size();
  lnk::PollReply(true);
  bool took = core::Race.ReplyBuffer.size() != before;
  core::ProcessPasses(false);
  for (int lane = 1; lane <= kLanes; ++lane) {
    if (core::Lanes.LapCount[lane] != check.laps_seen[lane]) CheckLap(check, lane);
  }
  core::ApplyEndRules(false);
  return took;
}

void SetUpRace(const std::string& options) {
  platform::test::Reset();
  settings::settings.LaneCount = kLanes;
  settings::settings.InterfaceKind = 2;
  drivers::TrackData.MinLapTime = 0.5;
  drivers::TrackData.LaneLength[1] = 12.5;
  core::AllocateLapStore(1000);
  core::Race = core::RaceState();
  core::Race.TrainingMode = true;  // free training: only a key would end it
  core::ResetRaceState();
  lnk::BindPort(1, &sim::kSimulatedDevice, options);
  lnk::SetLineParameters(1, 9600, 0, 8, 1);
  lnk::OpenPort(1, 100, 0);
  core::Race.ComPort = 1;
  core::Race.LinkUp = true;
  sim::RecordPasses(true);
}

void BM_EightLanesOneSecondLapsVirtualHour(benchmark::State& state) {
  long ticks = 0, waits = 0;
  Check check;
  for (auto _ : state) {
    int spread = static_cast<int>(state.range(0));
    SetUpRace("club,lanes=8,seed=2026,lap=1,spread=" + std::to_string(spread) +
              (spread == 0 ? ",slow=0" : ",slow=2"));
    check = Check();
    check.exact_seconds = spread == 0;
    lnk::SwitchLanePower(1, 0, true);
    int64_t end = platform::MonotonicMs() + kHourMs;
    while (platform::MonotonicMs() < end) {
      ++ticks;
      if (!Tick(check)) {
        ++waits;
        platform::Idle(static_cast<int>(end - platform::MonotonicMs()));
      }
    }
    lnk::SwitchLanePower(1, 0, false);
    while (Tick(check) || sim::PendingBytes() > 0) ++ticks;  // what is still on its way
    lnk::ClosePort(1);
  }
  TakeSentPasses(check);
  long sent = 0;
  for (int lane = 1; lane <= kLanes; ++lane) {
    long lane_sent = static_cast<long>(check.stamps[lane].size());
    sent += lane_sent;
    if (core::Lanes.LapCount[lane] != lane_sent - 1) {
      Fail("passes lost", lane, lane_sent, core::Lanes.LapCount[lane]);
    }
    if (lane_sent < (check.exact_seconds ? 3590 : 3000))
      Fail("too few passes in an hour", lane, lane_sent, 0);
  }
  state.counters["passes"] = static_cast<double>(sent);
  state.counters["laps"] = static_cast<double>(check.laps);
  state.counters["lost"] = static_cast<double>(sent - check.laps - kLanes);
  state.counters["loop_passes"] = static_cast<double>(ticks);
  state.counters["idle_waits"] = static_cast<double>(waits);
}
BENCHMARK(BM_EightLanesOneSecondLapsVirtualHour)
    ->Arg(0)
    ->Arg(10)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
