// What a heat brings to the standings: the totals each driver carries onto his lane, the
// heat added to his totals, the part laps, and the bests of the series.
#include <cmath>

#include "core/globals.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "drivers/globals.h"
#include "results/evaluation.h"
#include "results/globals.h"
#include "results/series-state.h"
#include "series/globals.h"
#include "series/series-plan.h"
#include "series/series-run.h"
#include "settings/globals.h"
#include "settings/settings.h"

namespace series {

using results::DriverResult;
using results::Stored;

// Searches entries 1 to n in order, n being the smaller of the entry count and kMaxEntries, and
// returns the first with this driver number; an empty slot (0 or less) or an unknown driver gives
// nullptr.
DriverResult* EntryOfDriver(int driver) {
  if (driver <= 0) return nullptr;
  const int n = std::min(drivers::ResultEntryCount, results::kMaxEntries);
  for (int j = 1; j <= n; ++j)
    if (results::DriverResults[j].DriverNo == driver) return &results::DriverResults[j];
  return nullptr;
}

void CarryStandings() {
  // Each lane is zeroed before its driver is looked up, so a lane without a driver or without an
  // entry carries nothing from the previous heat. It reads LaneDriver, so the lane drivers must be
  // set first.
  for (int lane = 1; lane <= core::LanesInUse(); ++lane) {
    core::Lanes.CarriedLaps[lane] = 0;
    core::Lanes.CarriedTime[lane] = 0;
    core::Lanes.LanePoints[lane] = 0;
    const DriverResult* entry = EntryOfDriver(settings::settings.LaneDriver[lane]);
    if (entry == nullptr) continue;
    core::Lanes.CarriedLaps[lane] = entry->TotalDistance;
    core::Lanes.CarriedTime[lane] = entry->TotalTime;
    core::Lanes.LanePoints[lane] = entry->Points;
  }
}

void AccumulateHeat() {
  const HeatGroup& group = Plan.Group[Plan.CurrentGroup];
  // Slot k is taken as lane k's driver, so this must run while the group's slots still stand as
  // they were for the heat, before they are rotated.
  for (int lane = 1; lane <= core::LanesInUse(); ++lane) {
    DriverResult* entry = EntryOfDriver(group.Slot[lane]);
    if (entry == nullptr) continue;
    entry->TotalDistance = Stored(entry->TotalDistance + core::Lanes.LaneDistance[lane]);
    // Only time is cleared on the first heat; distance and points keep adding to what the entry
    // holds.
    if (core::Race.HeatNumber == 1) entry->TotalTime = 0;
    entry->TotalTime = Stored(entry->TotalTime + core::Lanes.LaneRaceTime[lane]);
    ++entry->HeatsDriven;
    entry->Points = static_cast<uint8_t>(entry->Points + core::Lanes.LanePoints[lane]);
  }
}

void StorePartLaps() {
  const HeatGroup& group = Plan.Group[Plan.CurrentGroup];
  for (int lane = 1; lane <= core::LanesInUse(); ++lane) {
    const int driver = group.Slot[lane];
    if (driver <= 0) continue;
    const double distance = core::Lanes.LaneDistance[lane];
    // The driver's own row is reused before a free row (DriverNo 0) is taken, so each driver keeps
    // one row holding only his latest heat; with neither, the lane is skipped.
    results::PartLapRecord* slot = nullptr;
    for (int k = 1; k <= results::kMaxEntries && slot == nullptr; ++k)
      if (results::PartLapTable[k].DriverNo == driver) slot = &results::PartLapTable[k];
    for (int k = 1; k <= results::kMaxEntries && slot == nullptr; ++k)
      if (results::PartLapTable[k].DriverNo == 0) slot = &results::PartLapTable[k];
    if (slot == nullptr) continue;
    slot->DriverNo = static_cast<uint8_t>(driver);
    // The fraction beyond whole laps: a distance of 12.37 stores 0.37.
    slot->PartLap = Stored(distance - std::floor(distance));
    slot->Heat = core::Race.HeatNumber;
  }
}

void RecordSeriesBests() {
  results::EventValues& e = results::Event;
  const uint8_t heat = core::Race.HeatNumber;
  for (int lane = 1; lane <= core::LanesInUse(); ++lane) {
    const int driver = settings::settings.LaneDriver[lane];
    if (driver <= 0) continue;
    // Rounded with Stored before comparing; strict less-than keeps the earlier holder on a tie.
    const double best = Stored(core::Lanes.BestLapTime[lane]);
    const auto d = static_cast<uint8_t>(driver);
    const auto l = static_cast<uint8_t>(lane);
    // The table holds the first 80 driver numbers; a higher number has no entry there.
    if (driver <= results::kMaxEntries && best < e.DriverBestTable[driver].BestLap)
      e.DriverBestTable[driver] = {best, static_cast<uint8_t>(results::EventPartNo), heat, l};
    if (best < e.SeriesBestLap) {
      e.SeriesBestLap = best;
      e.SeriesBestLapDriver = d;
      e.SeriesBestLapHeat = heat;
      e.SeriesBestLapLane = l;
    }
    const double laps = core::Lanes.LapCount[lane];
    const double time = Stored(core::Lanes.LaneRaceTime[lane]);
    // More laps win; equal laps go to the shorter time, e.g. 30 laps in 299.8 s replace 30 laps in
    // 300.5 s.
    if (laps > e.SeriesMostLaps || (laps == e.SeriesMostLaps && time < e.SeriesMostLapsTime)) {
      e.SeriesMostLaps = laps;
      e.SeriesMostLapsTime = time;
      e.SeriesMostLapsDriver = d;
      e.SeriesMostLapsHeat = heat;
      e.SeriesMostLapsLane = l;
    }
  }
}

}  // namespace series
