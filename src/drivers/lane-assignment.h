// Drivers on lanes: the assignment on the driver screen (mode 0) and the list of lanes and
// drivers on the race programme pages. The assignment lives in LaneDriver of the settings.
#pragma once

namespace drivers {

// Asks for the lane of the current driver; a lane that has a driver swaps the two. The
// driver screen moves its cursor on afterwards.
void AssignLane();
// Lanes whose driver is no longer in the driver table become empty.
void CheckLaneDrivers();
// A deleted driver leaves every lane at once, so that the next new driver, who may get his
// number, does not appear on it.
void TakeOffLanes(int number);
// The box of lanes and drivers at (x, y), from the current driver file.
void LaneDriverBox(int x, int y);

}  // namespace drivers
