#include "race/menu-idle-hook.h"

#include "core/globals.h"
#include "core/race-state.h"
#include "link/lap-counter-link.h"
#include "race/globals.h"
#include "race/race-loop.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/frames.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/menu-state.h"
#include "ui/screen.h"

namespace race {

static void WatchXInput() {
  if (core::Race.XState) {
    core::Race.XSeen = true;
  } else if (core::Race.XSeen) {
    lnk::SwitchLanePower(LinkPort(), 0, true);
    core::Race.XSeen = false;
  }
}

// The menus read what the interface sends (laps not accepted): the X input changes only
// through the parser, and bytes left unread on a serial line would wake every idle wait
// at once. A bounded batch, so a chattering line cannot hold the menu.
static void ReadReplies() {
  constexpr int kMaxBytesPerCycle = 256;
  if (!core::Race.LinkUp) return;
  for (int i = 0; i < kMaxBytesPerCycle && PollLink(false); ++i) {
  }
}

// Nothing chosen in the menu below the caller's level.
static bool MenuFree(uint8_t level) {
  if (level >= ui::kMenuLevels) return true;
  return ui::menu.MenuChoice[level + 1] == 0;
}

void MenuIdleHook(uint8_t level) {
  ReadReplies();
  if (menuPower.LanesPoweredFromMenu) WatchXInput();
  if (settings::settings.InterfaceKind <= 0 || menuPower.StandingsOpen || !MenuFree(level)) return;
  if (!ui::keys.KeyF[4] && !ui::keys.KeyF[5]) return;
  ui::WindowState window = ui::SaveWindowState();
  int fg = ui::CurrentFg(), bg = ui::CurrentBg();
  if (ui::keys.KeyF[4]) {
    lnk::SwitchLanePower(LinkPort(), 0, true);
    ui::BottomLinePower();
    menuPower.LanesPoweredFromMenu = true;
  } else {
    lnk::SwitchLanePower(LinkPort(), 0, false);
    ui::BottomLineMenu();
    menuPower.LanesPoweredFromMenu = false;
  }
  ui::RestoreWindowState(window);
  ui::SetColours(fg, bg, false);
}

}  // namespace race
