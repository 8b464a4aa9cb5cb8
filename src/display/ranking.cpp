// The ranking strip: positions and finish marks of every lane, and the finish of the leader.
#include "core/globals.h"
#include "core/race-setup.h"
#include "display/globals.h"
#include "display/race-screen.h"
#include "drivers/driver-file.h"
#include "drivers/globals.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace display {

using core::Lanes;
using core::Race;
using settings::settings;

namespace {

bool SeriesProgramme() {
  return (Race.SeriesRaceMode || Race.SeriesRunsMode) && !Race.SingleLaneMode;
}

void RaceColours() {
  ui::SetColours(settings.ColourL.fg, RaceBackground(), false);
}

void NormalRanking(int lane) {
  ui::SetWindow(2, 2, 78, 24);
  SetLaneColours(lane, Display.Highlight[lane]);
  const int x = settings.LaneColumn[lane] - 1;
  if (!Race.TrainingMode) {
    WriteClipped(x, 7, ui::CentreText(ui::IntToText(Lanes.LanePosition[lane]), 6));
  }
  if (Lanes.LaneFinished[lane]) {
    WriteClipped(x, 8, ui::CentreText(ui::Text(ui::kTextFinishedMark), 6));
  } else if (Lanes.LaneIdle[lane]) {
    WriteClipped(x, 8, ui::CentreText(ui::Text(ui::kTextIdleMark), 6));
  }
  if (Lanes.LanePosition[lane] == 1 && Lanes.LaneFinished[lane]) {
    WriteClipped(x, 2, ui::PadRight("SPUR " + ui::IntToText(lane), 8));
    WriteClipped(x, 3, ui::PadRight(drivers::LaneShortNames[lane], 8));
    RaceColours();
    WriteFinishText();
  }
}

void LargeRanking(int lane) {
  const settings::PanelRect& r = settings.PanelWindow[lane];
  if (r.x1 == 0) return;
  ui::SetWindow(r.x1, r.y1, r.x2, r.y2);
  SetLaneColours(lane, Display.Highlight[lane]);
  const bool fiveOrSix = core::LanesInUse() == 5 || core::LanesInUse() == 6;
  WriteClipped(1, 1, ui::PadRight(ui::Text(ui::kTextLaneName1 + lane - 1), 7));
  WriteClipped(1, 2, ui::PadRight(drivers::LaneShortNames[lane], 7));
  WriteClipped(1, 3, std::string(7, ' '));
  if (!fiveOrSix) WriteClipped(1, 4, std::string(7, ' '));
  if (SeriesProgramme()) {
    const int total = Lanes.LapCount[lane] + static_cast<int>(Lanes.CarriedLaps[lane]);
    WriteClipped(1, fiveOrSix ? 1 : 4, ui::PadRight("R: " + ui::IntToText(total), 7));
  }
  if (!Race.TrainingMode) {
    WriteClipped(1, 3, ui::PadRight("POS: " + ui::IntToText(Lanes.LanePosition[lane]), 7));
  }
  if (Lanes.LaneFinished[lane])
    WriteClipped(1, 1, ui::PadRight(ui::Text(ui::kTextFinishedMark), 7));
}

}  // namespace

// A lane whose highlight changed with the new order gets its panel drawn again, so that
// only the leader stands inverse; so does a lane that finished in this tick, whose passes
// are ignored from now on and would never show its finish mark otherwise.
void UpdateRanking(bool large) {
  const ui::WindowState window = ui::SaveWindowState();
  for (int lane = 1; lane <= core::kMaxLanes; ++lane) {
    if (!LaneShown(lane)) continue;
    const bool was = Display.Highlight[lane];
    const bool justFinished = Lanes.LaneFinished[lane] && Lanes.FinishDisplayCount[lane] == 1;
    if (LaneHighlighted(lane) != was || justFinished) DrawLanePanel(lane);
    if (Lanes.LapCount[lane] < 1) continue;
    if (large) {
      LargeRanking(lane);
    } else {
      NormalRanking(lane);
    }
  }
  RaceColours();
  ui::RestoreWindowState(window);
}

}  // namespace display
