#include "drivers/track-data.h"

namespace drivers {

TrackEntry TrackData;

}  // namespace drivers
