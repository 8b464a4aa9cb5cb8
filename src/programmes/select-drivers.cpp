// The drivers item of the programme pages: the driver screen, then the menus drawn again.
#include "drivers/driver-file.h"
#include "drivers/driver-screen.h"
#include "drivers/lane-assignment.h"
#include "programmes/menu.h"
#include "programmes/page-kit.h"
#include "programmes/programme-pages.h"
#include "ui/globals.h"

namespace programmes {

void SelectDrivers(int mode) {
  drivers::DriverScreen(mode);
  drivers::LoadLaneDrivers(drivers::CurrentDriverFile());
  PaintMainFrame();
  ui::menu.RepaintBox = true;
  BuildMenuTable();
  PaintProgrammeLabels();
  const bool training = ui::menu.MenuChoice[1] == 2;
  PaintMenu(training ? kMenuTraining : kMenuRaces, 2, 23);
  const bool series = !training && ui::menu.MenuChoice[2] >= 3;
  if (series && ui::menu.MenuChoice[2] == 4) PaintMenu(kMenuSeriesRuns, 3, 5, 5, 4, 6, 23, true);
  if (training) {
    drivers::LaneDriverBox(53, 9);
  } else if (series) {
    EventDriverList(32, 7);
  } else {
    drivers::LaneDriverBox(32, 9);
  }
  CloseItem(3);
  ui::menu.RepaintBox = true;
  ui::menu.MenuChanged = true;
}

}  // namespace programmes
