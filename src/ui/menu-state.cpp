#include "ui/menu-state.h"

namespace ui {

MenuState menu;
std::array<MenuDef, kMenuCount + 1> MenuTable;

}  // namespace ui
