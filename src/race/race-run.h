// The race run: one race, heat or training run from the start to the post-race screen,
// and the one-second dry run that settles the link at start-up.
#pragma once

namespace race {

// How long the race start waits for the interface's clock ("H") before it gives up.
constexpr int kClockReplyWaitMs = 3000;

// withStart plays the start sequence; dryRun lasts one second of race time and skips the
// panels, the end tone and everything after the tick loop.
void RunRace(bool withStart, bool dryRun);

// The tick loop; the race start is taken from the interface clock. False when the
// interface did not answer the clock request: the run is then marked aborted.
bool RaceTickLoop(bool dryRun);
// The race clock of one tick.
void TimingStep(bool dryRun);

// Message 202 until a key or PostRaceWait seconds; at once after an abort or Esc.
void PostRaceWait();

}  // namespace race
