/*
 * Defines the menu state and a menu table sized kMenuCount plus one.
 */
#include "programmes/menu-state.h"

namespace programmes {

MenuState menu;
std::array<MenuDef, kMenuCount + 1> MenuTable;

}  // namespace programmes
