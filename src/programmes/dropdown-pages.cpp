// The drop-down pages of the races column (menu 1) and the training column (menu 2): they
// run the programme page of the activated item.
#include "core/globals.h"
#include "core/race-state.h"
#include "menus/globals.h"
#include "menus/menu.h"
#include "menus/page-kit.h"
#include "programmes/globals.h"
#include "programmes/menu-tree.h"
#include "programmes/programme-pages.h"
#include "race/menu-idle-hook.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/globals.h"

namespace programmes {

namespace {

constexpr int kDropDownWidth = 23;

// The drop-down box itself: repainted when the page below it closed or the cursor moved.
void PaintDropDown(int n) {
  ui::menu.MenuItemCount = menus::MenuTable[n].count;
  if (ui::menu.MenuChoice[3] != 0) return;
  if (ui::menu.RepaintArea) {
    ui::menu.RepaintBox = true;
    menus::ClearArea(2, 6, 79, 23);
  }
  if (ui::menu.RepaintArea || ui::menu.MenuChanged) menus::PaintMenu(n, 2, kDropDownWidth);
}

void RunRacePage(int item) {
  const bool club = settings::settings.InterfaceKind > 0;
  switch (item) {
    case 1:
      TimeRacePage();
      break;
    case 2:
      LapRacePage();
      break;
    case 3:
      if (club) SeriesPage();
      break;
    case 4:
      if (club) SeriesRunsPage();
      break;
    default:
      break;
  }
}

}  // namespace

void RepaintDropDown() {
  ui::menu.RepaintBox = true;
  menus::PaintMenu(ui::menu.MenuChoice[1] == 2 ? menus::kMenuTraining : menus::kMenuRaces, 2,
                   kDropDownWidth);
}

void RacesDropDownPage() {
  PaintDropDown(menus::kMenuRaces);
  PageOpening = menus::LevelOpening(3);
  if (ui::menu.MenuChoice[3] != 0) RunRacePage(ui::menu.MenuChoice[2]);
  PageOpening = false;
  race::MenuIdleHook(2);
}

void TrainingDropDownPage() {
  core::Race.TrainingMode = true;
  PaintDropDown(menus::kMenuTraining);
  PageOpening = menus::LevelOpening(3);
  if (ui::menu.MenuChoice[3] != 0) TrainingPage();
  PageOpening = false;
  race::MenuIdleHook(2);
  core::Race.TrainingMode = false;
  settings::settings.TrainingTimed = false;
  core::Race.TrainingKind3 = false;
}

}  // namespace programmes
