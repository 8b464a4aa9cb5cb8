// The part-lap form: after a heat ended on time the race director enters what each car had
// driven of its last lap; the qualifying takes a driver's distance the same way.
#pragma once

#include <string>

namespace series {

enum PartLapVariant {
  kPartLapLaps = 0,        // the lap count, corrected as a whole number
  kPartLapHundredths = 1,  // hundredths of a lap after the lap count
  kPartLapDistance = 2,    // the distance as a number with decimals
};

// Edits LaneDistance of one lane (lane > 0) or of every lane 1..lanes that has a driver, until
// Esc. Lanes without a driver get no field and keep their distance.
void PartLapEntry(int variant, int lane, int lanes);

// The text a lane's field starts with.
std::string PartLapStartText(int variant, int lane);

}  // namespace series
