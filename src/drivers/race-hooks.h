// What the race engine asks of the driver file: the personal best of each lane's driver.
#pragma once

namespace drivers {

// Free field 3 of the lane's driver record as a lap time; 99.0 when it is empty, is not a
// number or is not above 0.
double LaneDriverBest(int lane);

// DriverFieldMode 2 outside the series: each lane's result goes into its driver's record
// for the programme's format when it beats it, in memory and in the driver file.
void StoreFormatRecords();

// Fills the race engine's driver-file hooks; called once at start-up.
void InstallRaceHooks();

}  // namespace drivers
