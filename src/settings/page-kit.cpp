// The shared mechanics of the settings pages.
#include "settings/page-kit.h"

#include <array>

#include "core/menu-idle-hook.h"
#include "platform/console.h"
#include "programmes/menu-state.h"
#include "settings/settings-pages.h"
#include "settings/settings.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/texts.h"

namespace settings::pages {

using programmes::kMenuLevels;
using programmes::menu;

// One slot per menu level holding the address of the Page last drawn there; nullptr means nothing
// is on screen for that level, so the next RunPage at that level draws its frame.
static std::array<const void*, kMenuLevels + 2> painted{};

void ForgetPainted() {
  painted.fill(nullptr);
}

const void* Painted(int level) {
  return painted[level];
}

void MarkPainted(int level, const void* page) {
  painted[level] = page;
}

// Clears the slots of every level below this one, so a child page that was closed is drawn again
// when it reopens over whatever this level painted since.
static void ForgetBelow(int level) {
  for (int k = level + 1; k <= kMenuLevels; ++k) painted[k] = nullptr;
}

int ColourL() {
  return settings.ColourL.bg;
}
int ColourM() {
  return settings.ColourM;
}
int ColourN() {
  return settings.ColourN;
}

void ClearSettingsArea() {
  ui::FullScreen();
  ui::SetWindow(2, 6, 79, 24);
  ui::SetColours(settings.ColourL.fg, settings.ColourL.bg, true);
  ui::FullScreen();
}

std::string Item(int text) {
  return " " + ui::Text(text);
}

// The mark overwrites index 1, the first character after the space Item adds; a shorter label is
// padded so that index exists. For example, a text "  Ton" becomes " X Ton".
std::string Toggle(int text, bool on) {
  std::string label = Item(text);
  if (label.size() < 2) label.resize(2, ' ');
  label[1] = on ? 'X' : '-';
  return label;
}

// PadRight makes room up to index column-1, and replace then drops everything from there on, so
// the value starts at the 1-based column. For example, " Laps" with column 10 gives " Laps" plus
// four blanks, then the value.
std::string WithValue(std::string label, int column, const std::string& value) {
  label = ui::PadRight(label, column - 1);
  return label.replace(column - 1, std::string::npos, value);
}

// Moves up one level without going above level 1, clearing the cursor of the level left. Only the
// area is redrawn, not the box.
void StepBack() {
  menu.RepaintBox = false;
  menu.MenuChoice[menu.MenuLevel] = 0;
  if (menu.MenuLevel > 1) --menu.MenuLevel;
  menu.SettingsDirty = true;
}

// Clears the cursor of this level and of every deeper one, then returns to the parent with a full
// repaint. The settings are marked for saving only when something changed.
void CloseLevel(int level, bool changed) {
  for (int k = level; k <= kMenuLevels; ++k) menu.MenuChoice[k] = 0;
  menu.MenuLevel = static_cast<uint8_t>(level - 1);
  menu.RepaintBox = true;
  menu.RepaintArea = true;
  if (changed) menu.SettingsDirty = true;
}

void Changed() {
  ApplySettings();
}

static bool Reachable(const Page& page, int item) {
  return page.reachable == nullptr || page.reachable(item);
}

// A cursor of 0 means no row is chosen. The cursor moves only after an up or down key, and in that
// key's direction. For example, with 4 rows and row 3 unreachable, pressing down from 2 lands on 3
// and is carried on to 4.
static void StepCursor(const Page& page, int level) {
  uint8_t& c = menu.MenuChoice[level];
  if (c == 0 || Reachable(page, c)) return;
  if (!ui::keys.KeyDown && !ui::keys.KeyUp) return;
  c = static_cast<uint8_t>(StepOverRows(c, ui::keys.KeyDown, page.count, page.reachable));
}

static void PaintFrame(const Page& page) {
  const int fg = settings.ColourL.fg, bg = page.background();
  ui::FullScreen();
  ui::SetColours(fg, bg, false);
  const std::string title = page.title_text < 0 ? "" : " " + ui::Text(page.title_text) + " ";
  ui::DrawFrame(page.x1, page.y1, page.x2, page.y2, ui::kFrameSingle, false, title, "");
  ui::SetColours(fg, bg, false);
  ui::SetWindow(page.x1 + 1, page.y1 + 1, page.x2 - 1, page.y2 - 1);
  platform::ClearWindow();
  ui::FullScreen();
}

// Each row is padded and cut to page.width, so a shorter label wipes out the longer one before it.
// An empty row is never inverted.
static void PaintItems(const Page& page, int level) {
  ui::SetColours(settings.ColourL.fg, page.background(), false);
  ui::SetWindow(page.x1 + 1, page.y1 + 1, page.x2 - 1, page.y2 - 1);
  for (int k = 1; k <= page.count; ++k) {
    const std::string text = page.label(k);
    const bool highlight = k == menu.MenuChoice[level] && !text.empty();
    if (highlight) ui::InverseOn();
    ui::WriteAt(1, k, ui::PadRight(text, page.width).substr(0, page.width));
    if (highlight) ui::RestoreColours();
  }
  ui::FullScreen();
}

void RunPage(const Page& page, int level) {
  menu.MenuItemCount = static_cast<uint8_t>(page.count);
  if (menu.MenuLevel == level) StepCursor(page, level);
  if (menu.MenuChoice[level + 1] == 0) ForgetBelow(level);
  if (menu.RepaintArea || menu.RepaintBox || painted[level] != &page) {
    PaintFrame(page);
    PaintItems(page, level);
    painted[level] = &page;
  }
  if (menu.MenuChoice[level + 1] != 0) {
    page.act(menu.MenuChoice[level], level);
  }
  // A changed setting is shown again here only while no child page covers this one.
  if (menu.MenuChanged && menu.MenuChoice[level + 1] == 0) PaintItems(page, level);
  core::MenuIdleHook(static_cast<uint8_t>(level));
}

}  // namespace settings::pages

namespace settings {

// Walks from item in the key's direction, wrapping at the ends, for at most count steps. If no row
// is reachable, the walk ends back on the start. For example, with count 5, moving down from 5
// goes to 1.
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

}  // namespace settings
