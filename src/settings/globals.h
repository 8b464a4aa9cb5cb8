// The settings' global record: ZOK.INI as the program holds it.
// ResetGlobals() puts every one back to its value at program start; the tests start from it.
#pragma once

#include "settings/settings.h"

namespace settings {

extern Settings settings;
extern FirstStartHooks firstStartHooks;

void ResetGlobals();

}  // namespace settings
