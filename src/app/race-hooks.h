// The wiring of the race engine's hooks to the subsystems above it, done once at start-up.
#pragma once

namespace app {

// The race screen: lane panels, ranking strip and lap-time texts.
void InstallScreenHooks();
// The driver file: the lane's driver's best and the per-format records.
void InstallDriverHooks();

// The live page: the race loop publishes its state after every loop pass, and list 1 of a
// race that counts goes to its results page.
void InstallWebHook();

}  // namespace app
