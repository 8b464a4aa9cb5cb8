// The main loop and the way out.
#include "app/start-up.h"

#include <cstdlib>

#include "core/globals.h"
#include "core/race-state.h"
#include "link/lap-counter-link.h"
#include "link/serial-port.h"
#include "platform/sound.h"
#include "programmes/menu-tree.h"
#include "ui/globals.h"
#include "ui/screen.h"

namespace app {

void MainLoop() {
  while (ui::menu.MenuChoice[1] != 0) {
    programmes::MenuCycle();
    if (platform::SoundNoticePending()) ShowSoundNotice();
  }
}

static bool shutDown = true;  // nothing to shut down before InstallShutdown

void Shutdown() {
  shutDown = true;
  if (core::Race.LinkUp && lnk::PortOpen(core::Race.ComPort)) {
    lnk::SendReset(core::Race.ComPort);
    lnk::ClosePort(core::Race.ComPort);
  }
  core::Race.LinkUp = false;
  DeleteRaceDataFiles();
  ui::FullScreen();
  ui::SetColours(7, 0, true);
  ui::ShowCursor();
}

// Every way out takes the same path: Esc through the main loop, and a terminating signal or a
// fatal error through exit, from the program's own flow (never from a signal handler).
void InstallShutdown() {
  shutDown = false;
  static const bool installed = std::atexit([] {
                                  if (!shutDown) Shutdown();
                                }) == 0;
  (void)installed;
}

}  // namespace app
