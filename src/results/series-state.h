// The values of the running event that outlive one heat and that the results store and
// print: the series bests, each driver's best lap, the heats planned, the heat target in
// effect. The heat series writes them (its plan and run state are its own); the series
// data file stores and restores them; the lists print them.
//
// Reals are held at real48 precision (results::Stored), as in evaluation.h.
#pragma once

#include <array>
#include <cstdint>

#include "results/evaluation.h"

namespace results {

// A driver's best lap of the event, indexed by driver number.
struct DriverBest {
  double BestLap = core::kNoBestLap;
  uint8_t EventPart = 0;
  uint8_t Heat = 0;
  uint8_t Lane = 0;
};

struct EventValues {
  double SeriesBestLap = core::kNoBestLap;  // the fastest lap of the series so far
  uint8_t SeriesBestLapDriver = 0;
  uint8_t SeriesBestLapHeat = 0;
  uint8_t SeriesBestLapLane = 0;
  double SeriesMostLaps = 0;                     // the most laps driven in one heat
  double SeriesMostLapsTime = core::kNoBestLap;  // race time that breaks a tie on laps
  uint8_t SeriesMostLapsDriver = 0;
  uint8_t SeriesMostLapsHeat = 0;
  uint8_t SeriesMostLapsLane = 0;

  std::array<DriverBest, kMaxEntries + 1> DriverBestTable{};  // [1..80] by driver number

  // The heats of the whole series as planned (the plan's TotalHeats when the series
  // starts); the race data file stores it in its first header.
  int HeatsPlanned = 0;
  // The heat target a series takes at its end; the series data file restores this copy,
  // never the setting itself.
  int HeatTargetInEffect = 0;
  // The results on show were read back from the race data files: lists 2 and 3 leave
  // out the track-call line and the series best box.
  bool ResultsFromFile = false;
  // The results menu runs on an event restored at start-up (the page header then takes
  // the heat length in effect).
  bool ShownFromStorage = false;
  // Equal distances are split by the time alone, whatever the finish-lap setting says: a
  // series whose heats end with the finish lap, run or restored (RanksByFinishLap).
  bool FinishLapRanking = false;
  // The heats ended with the finish lap: distances are whole laps and are shown so.
  bool WholeLaps = false;
  // The event on hand was read back at start-up and no series has carried it on or
  // replaced it yet: a series start asks before its files go.
  bool Restored = false;
};

// Whether an event of the stored race kind and series limit kind ranks by the finish-lap
// rule (the restore's rule; the series takes the same one from its first heat on).
bool RanksByFinishLap(int stored_kind, int limit_kind);

// The series bests and DriverBestTable back to "none" (a new series or event).
void ResetSeriesBests();

}  // namespace results
