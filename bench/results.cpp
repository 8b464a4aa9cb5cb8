// The evaluation's two quadratic sorts at their largest: the standings of an event of ten
// stored parts with 80 drivers each (read from the series data files and ranked), and the
// lap list of a lane with 1000 laps sorted by lap time.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "core/globals.h"
#include "core/race-state.h"
#include "drivers/entry-list.h"
#include "drivers/globals.h"
#include "platform/files.h"
#include "results/evaluation.h"
#include "results/globals.h"
#include "results/race-files.h"

namespace {

constexpr int kParts = 10;
constexpr int kDrivers = 80;

// Ten parts of 80 drivers with distances and times that spread over the ranking.
std::string StoreParts() {
  std::string dir = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
  dir += "/karvelon-bench-XXXXXX";
  if (mkdtemp(dir.data()) == nullptr) return {};
  platform::SetDataDir(dir);
  std::mt19937 random(42);
  for (int k = 1; k <= kParts; ++k) {
    results::DriverResults = {};
    drivers::ResultEntryCount = kDrivers;
    for (int i = 1; i <= kDrivers; ++i) {
      results::DriverResult& r = results::DriverResults[i];
      r.DriverNo = static_cast<uint8_t>((i * 37 + k) % kDrivers + 1);
      r.TotalDistance = results::Stored(100 + random() % 50 + (random() % 100) / 100.0);
      r.TotalTime = results::Stored(600 + (random() % 10000) / 100.0);
      r.Points = static_cast<uint8_t>(random() % 40);
    }
    results::EventPartNo = k;
    results::SaveEventResults(k);
  }
  return dir;
}

void BM_CombineEventParts(benchmark::State& state) {
  const std::string dir = StoreParts();
  if (dir.empty()) {
    state.SkipWithError("no folder for the parts");
    return;
  }
  for (auto _ : state) {
    results::EventPartNo = kParts;
    results::CombineEventParts();
    benchmark::DoNotOptimize(results::DriverResults[1].DriverNo);
  }
  std::filesystem::remove_all(dir);
  platform::SetDataDir(".");
}
BENCHMARK(BM_CombineEventParts)->Unit(benchmark::kMicrosecond);

void BM_SortLapListByTime(benchmark::State& state) {
  core::AllocateLapStore(1000);
  std::vector<core::LapRecord> laps(1000);
  std::mt19937 random(7);
  for (int k = 0; k < 1000; ++k) {
    laps[k].LapTime = platform::ToReal48(3 + (random() % 2000) / 1000.0);
    laps[k].LapNumber = static_cast<int16_t>(k + 1);
  }
  for (auto _ : state) {
    state.PauseTiming();
    std::copy(laps.begin(), laps.end(), core::Laps.Records[1].begin());
    state.ResumeTiming();
    results::SortLapList(1, 1000, true);
    benchmark::DoNotOptimize(core::Laps.Records[1][0].LapNumber);
  }
}
BENCHMARK(BM_SortLapListByTime)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
