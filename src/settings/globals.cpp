#include "settings/globals.h"

namespace settings {

Settings settings;
FirstStartHooks firstStartHooks;

void ResetGlobals() {
  settings = Settings{};
  firstStartHooks = FirstStartHooks{};
}

}  // namespace settings
