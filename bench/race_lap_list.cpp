// The largest list of a single race: list 3 of an 8-lane race by laps with 1000 laps per
// lane stored, written into the result file as lane blocks and as the lap table, and the
// written list printed to a printer bound to a file.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/globals.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "drivers/driver-file.h"
#include "drivers/globals.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/test-backend.h"
#include "results/evaluation.h"
#include "results/globals.h"
#include "results/printout.h"
#include "results/race-files.h"
#include "results/race-lists.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/screen.h"

namespace {

constexpr int kLanes = 8;
constexpr int kLaps = 1000;

// Builds a finished race without running it: lane N has 1000 laps, position N, race time 3500 + N,
// best lap 3.0 + N x 0.01 on lap 17, and finishes Nth.
void StoreRace() {
  platform::test::Reset();
  ui::StartToolkit();
  settings::settings = settings::Settings{};
  settings::settings.LaneCount = kLanes;
  settings::settings.LaneColumnWidth = 8;
  settings::settings.LapRaceLaps = kLaps;
  settings::settings.PrinterPort = 1;
  core::Race = core::RaceState{};
  core::Race.LapRaceMode = true;
  core::AllocateLapStore(kLaps);
  results::ClearEventResults();
  for (int lane = 1; lane <= kLanes; ++lane) {
    drivers::LaneDriverRecords[static_cast<size_t>(lane)].Name = "Driver " + std::to_string(lane);
    core::Lanes.LapCount[lane] = kLaps;
    core::Lanes.LanePosition[lane] = static_cast<uint8_t>(lane);
    core::Lanes.LaneRaceTime[lane] = kLaps * 3.5 + lane;
    core::Lanes.BestLapTime[lane] = 3.0 + lane * 0.01;
    core::Lanes.BestLapNumber[lane] = 17;
    results::FinishingOrder.FinishLane[static_cast<size_t>(lane)] = static_cast<uint8_t>(lane);
    results::FinishingOrder.FinishDriver[static_cast<size_t>(lane)] = static_cast<uint8_t>(lane);
    for (int k = 0; k < kLaps; ++k) {
      core::LapRecord& r = core::Laps.Records[lane][k];
      // Lap times spread from 3.000 to 3.999: for lane 1, lap k = 1 gives 7920 % 1000 = 920, so
      // 3.920.
      r.LapTime = platform::ToReal48(3.0 + ((k * 7919 + lane) % 1000) / 1000.0);
      r.LapNumber = static_cast<int16_t>(k + 1);
    }
  }
}

std::string Folder() {
  // Uses /dev/shm when it is writable, otherwise /tmp.
  std::string dir = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
  dir += "/karvelon-bench-XXXXXX";
  // mkdtemp fills in the XXXXXX in place; an empty result makes the benchmark skip.
  if (mkdtemp(dir.data()) == nullptr) return {};
  platform::SetDataDir(dir);
  return dir;
}

// state.range(0): 0 lane blocks, 1 the lap table.
void BM_RaceLapList(benchmark::State& state) {
  const std::string dir = Folder();
  if (dir.empty()) {
    state.SkipWithError("no folder for the list");
    return;
  }
  StoreRace();
  // Argument 0 writes lane blocks, and argument 1 writes the lap table.
  settings::settings.ResultTableByLanes = state.range(0) == 1;
  for (auto _ : state) {
    results::LapList();
    benchmark::DoNotOptimize(core::Lanes.LapCount[1]);
  }
  // The size of the result file written by the last iteration, in units of 1000 bytes.
  state.counters["list_kB"] =
      static_cast<double>(std::filesystem::file_size(dir + "/" + results::kResultFile)) / 1e3;
  std::filesystem::remove_all(dir);
  // Points the data folder back at "." because the temporary folder is gone.
  platform::SetDataDir(".");
}
BENCHMARK(BM_RaceLapList)->Arg(0)->Arg(1)->ArgName("table")->Unit(benchmark::kMillisecond);

// The list written once, then printed again and again to a file target.
void BM_PrintRaceLapList(benchmark::State& state) {
  const std::string dir = Folder();
  if (dir.empty()) {
    state.SkipWithError("no folder for the list");
    return;
  }
  StoreRace();
  // Port 1 matches the PrinterPort that StoreRace sets.
  platform::BindPrinter(1, dir + "/lpt1.txt");
  settings::settings.ResultTableByLanes = false;
  // The list is written once, before timing starts, so only the printing is timed.
  results::LapList();
  for (auto _ : state) {
    // Removed before each print, so after the loop the file holds a single printout.
    std::filesystem::remove(dir + "/lpt1.txt");
    if (!results::PrintResultFile()) {
      state.SkipWithError("the printout failed");
      break;
    }
  }
  state.counters["printed_kB"] =
      static_cast<double>(std::filesystem::file_size(dir + "/lpt1.txt")) / 1e3;
  // Unbinds the printer before its folder is removed.
  platform::BindPrinter(1, "");
  std::filesystem::remove_all(dir);
  platform::SetDataDir(".");
}
BENCHMARK(BM_PrintRaceLapList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
