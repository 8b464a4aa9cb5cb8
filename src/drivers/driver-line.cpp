/*
 * Builds the text lines of the driver list: a mark column, then the name and six fields padded to
 * fixed columns. Both driver lines and the heading go through Columns, so they line up. Mode 0
 * marks the lane a driver stands on. Any other mode marks an entry in the entry list and is cut to
 * the narrower box.
 */
#include <algorithm>
#include <string>

#include "drivers/driver-list.h"
#include "drivers/entry-list.h"
#include "drivers/globals.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace drivers {

using settings::settings;

static std::string Columns(const std::string& name, const std::string& f2, const std::string& f3,
                           const std::string& f4, const std::array<std::string, 4>& free) {
  // Each column is the field's width plus one blank, for example a name of 20 characters takes 21.
  // The seven columns add up to 75 characters.
  return ui::PadRight(name, 21) + ui::PadRight(f2, 4) + ui::PadRight(f3, 13) +
         ui::PadRight(f4, 13) + ui::PadRight(free[1], 8) + ui::PadRight(free[2], 8) +
         ui::PadRight(free[3], 8);
}

std::string DriverColumns(const DriverRecord& r) {
  return Columns(r.Name, r.Field2, r.Field3, r.Field4, r.Free);
}

std::string DriverTitleColumns() {
  return Columns(ui::Text(ui::kTextDriverName), ui::Text(ui::kTextDriverField2),
                 ui::Text(ui::kTextDriverField3), ui::Text(ui::kTextDriverField4),
                 DriverTable[0].Free);
}

// The last lane in use that has this driver; a blank record stands on no lane.
static std::string LaneMark(int number) {
  // A driver on no lane gets "-"; a later lane overwrites an earlier one, so the last lane wins.
  std::string mark = "-";
  // The clamp keeps the loop within the 8 lanes of LaneDriver, whatever LaneCount holds.
  const int lanes = std::clamp(settings.LaneCount, 0, kLanes);
  for (int lane = 1; lane <= lanes; ++lane)
    if (number > 0 && settings.LaneDriver[lane] == number) mark = std::to_string(lane);
  return mark;
}

std::string DriverLine(const DriverRecord& record, int mode) {
  std::string mark = mode == 0 ? LaneMark(record.Number) : InEventOrder(record.Number) ? "X" : "-";
  std::string line = mark + " " + DriverColumns(record);
  // The mark, a blank and 75 columns make 77; the line is cut to 77 in mode 0 and to 52 in mode 1.
  return line.substr(0, mode == 1 ? 52 : 77);
}

}  // namespace drivers
