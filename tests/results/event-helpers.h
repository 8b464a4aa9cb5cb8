// A heat of a series set up in the race state, for the tests that write and read the race
// data files: values derived from the heat number, so a reader can check what it got.
#pragma once

#include "core/globals.h"
#include "drivers/globals.h"
#include "results-fixture.h"
#include "results/globals.h"
#include "settings/globals.h"

namespace resultstest {

constexpr int kHeatDrivers = 4;  // drivers 1..4 on lanes 1..4

// Every entry of the event: drivers 1..n in entry order.
inline void EnterDrivers(int n) {
  drivers::ResultEntryCount = n;
  for (int i = 1; i <= n; ++i) results::DriverResults[i].DriverNo = static_cast<uint8_t>(i);
}

inline double HeatDistance(int heat, int lane) {
  return 10 + heat + lane * 0.25;
}
inline double HeatTime(int heat, int lane) {
  return 60 + heat + lane * 0.5;
}
inline int HeatLaps(int heat, int lane) {
  return (heat + lane) % 4 + 1;
}

// The race state after heat h: lanes 1..4 driven by drivers 1..4, lap counts from 1 to 4.
inline void RunHeat(int heat) {
  core::Race.SeriesRaceMode = true;
  core::Race.HeatNumber = static_cast<uint8_t>(heat);
  settings::settings.LaneCount = kHeatDrivers;
  for (int l = 1; l <= kHeatDrivers; ++l) {
    settings::settings.LaneDriver[l] = l;
    const int laps = HeatLaps(heat, l);
    core::Lanes.LapCount[l] = static_cast<int16_t>(laps);
    core::Lanes.LaneDistance[l] = HeatDistance(heat, l);
    core::Lanes.LaneRaceTime[l] = HeatTime(heat, l);
    core::Lanes.BestLapTime[l] = 2.5 + l * 0.125;
    core::Lanes.BestLapNumber[l] = 1;
    core::Lanes.LanePoints[l] = l;
    core::Lanes.GapToLeader[l] = l - 1;
    core::Lanes.LapsBehind[l] = static_cast<int16_t>(l - 1);
    for (int k = 0; k < laps; ++k) {
      core::LapRecord& r = core::Laps.Records[l][k];
      r.LapTime = platform::ToReal48(3 + 0.125 * k);
      r.LapNumber = static_cast<int16_t>(k + 1);
      r.Heat = static_cast<uint8_t>(heat);
    }
  }
}

// What the series adds to the table after a heat.
inline void AccumulateHeat(int heat) {
  for (int l = 1; l <= kHeatDrivers; ++l) {
    results::DriverResult& r = results::DriverResults[l];
    r.TotalDistance = results::Stored(r.TotalDistance + HeatDistance(heat, l));
    r.TotalTime = results::Stored(r.TotalTime + HeatTime(heat, l));
    r.Points = static_cast<uint8_t>(r.Points + l);
    ++r.HeatsDriven;
  }
}

// The whole heat as the series stores it; true when both files took it.
inline bool StoreHeat(int heat) {
  RunHeat(heat);
  AccumulateHeat(heat);
  return results::WriteEventData() && results::SaveEventResults(results::EventPartNo);
}

// The totals of driver d after heats 1..h.
inline double DistanceAfter(int heats, int d) {
  double sum = 0;
  for (int h = 1; h <= heats; ++h) sum = results::Stored(sum + HeatDistance(h, d));
  return sum;
}

}  // namespace resultstest
