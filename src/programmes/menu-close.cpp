// What a closed level leaves behind in each column of the menu tree.
#include "menus/globals.h"
#include "menus/menu.h"
#include "menus/page-kit.h"
#include "programmes/menu-tree.h"
#include "programmes/programme-pages.h"
#include "settings/settings.h"
#include "ui/globals.h"

namespace programmes {

namespace {

constexpr int kLanguageItem = 10;  // the settings column's language page

void RepaintRacesColumn() {
  const auto& c = ui::menu.MenuChoice;
  if (c[3] == 0) menus::ClearArea(28, 7, 79, 24);
  // The race options of a series page were closed: they covered the drop-down too, and
  // open again with their own frame.
  if ((c[2] == 3 && c[3] == 7 && c[4] == 0) || (c[2] == 4 && c[3] == 8 && c[4] == 0)) {
    menus::ClearArea(2, 6, 79, 24);
    RepaintDropDown();
    menus::ForgetPainted();
  }
  // A series page was closed: its driver list may reach beyond the page area.
  if (c[2] > 2 && c[3] == 0) menus::PaintMainFrame();
}

void RepaintSettingsColumn() {
  const auto& c = ui::menu.MenuChoice;
  if (c[2] == kLanguageItem && c[3] == 0) {
    settings::LoadLanguage();
    menus::BuildMenuTable();
  }
  if (c[2] == 0) LeaveSettingsColumn();
}

}  // namespace

// The boxes take their colours and counts from the settings, so the table follows them.
void LeaveSettingsColumn() {
  settings::SaveSettings();
  settings::ApplySettings();
  menus::BuildMenuTable();
}

void RepaintAfterClose() {
  const auto& c = ui::menu.MenuChoice;
  if (c[2] == 0) menus::ClearArea(2, 6, 79, 24);
  if (c[1] == 1) RepaintRacesColumn();
  if (c[1] == 2 && c[3] == 0) menus::ClearArea(51, 7, 79, 24);
  if (c[1] == 3) RepaintSettingsColumn();
  if (c[4] == 1 && c[6] == 0) ClearResultListFlags();
}

}  // namespace programmes
