#include "race/globals.h"

namespace race {

double CountdownStopTime = 0;
RecordHooks recordHooks = DefaultRecordHooks();
MenuPower menuPower;

void ResetGlobals() {
  CountdownStopTime = 0;
  recordHooks = DefaultRecordHooks();
  menuPower = MenuPower{};
}

}  // namespace race
