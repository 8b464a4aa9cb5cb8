// The drivers item of the programme pages: the driver screen, then the menus drawn again.
#include "core/globals.h"
#include "core/race-state.h"
#include "drivers/driver-file.h"
#include "drivers/driver-screen.h"
#include "drivers/entry-list.h"
#include "drivers/globals.h"
#include "drivers/lane-assignment.h"
#include "menus/globals.h"
#include "menus/menu.h"
#include "menus/page-kit.h"
#include "programmes/programme-pages.h"
#include "ui/globals.h"

namespace programmes {

// After the driver screen the menu screen is rebuilt from scratch: frame, menu table, all value
// labels (the runs total depends on the entries), the level-2 box, the open series box and the
// matching driver list.
void SelectDrivers(int mode) {
  // The entry limit is chosen before the driver screen opens, with a separate limit for a series
  // in runs.
  drivers::EntryLimit = core::Race.SeriesRunsMode ? drivers::kEntryLimitRuns : drivers::kEntryLimit;
  drivers::DriverScreen(mode);
  drivers::LoadLaneDrivers(drivers::CurrentDriverFile());
  menus::PaintMainFrame();
  ui::menu.RepaintBox = true;
  menus::BuildMenuTable();
  PaintProgrammeLabels();
  const bool training = ui::menu.MenuChoice[1] == 2;
  menus::PaintMenu(training ? menus::kMenuTraining : menus::kMenuRaces, 2, 23);
  const bool series = !training && ui::menu.MenuChoice[2] >= 3;
  // When the series in runs is open (item 4 of the races menu), its level-3 box is drawn again
  // with the same arguments as PaintRunsBox.
  if (series && ui::menu.MenuChoice[2] == 4)
    menus::PaintMenu(menus::kMenuSeriesRuns, 3, 5, 5, 4, 6, 23, true);
  if (training) {
    drivers::LaneDriverBox(53, 9);
  } else if (series) {
    EventDriverList(32, 7);
  } else {
    drivers::LaneDriverBox(32, 9);
  }
  // Closes the level-3 item that opened the driver screen and asks for a full repaint of the box.
  menus::CloseItem(3);
  ui::menu.RepaintBox = true;
  ui::menu.MenuChanged = true;
}

}  // namespace programmes
