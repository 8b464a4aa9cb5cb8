// The program's own global records: its options and what start-up found and wired.
// ResetGlobals() puts every one back to its value at program start; the tests start from it.
#pragma once

#include "app/options.h"
#include "app/start-up.h"

namespace app {

extern Options options;
// The highest ZOKDATEN number found at start-up (1 when none); a series that writes a
// higher one raises it, so that the clean-up at exit reaches it.
extern int HighestRaceDataFile;
extern StartUpHooks startUpHooks;

void ResetGlobals();

}  // namespace app
