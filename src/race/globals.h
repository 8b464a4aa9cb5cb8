// The race run's global records.
// ResetGlobals() puts every one back to its value at program start; the tests start from it.
#pragma once

#include "race/menu-idle-hook.h"
#include "race/race-records.h"

namespace race {

// The length of a track call that happened during the last countdown; it does not count
// in the race.
extern double CountdownStopTime;
extern RecordHooks recordHooks;
extern MenuPower menuPower;

void ResetGlobals();

}  // namespace race
