// The race screen's global record.
// ResetGlobals() puts every one back to its value at program start; the tests start from it.
#pragma once

#include "display/race-screen.h"

namespace display {

extern DisplayState Display;

void ResetGlobals();

}  // namespace display
