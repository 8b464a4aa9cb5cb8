/*
 * Turns the platform time of day into seconds since midnight, including hundredths, and keeps
 * ClockNow and the whole-second tick. A race reading below RaceStartClock is moved one day on, so
 * counting continues across midnight.
 */
#include "core/race-clock.h"

#include <cmath>

#include "core/globals.h"
#include "core/race-state.h"
#include "platform/console.h"

namespace core {

double ReadClock() {
  platform::ClockTime t = platform::TimeOfDay();
  return t.hours * 3600.0 + t.minutes * 60.0 + t.seconds + t.hundredths / 100.0;
}

void TickClock() {
  Clock.ClockNow = ReadClock();
  // Compares whole seconds only. A move from 12.99 to 13.01 ticks, but a move from 13.01 to 13.98
  // does not.
  Clock.SecondTick = std::trunc(Clock.ClockNow) != std::trunc(Clock.LastSecondTime);
  if (Clock.SecondTick) Clock.LastSecondTime = Clock.ClockNow;
}

void CorrectClockForMidnight() {
  if (Clock.ClockNow < Race.RaceStartClock) Clock.ClockNow += kSecondsPerDay;
}

double RaceTimeOfDay() {
  double now = ReadClock();
  if (Race.RaceLoopActive && now < Race.RaceStartClock) now += kSecondsPerDay;
  return now;
}

}  // namespace core
