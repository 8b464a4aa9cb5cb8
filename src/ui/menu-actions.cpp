// The two menu items that act at once: a number to type and an option to switch. Both
// step the menu back to the level that offered them and mark the settings for saving.
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/menu-state.h"

namespace ui {

static void StepMenuBack() {
  ui::MenuState& m = ui::menu;
  m.RepaintBox = false;
  if (m.MenuLevel >= 1 && m.MenuLevel <= ui::kMenuLevels) {
    m.MenuChoice[m.MenuLevel] = 0;
    --m.MenuLevel;
  }
}

int EditNumber(int x, int y, int width, int value, int min, int max, std::string_view label) {
  StepMenuBack();
  const int number = NumberBox(value, "", label, x, y, width, min, max);
  ui::menu.MenuChanged = true;
  ui::menu.SettingsDirty = true;
  return number;
}

bool ToggleOption(bool flag) {
  StepMenuBack();
  ui::menu.SettingsDirty = true;
  return !flag;
}

}  // namespace ui
