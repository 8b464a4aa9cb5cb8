// The qualifying of the series programme: every entered driver drives alone on the
// qualifying lane, one after the other, and the order they set decides the groups.
//
// It runs on the menu state: MenuChoice[5] is its step (0 Esc, 1 ready, 2 the run, 3 the
// result, 4 the next driver), MenuChoice[6] the activation of its boxes by Enter.
#pragma once

#include <array>

#include "core/race-state.h"

namespace series {

struct QualifyingRun {
  int k = 1;  // the driver whose turn it is, 1..ResultEntryCount
  std::array<int, core::kMaxLanes + 1> SavedLaneDrivers{};
  bool ResultStored = false;      // the result of driver k is in the table
  bool RestartRequested = false;  // F2: driver k drives again
};

// The qualifying page's item 1: from the first driver to the ranking, QUALI.DAT and the
// starting order of the series, or until the race director stops it.
void RunQualifying();

// The lane the qualifying is driven on, kept inside the lane arrays.
int QualifyingLaneInUse();
// EventOrder[k] and the driver after him (0 when k is the last).
int QualifyingDriver();
int NextQualifyingDriver();

// The boxes of the steps, drawn once (BoxDrawn); each acts on the keys of the pass.
void ReadyBox();
// True when F2 asked for the same driver again.
bool BestLapResultBox();
bool DistanceResultBox();

// Driver k's result into entry e of the results, then the first k entries ranked.
void StoreQualifyingResult(int e);
// The entry of driver k: the last one with his number among 1..k + 1, else k.
int QualifyingEntry();

}  // namespace series
