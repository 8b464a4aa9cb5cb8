// The main loop and the way out.
#include "app/start-up.h"

#include <cstdlib>

#include "core/globals.h"
#include "core/race-state.h"
#include "link/lap-counter-link.h"
#include "link/serial-port.h"
#include "platform/console.h"
#include "platform/sound.h"
#include "programmes/menu-tree.h"
#include "ui/globals.h"
#include "ui/screen.h"
#include "web/web.h"

namespace app {

void MainLoop() {
  while (ui::menu.MenuChoice[1] != 0) {
    programmes::MenuCycle();
    if (platform::SoundNoticePending()) ShowSoundNotice();
  }
}

static bool shut_down = true;  // nothing to shut down before InstallShutdown

// The one order of the way out. The lanes are switched off while the port is still open, then
// every port closes. The race data files go only when the user left by the menu: a signal or
// a failure keeps them, so the next start offers the event. The web server's and the sound
// card's threads are joined before exit would destroy them still running. Last the screen is
// left light grey on black with the cursor shown, and the terminal given back.
static void LeaveProgram(bool by_menu) {
  shut_down = true;
  if (core::Race.LinkUp && lnk::PortOpen(core::Race.ComPort)) lnk::SendReset(core::Race.ComPort);
  core::Race.LinkUp = false;
  lnk::CloseAllPorts();
  if (by_menu) DeleteRaceDataFiles();
  web::StopServer();
  platform::StopSound();
  ui::FullScreen();
  ui::SetColours(7, 0, true);
  ui::ShowCursor();
  platform::StopConsole();
}

void Shutdown() {
  LeaveProgram(true);
}

// Esc leaves through the main loop; a terminating signal, a lost terminal or a fatal error
// through exit, from the program's own flow (never from a signal handler).
void InstallShutdown() {
  shut_down = false;
  static const bool installed = std::atexit([] {
                                  if (!shut_down) LeaveProgram(false);
                                }) == 0;
  (void)installed;
}

}  // namespace app
