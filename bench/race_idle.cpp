// A three-minute race without passes, as RunRace runs it against the simulated interface
// under the scripted backend. Reports how many loop passes a second of race time takes
// and what one costs; on a real terminal each idle wait lasts up to 10 ms, so a core is
// busy for about (passes per second x cost per pass).
#include <benchmark/benchmark.h>

#include <ctime>

#include "app/wiring.h"
#include "core/globals.h"
#include "core/race-hooks.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "display/race-screen.h"
#include "drivers/globals.h"
#include "drivers/track-data.h"
#include "link/serial-device.h"
#include "link/serial-port.h"
#include "platform/console.h"
#include "platform/test-backend.h"
#include "race/race-run.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "sim/sim.h"

namespace {

long waits = 0;
int CountWait() {
  ++waits;
  return -1;
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

void PrepareRace() {
  platform::test::Reset();
  platform::AddWakeHook(CountWait);
  settings::settings = settings::Settings{};
  settings::settings.LaneCount = 4;
  settings::settings.InterfaceKind = 2;
  settings::settings.TimeRaceTime = 3;
  settings::settings.PostRaceWait = 1;
  drivers::TrackData = drivers::TrackEntry{};
  core::Race = core::RaceState{};
  core::Lanes = core::LaneState{};
  core::AllocateLapStore(100);
  app::WireModules();
  if (lnk::PortOpen(1)) lnk::ClosePort(1);
  lnk::BindPort(1, &sim::kSimulatedDevice, "club,lanes=4,cars=off");
  lnk::SetLineParameters(1, 9600, 0, 8, 1);
  lnk::OpenPort(1, 100, 0);
  core::Race.ComPort = 1;
  core::Race.LinkUp = true;
  core::Race.TimeRaceMode = true;
}

}  // namespace

static void BM_RaceWithoutPasses(benchmark::State& state) {
  double raceSeconds = 0, cpu = 0;
  long passes = 0;
  for (auto _ : state) {
    PrepareRace();
    core::ResetRaceState();
    waits = 0;
    double cpu0 = CpuSeconds();
    race::RunRace(false, false);
    cpu += CpuSeconds() - cpu0;
    raceSeconds += core::Race.RaceElapsed;
    passes += waits;
    platform::RemoveWakeHook(CountWait);
  }
  state.counters["waits_per_race_s"] = passes / raceSeconds;
  state.counters["us_per_race_s"] = cpu / raceSeconds * 1e6;
  state.counters["core_pct_est"] = cpu / passes * (passes / raceSeconds) * 100.0;
}
BENCHMARK(BM_RaceWithoutPasses)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
