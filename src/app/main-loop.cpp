// The main loop and the way out.
#include "app/start-up.h"
#include "core/race-state.h"
#include "link/lap-counter-link.h"
#include "link/serial-port.h"
#include "platform/sound.h"
#include "programmes/menu.h"
#include "ui/screen.h"

namespace app {

void MainLoop() {
  while (ui::menu.MenuChoice[1] != 0) {
    programmes::MenuCycle();
    if (platform::SoundNoticePending()) ShowSoundNotice();
  }
}

void Shutdown() {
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

}  // namespace app
