// The main loop and the way out.
#include "core/race-state.h"
#include "core/start-up.h"
#include "link/lap-counter-link.h"
#include "link/serial-port.h"
#include "programmes/menu-state.h"
#include "ui/input.h"
#include "ui/screen.h"

namespace core {

// Until the menu tree is there, the main screen only leaves: Esc at the top level ends the
// program, as it does from the top bar.
static void LeaveStep() {
  if (ui::ReadMappedKey() == ui::kMkEsc) programmes::menu.MenuChoice[1] = 0;
}

void MainLoop() {
  while (programmes::menu.MenuChoice[1] != 0) LeaveStep();
}

void Shutdown() {
  if (Race.LinkUp && lnk::PortOpen(Race.ComPort)) {
    lnk::SendReset(Race.ComPort);
    lnk::ClosePort(Race.ComPort);
  }
  Race.LinkUp = false;
  DeleteRaceDataFiles();
  ui::FullScreen();
  ui::SetColours(7, 0, true);
  ui::ShowCursor();
}

}  // namespace core
