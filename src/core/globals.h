// The race engine's global records: the one race, its lanes, clock and laps, and its hooks.
// ResetGlobals() puts every one back to its value at program start; the tests start from it.
#pragma once

#include "core/race-hooks.h"
#include "core/race-state.h"

namespace core {

extern RaceClock Clock;
extern RaceState Race;
extern LaneState Lanes;
extern LapStore Laps;  // sized once at start-up by AllocateLapStore
extern RaceHooks raceHooks;

void ResetGlobals();

}  // namespace core
