// List pages: the kit draws the items in the page's box, steps the cursor over hidden rows,
// remembers what it painted and opens choosers on their value.
#include "menus/page-kit.h"

#include <array>

#include "platform/console.h"
#include "race/menu-idle-hook.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/menu-state.h"
#include "ui/screen.h"
#include "ui/texts.h"

namespace menus {

using ui::kMenuLevels;
using ui::menu;

static std::array<const void*, ui::kMenuLevels + 2> painted{};

void ForgetPainted() {
  painted.fill(nullptr);
}

// There is no range check, so level must lie between 0 and kMenuLevels + 1.
const void* Painted(int level) {
  return painted[level];
}

void MarkPainted(int level, const void* page) {
  painted[level] = page;
}

// The chooser that opened at each level, until the level above closes it again.
static std::array<const void*, ui::kMenuLevels + 2> opened{};

void ForgetOpenedChoosers() {
  opened.fill(nullptr);
}

// Clears the painted and opened marks of every level deeper than level, so a page or chooser that
// opens there again repaints and places its cursor again.
static void ForgetBelow(int level) {
  for (int k = level + 1; k <= ui::kMenuLevels; ++k) painted[k] = opened[k] = nullptr;
}

std::string Item(int text) {
  return " " + ui::Text(text);
}

// The mark overwrites index 1, which is the first character of the text itself. An empty text is
// padded first, so the result is " X" or " -".
std::string Toggle(int text, bool on) {
  std::string label = Item(text);
  if (label.size() < 2) label.resize(2, ' ');
  label[1] = on ? 'X' : '-';
  return label;
}

// Pads to column - 1 characters, then replaces everything from that index on, so a longer label is
// cut: label " Speed", column 4, value "12" gives " Sp12".
std::string WithValue(std::string label, int column, const std::string& value) {
  label = ui::PadRight(label, column - 1);
  return label.replace(column - 1, std::string::npos, value);
}

// Clears this level's entry and moves MenuLevel up by one, never below 1, without asking for a box
// repaint.
void StepBack() {
  ui::menu.RepaintBox = false;
  ui::menu.MenuChoice[ui::menu.MenuLevel] = 0;
  if (ui::menu.MenuLevel > 1) --ui::menu.MenuLevel;
  ui::menu.SettingsDirty = true;
}

// Clears the entries of level and of every deeper level, and leaves MenuLevel at level - 1.
void CloseLevel(int level, bool changed) {
  for (int k = level; k <= ui::kMenuLevels; ++k) ui::menu.MenuChoice[k] = 0;
  ui::menu.MenuLevel = static_cast<uint8_t>(level - 1);
  ui::menu.RepaintBox = true;
  ui::menu.RepaintArea = true;
  if (changed) ui::menu.SettingsDirty = true;
}

static bool Reachable(const ListPage& page, int item) {
  return page.reachable == nullptr || page.reachable(item);
}

// Steps only when the cursor sits on an unreachable row and Up or Down is pressed. A cursor at 0
// or on a reachable row is left alone.
static void StepCursor(const ListPage& page, int level) {
  uint8_t& c = ui::menu.MenuChoice[level];
  if (c == 0 || Reachable(page, c)) return;
  if (!ui::keys.KeyDown && !ui::keys.KeyUp) return;
  c = static_cast<uint8_t>(StepOverRows(c, ui::keys.KeyDown, page.count, page.reachable));
}

// Draws the frame with its title and clears the inside. The full screen is the active window again
// on return.
static void PaintFrame(const ListPage& page) {
  const int fg = settings::settings.ColourL.fg, bg = page.background();
  ui::FullScreen();
  ui::SetColours(fg, bg, false);
  const std::string title = page.title_text < 0 ? "" : " " + ui::Text(page.title_text) + " ";
  ui::DrawFrame(page.x1, page.y1, page.x2, page.y2, ui::kFrameSingle, false, title, "");
  ui::SetColours(fg, bg, false);
  ui::SetWindow(page.x1 + 1, page.y1 + 1, page.x2 - 1, page.y2 - 1);
  platform::ClearWindow();
  ui::FullScreen();
}

// Row k shows item k, padded and cut to width. Only the current choice is inverted, and only when
// its label is non-empty, so a blank row never shows highlighted.
static void PaintItems(const ListPage& page, int level) {
  ui::SetColours(settings::settings.ColourL.fg, page.background(), false);
  ui::SetWindow(page.x1 + 1, page.y1 + 1, page.x2 - 1, page.y2 - 1);
  for (int k = 1; k <= page.count; ++k) {
    const std::string text = page.label(k);
    const bool highlight = k == ui::menu.MenuChoice[level] && !text.empty();
    if (highlight) ui::InverseOn();
    ui::WriteAt(1, k, ui::PadRight(text, page.width).substr(0, page.width));
    if (highlight) ui::RestoreColours();
  }
  ui::FullScreen();
}

void RunPage(const ListPage& page, int level) {
  ui::menu.MenuItemCount = static_cast<uint8_t>(page.count);
  // Steps the cursor only while this page holds the active level. While a deeper level is open,
  // the cursor here stays put.
  if (ui::menu.MenuLevel == level) StepCursor(page, level);
  // With no choice below, marks for deeper levels are dropped so that a reopened sub-page draws
  // afresh.
  if (ui::menu.MenuChoice[level + 1] == 0) ForgetBelow(level);
  // Repaints on request, or when another page painted this level last.
  if (ui::menu.RepaintArea || ui::menu.RepaintBox || painted[level] != &page) {
    PaintFrame(page);
    PaintItems(page, level);
    painted[level] = &page;
  }
  // An entry at the next level means the item at this level was activated. The action decides when
  // to close that level.
  if (ui::menu.MenuChoice[level + 1] != 0) {
    page.act(ui::menu.MenuChoice[level], level);
  }
  // After a change, the items are redrawn only when no deeper level is open, so a sub-page's box
  // is not painted over.
  if (ui::menu.MenuChanged && ui::menu.MenuChoice[level + 1] == 0) PaintItems(page, level);
  race::MenuIdleHook(static_cast<uint8_t>(level));
}

// The value becomes the cursor only in the first cycle after opened[level] stops matching this
// page, and only if it is in range and reachable. For example, count 4 and value 2 set
// MenuChoice[level] to 2 once; later cycles keep the user's cursor.
void RunChooser(const ListPage& page, int level, int value) {
  if (level >= 1 && level <= ui::kMenuLevels && opened[level] != &page) {
    opened[level] = &page;
    if (value >= 1 && value <= page.count && Reachable(page, value))
      ui::menu.MenuChoice[level] = static_cast<uint8_t>(value);
  }
  RunPage(page, level);
}

// Walks at most count steps, wrapping from count to 1 going down and from 1 to count going up. For
// example, count 5, down, item 5 unreachable and item 1 reachable gives 1. If no row is reachable,
// the walk ends back on the starting item.
int StepOverRows(int item, bool down, int count, bool (*reachable)(int)) {
  if (reachable == nullptr) return item;
  for (int tries = 0; tries < count && !reachable(item); ++tries) {
    if (down)
      item = item >= count ? 1 : item + 1;
    else
      item = item <= 1 ? count : item - 1;
  }
  return item;
}

}  // namespace menus
