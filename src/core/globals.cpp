#include "core/globals.h"

namespace core {

RaceClock Clock;
RaceState Race;
LaneState Lanes;
LapStore Laps;
RaceHooks raceHooks = DefaultRaceHooks();

void ResetGlobals() {
  Clock = RaceClock{};
  Race = RaceState{};
  Lanes = LaneState{};
  Laps = LapStore{};  // empty until AllocateLapStore, as before start-up sizes it
  raceHooks = DefaultRaceHooks();
}

}  // namespace core
