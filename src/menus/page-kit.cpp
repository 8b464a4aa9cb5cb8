// The page kit's levels and its menu pages (list pages are in list-page.cpp).
#include "menus/page-kit.h"
#include "menus/globals.h"

#include <array>

#include "menus/menu.h"
#include "race/menu-idle-hook.h"
#include "ui/globals.h"

namespace menus {

static std::array<bool, ui::kMenuLevels + 1> level_seen{};

bool LevelOpening(int level) {
  if (level < 1 || level > ui::kMenuLevels) return false;
  const bool open = ui::menu.MenuChoice[level] != 0;
  const bool opening = open && !level_seen[level];
  level_seen[level] = open;
  return opening;
}

static void PaintPage(const MenuPage& page) {
  page.paint_labels();
  page.paint_box();
}

void RunPage(const MenuPage& page, bool opening) {
  page.paint_labels();  // the training page's box and count follow its kind
  ui::menu.MenuItemCount = menus::MenuTable[page.menu].count;
  const bool sub_opening = LevelOpening(page.level + 1);
  // A level opened by Enter brings no box repaint of its own; the page draws its frame.
  if (opening) ui::menu.RepaintBox = true;
  const bool repaint = ui::menu.RepaintArea || opening;
  if (repaint) {
    page.clear_area();
    PaintPage(page);
    page.driver_list();
  }
  const int item = ActivatedItem(page.level);
  if (item != 0) page.action(item, sub_opening);
  const bool again = item != 0 || !repaint;
  if (again && ui::menu.MenuChanged && ui::menu.MenuChoice[page.level + 1] == 0) {
    PaintPage(page);
    if (ui::menu.RepaintBox) page.driver_list();
  }
  race::MenuIdleHook(static_cast<uint8_t>(page.level));
}

void ForgetOpenedLevels() {
  level_seen.fill(false);
}

void CloseItem(int level) {
  CloseLevelBelow(level);
}

int ActivatedItem(int level) {
  if (level < 1 || level >= ui::kMenuLevels) return 0;
  return ui::menu.MenuChoice[level + 1] != 0 ? ui::menu.MenuChoice[level] : 0;
}

void CloseLevelBelow(int level) {
  if (level < 1 || level >= ui::kMenuLevels) return;
  ui::menu.MenuChoice[level + 1] = 0;
  ui::menu.MenuLevel = static_cast<uint8_t>(level);
}

}  // namespace menus
