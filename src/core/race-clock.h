// The race clock: the time of day in seconds and the whole-second tick every timed wait
// counts.
#pragma once

namespace core {

// Time of day in seconds with hundredths; changes no state.
double ReadClock();
// ClockNow := ReadClock; SecondTick when the whole second moved on since the last tick.
void TickClock();
// A race that crossed midnight: ClockNow below the start time belongs to the next day.
void CorrectClockForMidnight();
// The time of day for stamps taken during a race, on the same side of midnight as the
// race start; outside the race tick loop the plain reading.
double RaceTimeOfDay();

}  // namespace core
