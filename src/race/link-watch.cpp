// The interface's device while the race runs: a device that goes away (an adapter pulled, a
// read error, the end of its file) is said at once on the race screen, the race goes on as
// it stands (Esc ends it), and the link is back when the interface answers again. A device
// that appears under the same name but never answers is no interface: the search goes on,
// and the screen keeps saying that the link is gone.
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

bool lost_shown = false;
double last_try = 0;
bool asked = false;          // a device is open again and was asked for its clock
uint32_t replies_asked = 0;  // the clock replies decoded before that

// Whatever stands under the port's name now is opened and asked for its clock.
void AskDevice(int port) {
  asked = false;
  lnk::ClosePort(port);
  lnk::OpenPort(port, kRingSize, 0);
  if (!lnk::PortOpen(port) || lnk::PortDeviceLost(port)) return;
  asked = true;
  replies_asked = core::Race.ClockReplies;
  lnk::RequestClock(port);
}

// The interface answered: it lost its power with its device, so no lane has any, and the
// lanes still racing get it again.
void LinkBack(int port) {
  core::Race.LinkUp = true;
  lost_shown = asked = false;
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
  if (raceStart) lost_shown = asked = false;
  if (core::Race.LinkUp) return;
  const double now = core::RaceTimeOfDay();
  if (!lost_shown) {
    lost_shown = true;
    asked = false;
    last_try = now;
    ui::StatusNote(ui::Text(ui::kTextLinkLost));
    DueIn(kRetrySeconds);
    return;
  }
  if (asked && core::Race.ClockReplies != replies_asked) {
    LinkBack(core::Race.ComPort);
    return;
  }
  if (now - last_try < kRetrySeconds && now >= last_try) {
    DueIn(last_try + kRetrySeconds - now);
    return;
  }
  last_try = now;
  if (asked) ui::StatusNote(ui::Text(ui::kTextLinkLost));  // a device, but no answer
  AskDevice(core::Race.ComPort);
  // The answer wakes the loop as it arrives; the next try is due in any case.
  DueIn(kRetrySeconds);
}

}  // namespace race
