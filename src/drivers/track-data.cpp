#include "drivers/track-data.h"

namespace drivers {

TrackEntry TrackData;
int TrackCount = 0;

}  // namespace drivers
