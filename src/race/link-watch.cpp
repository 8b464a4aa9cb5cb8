// The interface's device while the race runs: a device that goes away (an adapter pulled, a
// read error, the end of its file) is said at once on the race screen, the race goes on as
// it stands (Esc ends it), and a device that is back is taken again.
#include <cstdint>

#include "core/globals.h"
#include "core/race-clock.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "link/lap-counter-link.h"
#include "link/serial-port.h"
#include "race/race-loop.h"
#include "ui/message.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace race {

namespace {

constexpr double kRetrySeconds = 1.0;
constexpr uint16_t kRingSize = 100;  // as the search opens the port

bool lostShown = false;
double lastTry = 0;

// The interface lost its power with its device: no lane has any, and the lanes still
// racing get it again.
void TakeDeviceAgain(int port) {
  lnk::ClosePort(port);
  lnk::OpenPort(port, kRingSize, 0);
  if (!lnk::PortOpen(port) || lnk::PortDeviceLost(port)) return;
  core::Race.LinkUp = true;
  lostShown = false;
  for (bool& mark : core::Race.LanePowerMark) mark = false;
  const int lanes = core::LanesInUse();
  for (int lane = 1; lane <= lanes; ++lane) {
    if (!core::Lanes.LaneFinished[lane] && !core::Lanes.FalseStartLane[lane])
      lnk::SwitchLanePower(port, lane, true);
  }
  ui::StatusNote(ui::Text(ui::kTextLinkBack));
}

}  // namespace

void WatchLink(bool raceStart) {
  if (raceStart) lostShown = false;
  if (core::Race.LinkUp) return;
  const double now = core::RaceTimeOfDay();
  if (!lostShown) {
    lostShown = true;
    lastTry = now;
    ui::StatusNote(ui::Text(ui::kTextLinkLost));
    DueIn(kRetrySeconds);
    return;
  }
  if (now - lastTry < kRetrySeconds && now >= lastTry) {
    DueIn(lastTry + kRetrySeconds - now);
    return;
  }
  lastTry = now;
  TakeDeviceAgain(core::Race.ComPort);
  if (!core::Race.LinkUp) DueIn(kRetrySeconds);
}

}  // namespace race
