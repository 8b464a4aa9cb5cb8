#include "app/globals.h"

namespace app {

// The command line's defaults; ParseOptions fills in what was given.
static const Options kDefaultOptions = {
    .dir = ".",
    .com1 = "",
    .com2 = "",
    .simulate = false,
    .simulate_options = "",
    .lpt = {"", "", "", ""},
    .sound = platform::SoundMode::kAuto,
    .voice = 0,
    .web = false,
    .web_address = "",
};
Options options = kDefaultOptions;
int HighestRaceDataFile = 1;
StartUpHooks startUpHooks;

void ResetGlobals() {
  options = kDefaultOptions;
  HighestRaceDataFile = 1;
  startUpHooks = StartUpHooks{};
}

}  // namespace app
