// One cycle of the main loop: the navigation step and the pages of the open column.
#include "core/menu-idle-hook.h"
#include "platform/console.h"
#include "programmes/menu.h"
#include "programmes/programme-pages.h"
#include "settings/settings-pages.h"
#include "settings/settings.h"
#include "ui/input.h"

namespace programmes {

namespace {

constexpr int kIdleMs = 50;

void RunOpenColumn() {
  if (menu.MenuChoice[2] == 0) return;
  switch (menu.MenuChoice[1]) {
    case 1:
      RacesDropDownPage();
      break;
    case 2:
      TrainingDropDownPage();
      break;
    case 3:
      settings::SettingsMenu();
      break;
    default:
      break;
  }
}

}  // namespace

void MenuCycle() {
  MenuStep();
  menu.MenuItemCount = 4;
  RunOpenColumn();
  if (menu.MenuChanged) {
    if (menu.MenuChoice[2] == 0) {
      PaintTopBar();
    } else {
      BottomLineMenu();
    }
  }
  if (menu.SettingsDirty) {
    settings::SaveSettings();
    menu.SettingsDirty = false;
  }
  core::MenuIdleHook(1);
  if (!ui::keys.KeyReady) platform::Idle(kIdleMs);
}

}  // namespace programmes
