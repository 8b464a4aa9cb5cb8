/*
 * Brings every folder's global state back to its start values between tests, then wires the hooks
 * again.
 */
#include "app/reset-state.h"

#include "app/globals.h"
#include "app/wiring.h"
#include "core/globals.h"
#include "display/globals.h"
#include "drivers/globals.h"
#include "menus/globals.h"
#include "programmes/globals.h"
#include "race/globals.h"
#include "results/globals.h"
#include "series/globals.h"
#include "settings/globals.h"
#include "ui/globals.h"

namespace app {

void ResetState() {
  ui::ResetGlobals();
  settings::ResetGlobals();
  drivers::ResetGlobals();
  core::ResetGlobals();
  display::ResetGlobals();
  race::ResetGlobals();
  menus::ResetGlobals();
  results::ResetGlobals();
  series::ResetGlobals();
  programmes::ResetGlobals();
  ResetGlobals();
  // Must follow the resets: core::ResetGlobals puts raceHooks back to its defaults, which would
  // undo any earlier wiring.
  WireModules();
}

}  // namespace app
