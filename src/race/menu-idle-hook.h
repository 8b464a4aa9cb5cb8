// The lane power from the menus: F4 and F5 while a menu waits, and the X input that cuts
// the power until it returns to 0.
#pragma once

#include <cstdint>

namespace race {

struct MenuPower {
  bool LanesPoweredFromMenu = false;  // F4 (or a race that keeps the lanes powered)
  bool StandingsOpen = false;         // the standings display takes F4 and F5 for itself
};

// Once per pass of every menu loop; level is the menu level of the caller (10 always
// takes F4 and F5). Reads the key flags of the menu cycle's PollKeys.
void MenuIdleHook(uint8_t level);

}  // namespace race
