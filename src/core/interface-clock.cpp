#include "core/interface-clock.h"

#include <cstdlib>

#include "core/globals.h"
#include "core/milliseconds.h"
#include "core/race-clock.h"
#include "core/race-hooks.h"
#include "core/race-state.h"
#include "ui/message.h"
#include "ui/texts.h"

namespace core {

namespace {

int64_t ElapsedMs() {
  return Ms(RaceTimeOfDay() - Race.AnchorClock);
}

// Signed distance of a stamp from the clock expected after elapsed ms, modulo 2^32: a stamp
// just past the wrap is a little ahead, not 49 days behind.
int64_t Distance(uint32_t stamp, int64_t elapsed) {
  uint32_t expected = Race.AnchorStamp + static_cast<uint32_t>(elapsed);
  return static_cast<int32_t>(stamp - expected);
}

bool InStep(int64_t distance) {
  return distance >= -kStampStepMs && distance <= kStampStepMs;
}

void Reanchor(uint32_t stamp, int64_t lineMs) {
  Race.AnchorStamp = stamp;
  Race.AnchorLineMs = lineMs;
  Race.AnchorClock = RaceTimeOfDay();
}

void DropHeld(int lane) {
  Lanes.HeldPass[lane] = false;
  ui::StatusNote(ui::Text(kNoteStampDropped));
}

// An interface that lost power counts again from 0, so its clock is behind and no larger
// than the time since the last stamp in step. Any other jump is the time of day's (a clock
// set on the PC): the interface clock stays the measure of the laps. One reply behind may be
// one damaged on the line: the clock is asked again, and the restart taken only when that
// reply agrees. False while the second reply is awaited.
bool TakeClockReply(uint32_t clock) {
  int64_t elapsed = ElapsedMs();
  int64_t distance = Distance(clock, elapsed);
  if (InStep(distance) || distance > 0 || clock > elapsed + kStampStepMs) {
    Race.RestartSeen = false;
    Reanchor(clock, Race.AnchorLineMs + elapsed + distance);
    return true;
  }
  const int64_t between = Ms(RaceTimeOfDay() - Race.RestartClock);
  const int64_t advanced = static_cast<int32_t>(clock - Race.RestartStamp);
  if (Race.RestartSeen && advanced > 0 && std::abs(advanced - between) <= kRestartAgreeMs) {
    Race.RestartSeen = false;
    Reanchor(clock, Race.AnchorLineMs + elapsed);
    ui::StatusNote(ui::Text(kNoteClockRestarted));
    return true;
  }
  Race.RestartSeen = true;
  Race.RestartStamp = clock;
  Race.RestartClock = RaceTimeOfDay();
  Race.ClockCheckSent = RaceTimeOfDay();
  raceHooks.RequestClock();
  return false;
}

// After the clock reply a held pass in step with the clock goes through this tick; a newer
// pass of the lane already waiting means the held one was out of turn.
void ReleaseHeldPasses() {
  for (int lane = 1; lane <= kMaxLanes; ++lane) {
    if (!Lanes.HeldPass[lane]) continue;
    uint32_t stamp = Lanes.HeldStamp[lane];
    if (Race.PassPending[lane] || !InStep(Distance(stamp, ElapsedMs()))) {
      DropHeld(lane);
      continue;
    }
    Lanes.HeldPass[lane] = false;
    Race.Stamp[lane] = stamp;
    Race.PassPending[lane] = true;
  }
}

void DropAllHeld() {
  for (int lane = 1; lane <= kMaxLanes; ++lane)
    if (Lanes.HeldPass[lane]) DropHeld(lane);
}

void Hold(int lane, uint32_t stamp) {
  if (Lanes.HeldPass[lane]) DropHeld(lane);
  Lanes.HeldPass[lane] = true;
  Lanes.HeldStamp[lane] = stamp;
  if (Race.ClockCheckPending) return;
  Race.ClockCheckPending = true;
  Race.ClockCheckSent = RaceTimeOfDay();
  raceHooks.RequestClock();
}

// Without the clock (outside the tick loop) a stamp is placed next to the last one placed, the
// nearest modulo 2^32, so that every lane stays on one line.
int64_t NextToLastStamp(uint32_t stamp) {
  int64_t line = stamp;
  if (Race.StampPlaced) line = Race.AnchorLineMs + static_cast<int32_t>(stamp - Race.AnchorStamp);
  Race.StampPlaced = true;
  Race.AnchorStamp = stamp;
  Race.AnchorLineMs = line;
  return line;
}

}  // namespace

void AnchorInterfaceClock(uint32_t stamp, double timeOfDay) {
  Race.ClockAnchored = Race.StampPlaced = true;
  Race.AnchorStamp = stamp;
  Race.AnchorLineMs = stamp;
  Race.AnchorClock = timeOfDay;
  Race.ClockCheckPending = false;
}

void FollowInterfaceClock() {
  if (!Race.RaceLoopActive) {
    Race.ClockAnchored = Race.ClockCheckPending = false;
    for (bool& held : Lanes.HeldPass) held = false;
    return;
  }
  if (!Race.ClockAnchored) {
    AnchorInterfaceClock(Race.Stamp[0], Race.RaceStartClock);
    return;
  }
  if (Race.ClockReply) {
    if (!TakeClockReply(Race.Stamp[0])) {
      Race.ClockCheckPending = true;  // the held passes wait for the second reply
      return;
    }
    Race.ClockCheckPending = false;
    ReleaseHeldPasses();
  } else if (Race.ClockCheckPending && Ms(RaceTimeOfDay() - Race.ClockCheckSent) > kClockCheckMs) {
    Race.ClockCheckPending = false;
    DropAllHeld();
  }
}

bool PlaceStamp(int lane, uint32_t stamp, int64_t& lineMs) {
  if (!Race.ClockAnchored) {
    lineMs = NextToLastStamp(stamp);
    return true;
  }
  int64_t elapsed = ElapsedMs();
  int64_t distance = Distance(stamp, elapsed);
  if (!InStep(distance)) {
    Hold(lane, stamp);
    return false;
  }
  lineMs = Race.AnchorLineMs + elapsed + distance;
  // Stamps reach the PC after they were taken, so the expected clock follows the ones ahead
  // of it: an interface clock a little faster than the PC's stays in step.
  if (distance > 0) Reanchor(stamp, lineMs);
  if (Lanes.HeldPass[lane]) DropHeld(lane);
  return true;
}

}  // namespace core
