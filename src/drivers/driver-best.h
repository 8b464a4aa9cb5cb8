// What the race engine asks of the driver file: the personal best of each lane's driver.
#pragma once

namespace drivers {

// Free field 3 of the lane's driver record as a lap time; 99.0 when it is empty, is not a
// number or is not above 0.
double LaneDriverBest(int lane);

}  // namespace drivers
