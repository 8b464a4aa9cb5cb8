// The end of a race: gaps to the winner, the gaps under the panels, and the average speeds.
#include "core/globals.h"
#include "core/race-setup.h"
#include "display/globals.h"
#include "display/race-screen.h"
#include "drivers/globals.h"
#include "drivers/track-data.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace display {

using core::Lanes;
using core::Race;
using drivers::TrackData;
using settings::settings;

namespace {

int Winner() {
  for (int lane = 1; lane <= core::LanesInUse(); ++lane) {
    if (Lanes.LanePosition[lane] == 1) return lane;
  }
  return 0;
}

std::string GapText(int lane) {
  if (Lanes.LapsBehind[lane] > 0) return ui::IntToText(Lanes.LapsBehind[lane]) + "Rnd";
  return "+" + ui::RealToText(Lanes.GapToLeader[lane], 6, settings.LapTimeDecimals) + "s";
}

// Seven or eight lanes stand eight columns apart: a gap gives up its padding, then decimals,
// so that a blank stays between the cells.
constexpr int kGapCell = 8;

int GapWidth() {
  return core::LanesInUse() >= 7 ? kGapCell - 1 : kGapCell;
}

std::string Cell(const std::string& text) {
  return ui::PadRight(text.substr(0, static_cast<size_t>(GapWidth())), kGapCell);
}

std::string GapCell(int lane) {
  std::string text = GapText(lane);
  if (Lanes.LapsBehind[lane] > 0) return Cell(text);
  for (int dec = settings.LapTimeDecimals; static_cast<int>(text.size()) > GapWidth() && dec >= 0;
       --dec) {
    text = "+" + ui::RealToText(Lanes.GapToLeader[lane], 0, dec) + "s";
  }
  return Cell(text);
}

void RaceColours() {
  ui::SetColours(settings.ColourL.fg, RaceBackground(), false);
}

void LargeFinal(int lane) {
  const settings::PanelRect& r = settings.PanelWindow[lane];
  if (r.x1 == 0) return;
  ui::SetWindow(r.x1, r.y1, r.x2, r.y2);
  SetLaneColours(lane, Display.Highlight[lane]);
  std::string number = ui::IntToText(Lanes.BestLapNumber[lane]);
  if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
  const std::string best =
      ui::RealToText(Lanes.BestLapTime[lane], 0, settings.LapTimeDecimals) + "/" + number;
  auto endingAt = [](int column, int row, const std::string& text) {
    WriteClipped(column + 1 - static_cast<int>(text.size()), row, text);
  };
  endingAt(35, 1, best);
  endingAt(38, 2, ui::FormatRaceTime(Lanes.LaneRaceTime[lane], 2));
  if (Lanes.LanePosition[lane] > 1) endingAt(38, 3, GapText(lane));
  if (core::LanesInUse() < 5 && TrackData.LaneLength[1] > 0) {
    endingAt(38, 4, ui::RealToText(Lanes.LaneSpeed[lane], 0, 2) + " km/h");
  }
}

void NormalFinal(int lane) {
  ui::SetWindow(2, 2, 78, 24);
  SetLaneColours(lane, Display.Highlight[lane]);
  const int x = settings.LaneColumn[lane];
  WriteClipped(x, 18, ui::PadRight(ui::RealToText(Lanes.LaneSpeed[lane], 3, 2), 7));
  if (TrackData.ModelScale > 0) {
    WriteClipped(x, 19, ui::PadRight(ui::RealToText(Lanes.LaneScaleSpeed[lane], 3, 0), 7));
  }
}

}  // namespace

void ShowResults() {
  const int winner = Winner();
  const int lanes = core::LanesInUse();
  int most = 0;
  for (int lane = 1; lane <= lanes; ++lane) most = std::max<int>(most, Lanes.LapCount[lane]);
  for (int lane = 1; lane <= lanes; ++lane) {
    Lanes.LapsBehind[lane] = 0;
    Lanes.GapToLeader[lane] = 0;
    if (lane == winner) continue;
    Lanes.LapsBehind[lane] = static_cast<int16_t>(most - Lanes.LapCount[lane]);
    if (Lanes.LapsBehind[lane] == 0 && winner > 0) {
      Lanes.GapToLeader[lane] = Lanes.LaneRaceTime[lane] - Lanes.LaneRaceTime[winner];
    }
  }
}

void ShowLapSummary() {
  if (Race.LargePanels) return;
  const int winner = Winner();
  ui::SetWindow(2, 2, 78, 24);
  RaceColours();
  WriteClipped(1, 8, ui::PadLeft(ui::Text(ui::kTextGapToWinner), kLabelWidth));
  for (int lane = 1; lane <= core::kMaxLanes; ++lane) {
    if (!LaneShown(lane) || Lanes.LapCount[lane] < 1) continue;
    const int x = settings.LaneColumn[lane] - 1;
    SetLaneColours(lane, lane == winner);
    WriteClipped(x, 8, lane == winner ? Cell(ui::Text(ui::kTextWinnerMark)) : GapCell(lane));
  }
  RaceColours();
}

// The average speed of the race replaces the speed of the last lap.
void ShowFinalDisplay() {
  const bool lengths = TrackData.LaneLength[1] > 0;
  // The large panels show the gaps now, before the run's own result summary reckons them.
  if (Race.LargePanels) ShowResults();
  for (int lane = 1; lane <= core::kMaxLanes; ++lane) {
    if (!LaneShown(lane) || Lanes.LapCount[lane] < 1) continue;
    if (lengths) {
      Lanes.LaneMetres[lane] = Lanes.LapCount[lane] * TrackData.LaneLength[lane];
      // A race time of 0 (a lap store without a start) leaves the last lap's speed.
      if (Lanes.LaneRaceTime[lane] > 0) {
        Lanes.LaneSpeed[lane] = Lanes.LaneMetres[lane] / Lanes.LaneRaceTime[lane] * 3.6;
        // The lists' scale speed is the race average too, as on the screen.
        if (TrackData.ModelScale > 0) {
          Lanes.LaneScaleSpeed[lane] = Lanes.LaneSpeed[lane] * TrackData.ModelScale;
        }
      }
    }
    if (Race.LargePanels) {
      LargeFinal(lane);
    } else if (!Race.CompactPanels && lengths) {
      NormalFinal(lane);
    }
  }
  ui::SetWindow(2, 2, 78, 24);
  RaceColours();
}

}  // namespace display
