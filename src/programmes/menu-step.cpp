// One navigation step on the menu state.
#include "menus/menu.h"
#include "programmes/menu-tree.h"
#include "ui/globals.h"
#include "ui/input.h"

namespace programmes {

namespace {

uint8_t& Entry() {
  return ui::menu.MenuChoice[ui::menu.MenuLevel];
}

void OpenLevel() {
  if (ui::menu.MenuLevel >= ui::kMenuLevels) return;  // no level beyond the last
  ++ui::menu.MenuLevel;
  Entry() = 1;
}

void CloseCurrentLevel() {
  Entry() = 0;
  if (ui::menu.MenuLevel > 1) --ui::menu.MenuLevel;
  ui::menu.RepaintBox = true;
  ui::menu.RepaintArea = true;
  RepaintAfterClose();
}

// The open drop-down follows the column; step is +1 or -1.
void MoveDropDown(int step) {
  int column = ui::menu.MenuChoice[1] + step;
  if (column > 4) column = 1;
  if (column < 1) column = 4;
  ui::menu.MenuChoice[1] = static_cast<uint8_t>(column);
  menus::PaintTopBar();
  ui::menu.RepaintBox = true;
  const int left_settings = step > 0 ? 4 : 2;
  if (column == left_settings) {
    menus::PaintMainFrame();
    LeaveSettingsColumn();
  } else {
    menus::ClearArea(2, 6, 79, 22);
  }
  if (column == 4) {
    ui::menu.MenuChoice[2] = 0;
    --ui::menu.MenuLevel;
    // The top bar is the open box now: a drop-down of three items must not wrap column 4.
    ui::menu.MenuItemCount = 4;
  }
}

void StepColumn(int step) {
  if (ui::menu.MenuChoice[2] == 0) {
    ui::menu.MenuChoice[1] = static_cast<uint8_t>(ui::menu.MenuChoice[1] + step);  // wrapped below
  } else if (ui::menu.MenuChoice[3] == 0) {
    MoveDropDown(step);
  }
}

void StepDown() {
  if (ui::menu.MenuChoice[2] != 0) {
    ++Entry();
  } else if (ui::menu.MenuChoice[1] != 4) {  // column 4 has no drop-down
    OpenLevel();
    ui::menu.RepaintBox = true;
  }
}

void Wrap() {
  const ui::KeyFlags& k = ui::keys;
  ui::menu.MenuWrapped = false;
  if (Entry() > ui::menu.MenuItemCount) {
    Entry() = 1;
    ui::menu.MenuWrapped = true;
  } else if (Entry() == 0 &&
             ((ui::menu.MenuLevel == 1 && k.KeyLeft) || (ui::menu.MenuLevel > 1 && k.KeyUp))) {
    Entry() = ui::menu.MenuItemCount;
    ui::menu.MenuWrapped = true;
  }
}

}  // namespace

void MenuStep() {
  ui::PollKeys();
  const ui::KeyFlags& k = ui::keys;
  if (k.KeyDown) StepDown();
  if (k.KeyUp && ui::menu.MenuChoice[2] != 0 && Entry() > 0) --Entry();
  if (k.KeyRight) StepColumn(+1);
  if (k.KeyLeft) StepColumn(-1);
  bool closed = false;
  if (k.KeyEnter) {
    if (Entry() == ui::menu.MenuItemCount) {
      CloseCurrentLevel();
      closed = true;
    } else {
      OpenLevel();
      // A drop-down opened with Enter gets its box drawn, as one opened with Down.
      if (ui::menu.MenuLevel == 2) ui::menu.RepaintBox = true;
    }
  }
  if (k.KeyEsc) {
    CloseCurrentLevel();
    closed = true;
  }
  // The item count is still that of the level just closed; wrapping by it would put the
  // cursor of a longer page on item 1, which on a race page is "Start".
  if (closed) {
    ui::menu.MenuWrapped = false;
  } else {
    Wrap();
  }
  ui::menu.MenuChanged =
      k.KeyReady || ui::menu.RepaintBox || ui::menu.RepaintArea || ui::menu.MenuWrapped;
}

}  // namespace programmes
