// Preparing the race state: the programme's target and kind, and the resets before a race,
// a heat, a series and of one training lane.
#pragma once

#include <cstdint>

namespace core {

// Lanes in use from the settings, kept inside 1..8 so that no lane loop leaves the arrays.
int LanesInUse();

// RaceTarget from the mode flags; later rules win.
void SelectRaceTarget();
// RaceKind (0-7) and the finish-lap, overtime and panel flags that follow from it.
uint8_t ComputeRaceKind();

// Everything a race accumulates, before each race and heat.
void ResetRaceState();
// One lane in training (F1-F8): it counts again from its next pass.
void ResetLane(int lane);
// The carry-over of a series, before a new series or qualifying.
void ResetSeriesState();

// Clears the lane's lap store and rewinds its write position.
void ClearLapStore(int lane);

}  // namespace core
