// Pieces every loop of the race run shares.
#include "core/race-loop.h"

#include <cstdint>

#include "core/race-clock.h"
#include "core/race-hooks.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "link/lap-counter-link.h"
#include "platform/console.h"
#include "settings/settings.h"

namespace core {

// The time of day at which the current run started. RaceNow adds a day to any reading below it.
static double runStart = 0;

int LinkPort() {
  return Race.ComPort;
}

bool PollLink(bool acceptLaps) {
  return lnk::PollReply(acceptLaps);
}

void IdleUnlessBusy(bool busy) {
  if (!busy) platform::Idle(kLoopIdleMs);
}

void SetRunStart(double timeOfDay) {
  runStart = timeOfDay;
}

// For example, with runStart at 86390, a reading of 10 just after midnight gives 86410.
double RaceNow() {
  double now = ReadClock();
  if (now < runStart) now += kSecondsPerDay;
  return now;
}

static void TrainingLaneKey(int lane) {
  if (!Race.TrainingMode || lane > LanesInUse()) return;
  ResetLane(lane);
  raceHooks.RepaintLanePanel(lane);
}

bool RaceKeys() {
  // These one-tick flags are cleared on every call, so Esc, F9 and F10 hold only for the tick that
  // read the key.
  Race.LeftWithEsc = Race.F9Pressed = Race.F10Pressed = false;
  if (!platform::KeyWaiting()) return false;
  uint16_t word = platform::ReadKeyWord();
  auto ch = static_cast<uint8_t>(word & 0xFF);
  int scan = word >> 8;
  // Esc both requests the end and cancels a pending track-call key request, as Enter does.
  if (ch == 27) {
    Race.EndRequested = Race.LeftWithEsc = true;
    Race.TrackCallKeyRequest = false;
  } else if (ch == 13) {
    Race.TrackCallKeyRequest = false;
  } else if (ch == ' ') {
    if (settings::settings.TrackCallKey) Race.TrackCallKeyRequest = true;
  } else if (ch == 0 && scan == 67) {
    Race.F9Pressed = true;
  } else if (ch == 0 && scan == 68) {
    Race.F10Pressed = true;
  } else if (ch == 0 && scan >= 59 && scan <= 66) {
    TrainingLaneKey(scan - 58);
  }
  return true;
}

}  // namespace core
