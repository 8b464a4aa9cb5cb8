// How a track is shown and printed: its line, the column heading, and the track box of
// the driver screen.
#pragma once

#include <string>

#include "drivers/track-data.h"

namespace drivers {

std::string TrackLine(const TrackEntry& entry);
std::string TrackHeading();
// The current track in a box at the top of the screen; message 21 when there is none.
void TrackBox();

}  // namespace drivers
