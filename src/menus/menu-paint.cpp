// Painting the menus: boxes and their items, the top bar, the main frame, cleared areas.
#include <string>

#include "core/globals.h"
#include "core/race-state.h"
#include "menus/globals.h"
#include "menus/menu.h"
#include "platform/console.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/texts.h"
#include "ui/title-texts.h"

namespace menus {

namespace {

// Text numbers of the four top-bar items, indexed by MenuChoice[1]; slot 0 is unused.
constexpr int kTopBarTexts[5] = {0, 89, 91, 94, 95};

void SetMenuColours(const menus::MenuDef& m) {
  ui::SetColours(m.fg, m.bg, false);
}

void SetMainColours() {
  ui::SetColours(settings::settings.ColourL.fg, settings::settings.ColourL.bg, false);
}

// The blank or note line under the cursor is stepped over in the direction of the key.
void SkipLine(int level, int upItem, int downItem, int upTarget, int downTarget) {
  uint8_t& choice = ui::menu.MenuChoice[level];
  if (choice == upItem && ui::keys.KeyUp) {
    choice = static_cast<uint8_t>(upTarget);
  } else if (choice == downItem && ui::keys.KeyDown) {
    choice = static_cast<uint8_t>(downTarget);
  }
}

// For example, an extended kind-0 interface reporting 6 lanes gives "com STANDARD/6". A
// non-extended interface, or a reply count of 0, falls back to the LaneCount setting. Kind 1 adds
// no kind word.
std::string InterfaceText() {
  const settings::Settings& s = settings::settings;
  std::string text = s.InterfaceExtended ? "com" : "";
  if (s.InterfaceKind == 0) text += " STANDARD/";
  if (s.InterfaceKind == 2) text += " CLUB/";
  // Each kind of interface reports its lanes in its own reply.
  const int reported = s.InterfaceKind == 2 ? core::Race.ClubLaneCount : core::Race.InfoLaneCount;
  const int lanes = s.InterfaceExtended && reported > 0 ? reported : s.LaneCount;
  return text + std::to_string(lanes);
}

void PaintTitleLine() {
  // The title is cut to 70 characters before the interface text is appended, then centred across
  // 80 columns on row 1 in inverse.
  std::string title = ui::ProductTitle.substr(0, 70) + InterfaceText();
  ui::InverseOn();
  ui::WriteAt(1, 1, ui::CentreText(title, 80));
  // The note goes to the right end, clear of the centred title.
  std::string note = ui::StandingNote.substr(0, 26);
  // A note of n characters starts at column 79 - n, so its last character falls at column 78.
  if (!note.empty()) ui::WriteAt(79 - static_cast<int>(note.size()), 1, note);
  ui::InverseOff();
}

}  // namespace

void PaintMenuBox(int n) {
  if (n < 1 || n > menus::kMenuCount) return;
  const menus::MenuDef& m = menus::MenuTable[n];
  ui::FullScreen();
  SetMenuColours(m);
  ui::DrawFrame(m.x1, m.y1, m.x2, m.y2, ui::kFrameSingle, false, m.title, "");
  ui::SetWindow(m.x1 + 1, m.y1 + 1, m.x2 - 1, m.y2 - 1);
  platform::ClearWindow();
  ui::FullScreen();
}

// Out-of-range menu or level numbers do nothing. The box is redrawn only when RepaintBox is set.
// The skip runs before the items are written, so the highlight falls on the row the cursor ends
// on.
void PaintMenu(int n, int level, int upItem, int downItem, int upTarget, int downTarget, int width,
               bool skip) {
  if (n < 1 || n > menus::kMenuCount || level < 1 || level > ui::kMenuLevels) return;
  if (ui::menu.RepaintBox) PaintMenuBox(n);
  if (skip) SkipLine(level, upItem, downItem, upTarget, downTarget);
  const menus::MenuDef& m = menus::MenuTable[n];
  SetMenuColours(m);
  ui::SetWindow(m.x1 + 1, m.y1 + 1, m.x2 - 1, m.y2 - 1);
  for (int k = 1; k <= menus::kMenuItems; ++k) {
    // Row 1 is always written; rows 2 to kMenuItems are written only up to count.
    if (k > 1 && k > m.count) continue;
    if (ui::menu.MenuChoice[level] == k) ui::InverseOn();
    ui::WriteAt(1, k, ui::PadRight(m.label[k], width));
    if (ui::menu.MenuChoice[level] == k) ui::InverseOff();
  }
  ui::FullScreen();
}

void PaintMenu(int n, int level, int width) {
  PaintMenu(n, level, 0, 0, 0, 0, width, false);
}

// Each item is centred in 18 columns on row 4, starting at columns 4, 23, 42 and 61. The item
// equal to MenuChoice[1] is inverted.
void PaintTopBar() {
  ui::FullScreen();
  SetMainColours();
  for (int c = 1; c <= 4; ++c) {
    const bool chosen = ui::menu.MenuChoice[1] == c;
    if (chosen) ui::InverseOn();
    ui::WriteAt(4 + 19 * (c - 1), 4, ui::CentreText(ui::Text(kTopBarTexts[c]), 18));
    if (chosen) ui::InverseOff();
  }
}

void ClearArea(int x1, int y1, int x2, int y2) {
  ui::FullScreen();
  ui::SetWindow(x1, y1, x2, y2);
  SetMainColours();
  platform::ClearWindow();
  ui::FullScreen();
}

// The order matters. The screen is cleared before the frame is drawn. Then row 24's end cells are
// rewritten and the cells between them on rows 24 and 25 are cleared. The title, bottom line menu,
// top-bar box and top bar are drawn last.
void PaintMainFrame() {
  ui::FullScreen();
  SetMainColours();
  platform::ClearWindow();
  ui::DrawFrame(1, 2, 80, 24, ui::kFrameSingle, false, "", "");
  ui::WriteAt(1, 24, "\xB3");
  ui::WriteAt(80, 24, "\xB3");
  ClearArea(2, 24, 79, 25);
  PaintTitleLine();
  ui::BottomLineMenu();
  const settings::ColourSetting& l = settings::settings.ColourL;
  // The box spans rows 3 to 5; PaintTopBar writes its items on row 4 inside it.
  ui::OpenBox(2, 3, 79, 5, l.fg, l.bg, "");
  ui::FullScreen();
  PaintTopBar();
}

}  // namespace menus
