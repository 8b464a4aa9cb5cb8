#include "drivers/driver-best.h"

#include "drivers/driver-file.h"
#include "drivers/globals.h"
#include "ui/numtext.h"

namespace drivers {

constexpr double kNoBest = 99.0;

// A best of 0 or below could never be beaten, so such a field counts as none.
double LaneDriverBest(int lane) {
  if (lane < 1 || lane > kLanes) return kNoBest;
  const std::string& field = LaneDriverRecords[lane].Free[3];
  if (ui::StripSpaces(field).empty()) return kNoBest;
  const double best = ui::ParseReal(field);
  if (ui::TakeConvError() != ui::kConvOk || best <= 0) return kNoBest;
  return best;
}

}  // namespace drivers
