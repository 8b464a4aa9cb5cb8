/*
 * Fills both name tables of a lane together, cutting the name to 20 and 6 characters; index 0 is
 * never set here.
 */
#include "drivers/lane-names.h"

namespace drivers {

std::array<std::string, kTrackLanes + 1> LaneDriverNames{};
std::array<std::string, kTrackLanes + 1> LaneShortNames{};

void SetLaneDriverName(int lane, std::string_view name) {
  if (lane < 1 || lane > kTrackLanes) return;
  LaneDriverNames[lane] = std::string(name.substr(0, 20));
  LaneShortNames[lane] = std::string(name.substr(0, 6));
}

}  // namespace drivers
