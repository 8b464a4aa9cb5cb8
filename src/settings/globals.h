// The settings' global record: ZOK.INI as the program holds it.
// ResetGlobals() puts every one back to its value at program start; the tests start from it.
#pragma once

#include "settings/settings.h"

namespace settings {

extern Settings settings;
extern FirstStartHooks firstStartHooks;
// PrepareDataFolder made ZOK.INI in this run: the interface found tells the lanes.
extern bool SettingsFileNew;

void ResetGlobals();

}  // namespace settings
