// The global records of the menu kit. ResetGlobals() puts every one back to its value at
// program start; the tests start from it.
#pragma once

#include <array>

#include "menus/menu.h"

namespace menus {

// Menus 1 to 14; slot 0 unused.
extern std::array<MenuDef, kMenuCount + 1> MenuTable;

void ResetGlobals();

}  // namespace menus
