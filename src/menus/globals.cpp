/*
 * Defines the menu table and clears it along with the page kit's remembered state.
 */
#include "menus/globals.h"

#include "menus/page-kit.h"

namespace menus {

std::array<MenuDef, kMenuCount + 1> MenuTable;

void ResetGlobals() {
  MenuTable = {};
  ForgetOpenedLevels();
  ForgetPainted();
  ForgetOpenedChoosers();
}

}  // namespace menus
