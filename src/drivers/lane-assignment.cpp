/*
 * Keeps the lanes in settings.LaneDriver, one driver number per lane from 1 to kLanes and 0 for
 * none. AssignLane asks for a lane for the current driver and swaps him with its occupant. It then
 * clears the lanes whose driver has left the table and saves the settings. LaneDriverBox loads the
 * lane drivers of the current driver file and lists them under the track line.
 */
#include "drivers/lane-assignment.h"
#include "ui/text-ids.h"

#include <algorithm>
#include <string>

#include "drivers/driver-file.h"
#include "drivers/driver-list.h"
#include "drivers/globals.h"
#include "drivers/screen-parts.h"
#include "drivers/track-data.h"
#include "drivers/track-text.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/input.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/texts.h"

namespace drivers {

using settings::settings;

static int LanesInUse() {
  // The settings value may lie outside the range, so clamping keeps the number box and the lane
  // loops within 1 to kLanes.
  return std::clamp(settings.LaneCount, 1, kLanes);
}

// The last lane that has the driver, or 0.
static int LaneOf(int number) {
  int lane = 0;
  for (int l = 1; l <= kLanes; ++l)
    if (settings.LaneDriver[l] == number) lane = l;
  return lane;
}

void AssignLane() {
  if (DriverCount == 0) return;
  const DriverRecord& driver = DriverTable[CurrentDriver];
  const int number = driver.Number;
  const std::string label = "  " + driver.Name + ui::Text(ui::kTextNewLanePosition);
  const int lane = ui::NumberBox(LaneOf(number), ui::Text(ui::kTextAssignLane), label, 25, 23, 2, 1,
                                 LanesInUse());
  if (ui::EndedWithEsc()) return;  // Esc moves nobody
  // Every lane that held this driver gets the displaced one: with A on 2 and B on 5, choosing lane
  // 5 for A puts B on 2 and A on 5. When A had no lane, B loses his.
  const int displaced = settings.LaneDriver[lane];
  for (int l = 1; l <= kLanes; ++l)
    if (settings.LaneDriver[l] == number) settings.LaneDriver[l] = displaced;
  settings.LaneDriver[lane] = number;
  ListColours();
  CheckLaneDrivers();
  settings::SaveSettings();
}

void CheckLaneDrivers() {
  for (int lane = 1; lane <= LanesInUse(); ++lane) {
    bool found = false;
    for (int k = 1; k <= DriverCount; ++k)
      if (DriverTable[k].Number == settings.LaneDriver[lane]) found = true;
    if (!found) settings.LaneDriver[lane] = 0;
  }
}

void TakeOffLanes(int number) {
  bool changed = false;
  for (int l = 1; l <= kLanes; ++l) {
    if (number <= 0 || settings.LaneDriver[l] != number) continue;
    settings.LaneDriver[l] = 0;
    changed = true;
  }
  if (changed) settings::SaveSettings();
}

void LaneDriverBox(int x, int y) {
  LoadLaneDrivers(CurrentDriverFile());
  const int lanes = LanesInUse();
  ui::OpenBox(x, y, x + 26, y + lanes + 4, PageFg(), PageBg(),
              " " + ui::Text(ui::kTextDrivers) + " ");
  ui::InverseOn();
  ui::WriteAt(1, 1, ("NR:" + TrackLine(TrackData)).substr(0, 24));
  ui::InverseOff();
  for (int lane = 1; lane <= lanes; ++lane)
    ui::WriteAt(1, lane + 2, ("  " + DriverLine(LaneDriverRecords[lane], 0)).substr(0, 24));
}

}  // namespace drivers
