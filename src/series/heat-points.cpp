// The points of a heat: awarded by position, corrected by hand in a small form.
#include <algorithm>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "drivers/driver-file.h"
#include "drivers/globals.h"
#include "series/series-plan.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/message.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace series {

using settings::settings;

namespace {

// Width of a points field: two digits.
constexpr int kPointsWidth = 2;

// One row per lane: the lane, the name and the points field at column 33.
void DrawPointsForm(int lanes, const std::vector<std::string>& fields) {
  ui::OpenBox(20, 10, 60, lanes + 13, settings.ColourL.fg, settings.ColourL.bg,
              " " + ui::Text(ui::kTextPoints) + " ");
  for (int lane = 1; lane <= lanes; ++lane) {
    ui::WriteAt(2, lane, ui::Text(ui::kTextLane) + std::to_string(lane));
    ui::WriteAt(8, lane, ui::PadRight(drivers::LaneDriverRecords[lane].Name, 20, '.'));
    ui::WriteAt(33, lane, ui::PadRight(fields[lane], kPointsWidth));
  }
  ui::InverseOn();
  ui::WriteAt(1, lanes + 2, ui::CentreText(ui::Text(ui::kTextResultKeyHint), 38));
  ui::InverseOff();
}

}  // namespace

// With 4 lanes: first 7, second 4, third 2, fourth 1; a place below 1 or past the lanes gives 0.
// With 2 lanes: first 5, second 2.
int PointsForPosition(int p, int lanes) {
  if (p < 1) return 0;
  if (p == 1) return lanes + 3;
  if (p == 2) return lanes;
  return std::max(lanes - p + 1, 0);
}

void AwardPoints() {
  const int lanes = core::LanesInUse();
  for (int lane = 1; lane <= lanes; ++lane) {
    // A lane scores only with at least one lap and when not marked idle; any other lane gets 0.
    const bool scores = core::Lanes.LapCount[lane] > 0 && !core::Lanes.LaneIdle[lane];
    core::Lanes.LanePoints[lane] =
        scores ? PointsForPosition(core::Lanes.LanePosition[lane], lanes) : 0;
  }
}

void EditPoints() {
  const int lanes = core::LanesInUse();
  std::vector<std::string> fields(lanes + 1);
  for (int lane = 1; lane <= lanes; ++lane)
    fields[lane] = std::to_string(static_cast<int>(core::Lanes.LanePoints[lane]));
  const ui::WindowState window = ui::SaveWindowState();
  ui::PushScreen();
  DrawPointsForm(lanes, fields);
  // Esc is the only way out; PgUp steps back and Enter or PgDn forward, both wrapping. Each entry
  // is kept on leaving its field, so Esc keeps all entries made.
  for (int lane = 1;;) {
    const ui::InputResult r = ui::InputField(32, lane, kPointsWidth, ui::kFieldInteger, true, true,
                                             true, "", fields[lane], "");
    fields[lane] = r.text;
    if (r.exit_key == ui::kMkEsc) break;
    if (r.exit_key == ui::kMkPgUp) {
      lane = lane == 1 ? lanes : lane - 1;
    } else if (r.exit_key == ui::kMkEnter || r.exit_key == ui::kMkPgDn) {
      lane = lane == lanes ? 1 : lane + 1;
    }
  }
  for (int lane = 1; lane <= lanes; ++lane) {
    // Points are one byte in the data files.
    core::Lanes.LanePoints[lane] = std::clamp(ui::ParseInteger(fields[lane]), 0, 255);
    ui::TakeConvError();
  }
  ui::PopScreen();
  ui::RestoreWindowState(window);
  // The keys are cleared so the closing Esc does not act on the caller.
  ui::keys = ui::KeyFlags{};
}

}  // namespace series
