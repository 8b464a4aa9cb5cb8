#include "drivers/track-data.h"

namespace drivers {}  // namespace drivers
