// The names of the drivers on the lanes as the race screen shows them. Loading the lane
// drivers fills them; a lane without a driver has a blank name.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "drivers/track-data.h"

namespace drivers {

// The driver's name (up to 20 characters) and its first six characters.
extern std::array<std::string, kTrackLanes + 1> LaneDriverNames;
extern std::array<std::string, kTrackLanes + 1> LaneShortNames;

// Sets both names of a lane (1-8); others are ignored.
void SetLaneDriverName(int lane, std::string_view name);

}  // namespace drivers
