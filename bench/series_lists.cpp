// The largest list of an event: list 3 of a series of 80 drivers on four lanes, every heat
// with 1000 laps per lane stored, written into the result file.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/globals.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "drivers/entry-list.h"
#include "drivers/globals.h"
#include "platform/files.h"
#include "platform/test-backend.h"
#include "results/evaluation.h"
#include "results/globals.h"
#include "results/race-files.h"
#include "results/series-lists.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/screen.h"

namespace {

// kHeats equals kDrivers because four lanes give 20 groups of four drivers, and each group drives
// four heats so that each of its drivers takes each lane once.
constexpr int kDrivers = 80;
constexpr int kLanes = 4;
constexpr int kLaps = 1000;
constexpr int kHeats = kDrivers;  // 20 groups of four, four heats each

// Heat h: the group of drivers (h - 1) / 4 rotated by the heat within the group.
void StoreHeat(int heat) {
  // Worked example: heat 6 gives group 1 and turn 1, so lane 1 gets driver 1*4 + (0+1)%4 + 1 = 6
  // and lane 4 gets 4 + (3+1)%4 + 1 = 5.
  const int group = (heat - 1) / kLanes;
  const int turn = (heat - 1) % kLanes;
  core::Race.HeatNumber = static_cast<uint8_t>(heat);
  for (int lane = 1; lane <= kLanes; ++lane) {
    const int driver = group * kLanes + (lane - 1 + turn) % kLanes + 1;
    settings::settings.LaneDriver[lane] = driver;
    core::Lanes.LapCount[lane] = kLaps;
    core::Lanes.LaneDistance[lane] = kLaps;
    core::Lanes.LaneRaceTime[lane] = kLaps * 3.5;
    core::Lanes.BestLapTime[lane] = 3.0 + lane * 0.01;
    core::Lanes.BestLapNumber[lane] = 17;
    for (int k = 0; k < kLaps; ++k) {
      core::LapRecord& r = core::Laps.Records[lane][k];
      // The lap times spread between 3.000 and 3.999 s and differ per lap and per driver: lap k=1
      // of driver 6 gives 7925 % 1000 = 925, so 3.925 s.
      r.LapTime = platform::ToReal48(3.0 + ((k * 7919 + driver) % 1000) / 1000.0);
      r.LapNumber = static_cast<int16_t>(k + 1);
      r.Heat = static_cast<uint8_t>(heat);
    }
    results::DriverResult& e = results::DriverResults[driver];
    // The totals add up over a driver's heats, so after its four heats a driver has 4000 laps of
    // distance.
    e.TotalDistance = results::Stored(e.TotalDistance + kLaps);
    e.TotalTime = results::Stored(e.TotalTime + kLaps * 3.5 + driver);
    ++e.HeatsDriven;
  }
  // Written per heat, because the next heat overwrites the lane state and lap records above.
  results::WriteEventData();
}

std::string StoreSeries() {
  std::string dir = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
  dir += "/karvelon-bench-XXXXXX";
  if (mkdtemp(dir.data()) == nullptr) return {};
  platform::SetDataDir(dir);
  platform::test::Reset();
  ui::StartToolkit();
  settings::settings = settings::Settings{};
  settings::settings.LaneCount = kLanes;
  core::Race = core::RaceState{};
  core::Race.SeriesRaceMode = true;
  core::Race.RaceKind = core::kKindSeries;
  // Sized to kLaps so that all 1000 laps of a lane fit in the store.
  core::AllocateLapStore(kLaps);
  results::ClearEventResults();
  drivers::ResultEntryCount = kDrivers;
  // Each entry's DriverNo equals its index, which is the driver number StoreHeat uses.
  for (int i = 1; i <= kDrivers; ++i) results::DriverResults[i].DriverNo = static_cast<uint8_t>(i);
  for (int heat = 1; heat <= kHeats; ++heat) StoreHeat(heat);
  core::Race.HeatNumber = kHeats + 1;
  // The accumulated results are saved as part 1 of the event, after all 80 heats.
  results::SaveEventResults(1);
  return dir;
}

void BM_SeriesLapList(benchmark::State& state) {
  const std::string dir = StoreSeries();
  if (dir.empty()) {
    state.SkipWithError("no folder for the event");
    return;
  }
  for (auto _ : state) {
    // The event is built once before the loop, so only the writing of the list is timed.
    results::SeriesListFile(true);
    benchmark::DoNotOptimize(results::RankedResults[1].DriverNo);
  }
  // The size is read after the loop, from the file the last iteration wrote.
  state.counters["file_MB"] =
      static_cast<double>(std::filesystem::file_size(dir + "/ZOKDATEN.001")) / 1e6;
  std::filesystem::remove_all(dir);
  platform::SetDataDir(".");
}
BENCHMARK(BM_SeriesLapList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
