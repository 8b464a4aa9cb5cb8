// The track call: Space or the interface's C input stops the whole race, and after the
// release a three-second countdown gives the power back. The stopped time comes off the
// race clock and off every lane's lap in progress.
#pragma once

namespace race {

// The screen file the race screen waits in during the countdown.
constexpr const char* kTrackCallScreen = "Bchaos";

// One step, once per pass of the start countdown and of the race tick loop.
void TrackCallStep();

}  // namespace race
