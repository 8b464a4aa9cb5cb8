/*
 * Defines the settings record, the first-start hooks and the new-file flag, which ResetGlobals
 * returns to their defaults.
 */
#include "settings/globals.h"

namespace settings {

Settings settings;
FirstStartHooks firstStartHooks;
bool SettingsFileNew = false;

void ResetGlobals() {
  settings = Settings{};
  firstStartHooks = FirstStartHooks{};
  SettingsFileNew = false;
}

}  // namespace settings
