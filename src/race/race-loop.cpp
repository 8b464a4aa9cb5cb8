// Pieces every loop of the race run shares.
#include "race/race-loop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/globals.h"
#include "core/race-clock.h"
#include "core/race-hooks.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "link/lap-counter-link.h"
#include "platform/console.h"
#include "settings/globals.h"
#include "settings/settings.h"

namespace race {

static double run_start = 0;
// The wait after this pass, in ms: the nearest timed step a step of the pass named.
static int due_ms = kLoopMaxIdleMs;

int LinkPort() {
  return core::Race.ComPort;
}

bool PollLink(bool acceptLaps) {
  // Every byte up to the end of one reply: a pass is then processed and shown in the same
  // tick it arrived in, and the next reply waits for the next tick, so no pass overwrites
  // one not yet processed.
  bool took = false;
  while (lnk::PollReply(acceptLaps)) {
    took = true;
    if (core::Race.ReplyBuffer.empty()) break;
  }
  return took;
}

void DueIn(double seconds) {
  // A wait never ends before its time, and the clock was read before it began: the clock read
  // after it has reached the moment. The tolerance keeps a rounding error of the seconds from
  // adding a millisecond.
  double ms = std::ceil(seconds * 1000.0 - 1e-6);
  int wait = ms < 1 ? 1 : ms > kLoopMaxIdleMs ? kLoopMaxIdleMs : static_cast<int>(ms);
  due_ms = std::min(due_ms, wait);
}

void DueAtNextStep(double value, double step) {
  DueIn((std::floor(value / step) + 1) * step - value);
}

void IdleUnlessBusy(bool busy) {
  core::raceHooks.FollowRace();
  if (busy) {
    platform::PresentScreen();  // a busy loop still shows each tick's changes
  } else {
    platform::Idle(due_ms);
  }
  due_ms = kLoopMaxIdleMs;
}

void SetRunStart(double timeOfDay) {
  run_start = timeOfDay;
}

double RaceNow() {
  double now = core::ReadClock();
  if (now < run_start) now += core::kSecondsPerDay;
  return now;
}

static void TrainingLaneKey(int lane) {
  if (!core::Race.TrainingMode || lane > core::LanesInUse()) return;
  core::ResetLane(lane);
  core::raceHooks.RepaintLanePanel(lane);
}

bool RaceKeys() {
  core::Race.LeftWithEsc = core::Race.F9Pressed = core::Race.F10Pressed = false;
  if (!platform::KeyWaiting()) return false;
  uint16_t word = platform::ReadKeyWord();
  auto ch = static_cast<uint8_t>(word & 0xFF);
  int scan = word >> 8;
  if (ch == 27) {
    core::Race.EndRequested = core::Race.LeftWithEsc = true;
    core::Race.TrackCallKeyRequest = false;
  } else if (ch == 13) {
    core::Race.TrackCallKeyRequest = false;
  } else if (ch == ' ') {
    if (settings::settings.TrackCallKey) core::Race.TrackCallKeyRequest = true;
  } else if (ch == 0 && scan == 67) {
    core::Race.F9Pressed = true;
  } else if (ch == 0 && scan == 68) {
    core::Race.F10Pressed = true;
  } else if (ch == 0 && scan >= 59 && scan <= 66) {
    TrainingLaneKey(scan - 58);
  }
  return true;
}

}  // namespace race
