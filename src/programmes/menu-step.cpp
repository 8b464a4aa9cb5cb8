// One navigation step on the menu state.
#include "programmes/menu.h"
#include "ui/input.h"

namespace programmes {

namespace {

bool repaint_after_close_requested = false;

uint8_t& Entry() {
  return menu.MenuChoice[menu.MenuLevel];
}

void OpenLevel() {
  if (menu.MenuLevel >= kMenuLevels) return;  // no level beyond the last
  ++menu.MenuLevel;
  Entry() = 1;
}

void CloseCurrentLevel() {
  Entry() = 0;
  if (menu.MenuLevel > 1) --menu.MenuLevel;
  menu.RepaintBox = true;
  menu.RepaintArea = true;
  RepaintAfterClose();
}

// The open drop-down follows the column; step is +1 or -1.
void MoveDropDown(int step) {
  int column = menu.MenuChoice[1] + step;
  if (column > 4) column = 1;
  if (column < 1) column = 4;
  menu.MenuChoice[1] = static_cast<uint8_t>(column);
  PaintTopBar();
  menu.RepaintBox = true;
  const int left_settings = step > 0 ? 4 : 2;
  if (column == left_settings) {
    PaintMainFrame();
    LeaveSettingsColumn();
  } else {
    ClearArea(2, 6, 79, 22);
  }
  if (column == 4) {
    menu.MenuChoice[2] = 0;
    --menu.MenuLevel;
    // The top bar is the open box now: a drop-down of three items must not wrap column 4.
    menu.MenuItemCount = 4;
  }
}

void StepColumn(int step) {
  if (menu.MenuChoice[2] == 0) {
    menu.MenuChoice[1] = static_cast<uint8_t>(menu.MenuChoice[1] + step);  // wrapped below
  } else if (menu.MenuChoice[3] == 0) {
    MoveDropDown(step);
  }
}

void StepDown() {
  if (menu.MenuChoice[2] != 0) {
    ++Entry();
  } else if (menu.MenuChoice[1] != 4) {  // column 4 has no drop-down
    OpenLevel();
    menu.RepaintBox = true;
  }
}

void Wrap() {
  const ui::KeyFlags& k = ui::keys;
  menu.MenuWrapped = false;
  if (Entry() > menu.MenuItemCount) {
    Entry() = 1;
    menu.MenuWrapped = true;
  } else if (Entry() == 0 &&
             ((menu.MenuLevel == 1 && k.KeyLeft) || (menu.MenuLevel > 1 && k.KeyUp))) {
    Entry() = menu.MenuItemCount;
    menu.MenuWrapped = true;
  }
}

}  // namespace

void RequestRepaintAfterClose() {
  repaint_after_close_requested = true;
}

void MenuStep() {
  ui::PollKeys();
  const ui::KeyFlags& k = ui::keys;
  if (k.KeyDown) StepDown();
  if (k.KeyUp && menu.MenuChoice[2] != 0 && Entry() > 0) --Entry();
  if (k.KeyRight) StepColumn(+1);
  if (k.KeyLeft) StepColumn(-1);
  if (repaint_after_close_requested) {
    repaint_after_close_requested = false;
    RepaintAfterClose();
  }
  if (k.KeyEnter) {
    if (Entry() == menu.MenuItemCount) {
      CloseCurrentLevel();
    } else {
      OpenLevel();
      // A drop-down opened with Enter gets its box drawn, as one opened with Down.
      if (menu.MenuLevel == 2) menu.RepaintBox = true;
    }
  }
  if (k.KeyEsc) CloseCurrentLevel();
  Wrap();
  menu.MenuChanged = k.KeyReady || menu.RepaintBox || menu.RepaintArea || menu.MenuWrapped;
}

}  // namespace programmes
