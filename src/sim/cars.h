// The cars of the simulated interface: one per lane, driving while it may.
#pragma once

#include <cstdint>

#include "sim/sim.h"

namespace sim {

// Puts every car on the grid, a short way before the line, with its own pace and its own
// stream of random lap times drawn from the seed.
void ResetCars(const Options& options);
// Whether the car may drive from `now` on (device ms): it needs lane power and no red start
// light. A car that stops keeps its place on the lap; one that starts reacts first.
void SetCarGo(int lane, bool go, int64_t now);
// Device ms of the car's next pass over the line; -1 while it stands.
int64_t NextCarPass(int lane);
// Called at the time NextCarPass gave: the next lap begins there.
void CarPassed(int lane);

}  // namespace sim
