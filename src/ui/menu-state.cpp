#include "ui/menu-state.h"

namespace ui {}  // namespace ui
