// One cycle of the main loop: the navigation step and the pages of the open column.
#include "menus/menu.h"
#include "platform/console.h"
#include "platform/sound.h"
#include "programmes/globals.h"
#include "programmes/menu-tree.h"
#include "programmes/programme-pages.h"
#include "race/globals.h"
#include "race/menu-idle-hook.h"
#include "settings/settings.h"
#include "setup/settings-pages.h"
#include "ui/frames.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/screen.h"

namespace programmes {

namespace {

void RunOpenColumn() {
  if (ui::menu.MenuChoice[2] == 0) return;
  switch (ui::menu.MenuChoice[1]) {
    case 1:
      RacesDropDownPage();
      break;
    case 2:
      TrainingDropDownPage();
      break;
    case 3:
      setup::SettingsMenu();
      break;
    default:
      break;
  }
}

// The director has read the status line once he presses a key; the hint comes back.
void RestoreHint() {
  StatusOverHint = false;
  const int fg = ui::CurrentFg(), bg = ui::CurrentBg();
  // The status ran to column 80, which the hint line leaves as the main frame has it.
  const ui::WindowState window = ui::SaveWindowState();
  menus::ClearArea(platform::kColumns, 25, platform::kColumns, 25);
  ui::RestoreWindowState(window);
  if (race::menuPower.LanesPoweredFromMenu) {
    ui::BottomLinePower();
  } else {
    ui::BottomLineMenu();
  }
  ui::SetColours(fg, bg, false);
}

}  // namespace

void MenuCycle() {
  MenuStep();
  if (StatusOverHint && ui::keys.KeyReady) RestoreHint();
  ui::menu.MenuItemCount = 4;
  if (ui::keys.KeyF[10]) RecallResults();
  RunOpenColumn();
  if (ui::menu.MenuChanged) {
    if (ui::menu.MenuChoice[2] == 0) {
      menus::PaintTopBar();
    } else {
      ui::BottomLineMenu();
    }
  }
  if (ui::menu.SettingsDirty) {
    settings::SaveSettings();
    ui::menu.SettingsDirty = false;
  }
  race::MenuIdleHook(1);
  // Keys and interface bytes wake the wait at once; the timeout is for the sound card's
  // state, which changes without either and shows on the status line.
  if (!ui::keys.KeyReady) platform::Idle(platform::SoundNoticeWaitMs());
}

}  // namespace programmes
