// The two choosers: panel style (menu 7) and limit (menu 8). The cursor opens on the value
// and Enter takes it; Esc leaves the stored value as it was. The last line is a note that the
// cursor steps over.
#include "menus/globals.h"
#include "menus/menu.h"
#include "programmes/programme-pages.h"
#include "ui/globals.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace programmes {

namespace {

constexpr int kChooserWidth = 20;

void PlaceChooser(int n, BoxPlace box, int count) {
  menus::SetMenuBox(n, box.x1, box.y1, box.x2, box.y2);
  menus::MenuTable[n].count = static_cast<uint8_t>(count);
}

// Up onto the note line goes to the item above it, Down onto it goes on to item 1.
void PaintChooser(int n, int level) {
  const int note = menus::MenuTable[n].count;
  menus::PaintMenu(n, level, note, note, note - 1, 1, kChooserWidth, true);
}

// Runs the chooser's cycle; true when Enter closed it with the value chosen.
bool ChooserCycle(int n, int level, bool opening, int& value) {
  const int choices = menus::MenuTable[n].count - 1;
  if (opening) {
    ui::menu.RepaintBox = true;
    ui::menu.MenuChoice[level] = static_cast<uint8_t>(value >= 1 && value <= choices ? value : 1);
  }
  ui::menu.MenuItemCount = menus::MenuTable[n].count;
  if (ui::menu.MenuChoice[level + 1] == 0) {
    if (ui::menu.MenuChanged || opening) PaintChooser(n, level);
    return false;
  }
  value = ui::menu.MenuChoice[level];
  ui::menu.MenuChoice[level + 1] = 0;
  ui::menu.MenuChoice[level] = 0;
  ui::menu.MenuLevel = static_cast<uint8_t>(level - 1);
  ui::menu.RepaintBox = true;
  ui::menu.RepaintArea = true;
  ui::menu.SettingsDirty = true;
  return true;
}

}  // namespace

void PanelChooser(int level, bool opening, int& value, BoxPlace box, int page_count) {
  PlaceChooser(menus::kMenuPanelChooser, box, 4);
  if (!ChooserCycle(menus::kMenuPanelChooser, level, opening, value)) return;
  // Only the box itself: wider clearing took the borders of the pages around it.
  menus::ClearArea(box.x1, box.y1, box.x2, box.y2);
  ui::menu.MenuItemCount = static_cast<uint8_t>(page_count);
}

void LimitChooser(bool opening, int& value, BoxPlace box, bool series, int page_count) {
  const int n = menus::kMenuLimitChooser;
  if (series) {
    PlaceChooser(n, box, 5);
    menus::SetMenuLabel(n, 1, menus::MenuLabel(ui::kTextLimitEnds));
    menus::SetMenuLabel(
        n, 2, menus::MenuLabel(ui::kTextLimitEnds) + " " + ui::Text(ui::kTextOvertimeSuffix));
    menus::SetMenuLabel(n, 3, menus::MenuLabel(ui::kTextLimitFinishLap));
    menus::SetMenuLabel(n, 4, menus::MenuLabel(ui::kTextByLaps));
    menus::SetMenuLabel(n, 5, menus::MenuLabel(ui::kTextChooserNote));
  } else {
    PlaceChooser(n, box, 4);
    menus::SetMenuLabel(n, 1, menus::MenuLabel(ui::kTextLimitEnds));
    menus::SetMenuLabel(n, 2, menus::MenuLabel(ui::kTextLimitFinishLap));
    menus::SetMenuLabel(n, 3, menus::MenuLabel(ui::kTextLimitEveryLane));
    menus::SetMenuLabel(n, 4, menus::MenuLabel(ui::kTextChooserNote));
    menus::SetMenuLabel(n, 5, "");
  }
  if (!ChooserCycle(n, 4, opening, value)) return;
  ui::menu.MenuItemCount = static_cast<uint8_t>(page_count);
  menus::ClearArea(3, 15, 40, 23);
}

}  // namespace programmes
