// What every loop of the race run shares: the port of the interface, one parser step that
// tells whether it took a byte, the race keys, and the wait of a pass that found nothing.
#pragma once

namespace race {

// A loop pass that found neither a key nor a byte waits until its next timed step (DueIn),
// and this long at most: a step that forgot to say when it is due is late by this.
constexpr int kLoopMaxIdleMs = 1000;

int LinkPort();
// The bytes of at most one reply; true when it took a byte from the interface.
bool PollLink(bool acceptLaps);
// A timed step of the loop (a figure that changes, a tone that ends, a time-out) falls due
// in `seconds` on the time of day: the wait after this pass ends then. Each pass says it
// anew; the wait forgets it.
void DueIn(double seconds);
// The time of day counts hundredths: a step that waits for "more than" a time (or "below" a
// remaining time) is due one step after it.
constexpr double kClockStep = 0.01;
// Due when `value` (seconds, growing with the time of day) reaches its next multiple of
// `step`: the next change of a clock that shows whole seconds, tenths...
void DueAtNextStep(double value, double step);
// Waits through the platform unless the pass found something, until a key or a byte comes
// or the pass's next timed step falls due; presents the screen either way.
void IdleUnlessBusy(bool busy);
// The time of day as the running race and track call count it: after midnight a reading
// below the race start (or the start of the track call) belongs to the next day.
double RaceNow();
// The first moment of the run RaceNow measures from (the countdown or the race start);
// 0 outside a run.
void SetRunStart(double timeOfDay);

// Once per pass of the tick loop (raceStart at its first): a lost interface device is said
// on the race screen at once and taken again when it is back; the race goes on meanwhile.
void WatchLink(bool raceStart);

// The race keys, once per pass of the countdown and the tick loop; true when a key was read.
bool RaceKeys();

}  // namespace race
