#include "settings/globals.h"

namespace settings {

Settings settings;

void ResetGlobals() {
  settings = Settings{};
}

}  // namespace settings
