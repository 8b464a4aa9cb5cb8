// The main loop and the way out.
#include "core/race-state.h"
#include "core/start-up.h"
#include "link/lap-counter-link.h"
#include "link/serial-port.h"
#include "programmes/menu.h"
#include "ui/screen.h"

namespace core {

// The loop ends only when a menu cycle leaves the first menu choice at 0.
void MainLoop() {
  while (programmes::menu.MenuChoice[1] != 0) programmes::MenuCycle();
}

void Shutdown() {
  // The reset is sent only when the link is up and its port is open. LinkUp is cleared in every
  // case.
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
