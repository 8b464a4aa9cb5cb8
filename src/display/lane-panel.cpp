// The lane panel of the normal and compact styles: lap count, the last six lap times, record
// mark, best lap, and below it speeds and race time (or the series' bar chart).
#include "core/globals.h"
#include "core/race-setup.h"
#include "display/globals.h"
#include "display/race-screen.h"
#include "drivers/globals.h"
#include "drivers/track-data.h"
#include "platform/console.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/message-codes.h"
#include "ui/message.h"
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

// Returns the record at the lane's write position, or a default record when the position lies
// outside the stored vector, so callers can read Flags and LapTime without their own bounds check.
const core::LapRecord& StoredLap(int lane) {
  static const core::LapRecord kNone{};
  const auto& records = core::Laps.Records[lane];
  const int pos = core::Laps.WritePos[lane];
  if (pos < 0 || pos >= static_cast<int>(records.size())) return kNone;
  return records[pos];
}

std::string LapTimeText(double seconds) {
  return ui::RealToText(seconds, 6, settings.LapTimeDecimals);
}

bool SeriesProgramme() {
  return Race.SeriesRaceMode || Race.SeriesRunsMode;
}

// Best lap and its number stay blank until the lane has a lap that can count.
bool BestLapShown(int lane) {
  return Lanes.LapCount[lane] > 0 && Lanes.BestLapTime[lane] != core::kNoBestLap &&
         !(StoredLap(lane).Flags & core::kLapCarriedFirst);
}

void PanelWindow(int lane, int lastRow) {
  const int x = settings.LaneColumn[lane];
  // The panel is eight columns wide from the lane's column and starts at row 5; compact panels end
  // at row 10, the others at row 21.
  ui::SetWindow(x, 5, x + 7, lastRow);
}

// Eight columns: from an hour on the tenths give way.
std::string RaceTimeText(double seconds) {
  std::string text = ui::FormatRaceTime(seconds, 1);
  if (text.size() > 7) text = ui::FormatRaceTime(seconds, 0);
  // A text of up to seven characters gets a leading blank to fill the eight columns; a longer one
  // is kept as it is.
  return text.size() > 7 ? text : " " + text;
}

void DrawBelowPanel(int lane) {
  if (SeriesProgramme()) return;  // the series shows its bar chart there
  // Speeds need a length for lane 1 and at least one lap; the scale speed also needs a model scale
  // above 0.
  if (TrackData.LaneLength[1] > 0 && Lanes.LapCount[lane] > 0) {
    WriteClipped(1, 15, " " + ui::RealToText(Lanes.LaneSpeed[lane], 4, 2));
    if (TrackData.ModelScale > 0) {
      WriteClipped(1, 16, " " + ui::RealToText(Lanes.LaneScaleSpeed[lane], 4, 0));
    }
  }
  WriteClipped(1, 17, RaceTimeText(Lanes.LaneRaceTime[lane]));
}

void DrawLapLines(int lane) {
  // Rows 6 to 11 hold slots 1 to 6, so the newest lap time stands on top.
  for (int slot = 1; slot <= kLapTextSlots; ++slot) {
    WriteClipped(1, 5 + slot, Display.LapTimeText[lane][slot]);
  }
  const bool record = Race.RecordLane == lane && TrackData.LaneLength[1] > 0;
  WriteClipped(1, 12, record ? "Rekord" : "      ");
  if (BestLapShown(lane)) {
    WriteClipped(1, 13, LapTimeText(Lanes.BestLapTime[lane]));
    WriteClipped(1, 14, ui::CentreText(ui::IntToText(Lanes.BestLapNumber[lane]), 6));
  } else {
    WriteClipped(1, 13, "      ");
    WriteClipped(1, 14, "      ");
  }
}

// Compact style: the newest lap time in large figures in a band below the panels, two
// lanes side by side.
void DrawCompactLapTime(int lane) {
  // Two lanes share each band row: odd lanes start at column 2 and even lanes at 41, and each lane
  // pair is three rows lower. Lane 4 gives x = 2 + 39 * 1 = 41 and y = 12 + 3 * 1 = 15.
  const int x = 2 + 39 * ((lane - 1) % 2);
  const int y = 12 + 3 * ((lane - 1) / 2);
  ui::SetWindow(x, y, x + 37, y + 2);
  platform::ClearWindow();
  WriteClipped(1, 1, ui::PadRight(ui::Text(ui::kTextLaneName1 + lane - 1), 7));
  // Before the first lap the figures show 0.
  double newest = Lanes.LapCount[lane] > 0 ? platform::FromReal48(StoredLap(lane).LapTime) : 0.0;
  DrawBigLapTime(newest, 8, 1, kFigureSmall);
}

// A track-call message stays on top of the panels.
void ShowTrackCallMessage() {
  // The message code depends on whether the track-call request came from the track interface or
  // from the keyboard.
  const int code =
      Race.TrackCallInterfaceRequest ? ui::kMsgTrackCallTrack : ui::kMsgTrackCallKeyboard;
  ui::ShowMessage(code, "", settings.ColourB.bg, settings.ColourB.fg);
}

}  // namespace

void ClearLapTimeTexts(int lane) {
  // Lane numbers outside 1 to kMaxLanes are ignored.
  if (lane < 1 || lane > core::kMaxLanes) return;
  for (int slot = 1; slot <= kLapTextSlots; ++slot) Display.LapTimeText[lane][slot] = "0.0";
}

void UpdateLapTimeTexts(int lane) {
  auto& text = Display.LapTimeText[lane];
  const core::LapRecord& lap = StoredLap(lane);
  const bool carriedFirst = lap.Flags & core::kLapCarriedFirst;
  // Before the first lap, or when the newest lap is a carried first lap, every slot is reset; slot
  // 1 then shows dashes for the carried lap and zero otherwise.
  if (Lanes.LapCount[lane] == 0 || carriedFirst) {
    const std::string zero = LapTimeText(0.0);
    for (int slot = 2; slot <= kLapTextSlots; ++slot) text[slot] = zero;
    text[1] = carriedFirst ? "--.---" : zero;
  } else {
    // The older texts move down one slot and the sixth one drops out.
    for (int slot = kLapTextSlots; slot >= 2; --slot) text[slot] = text[slot - 1];
    double shown = platform::FromReal48(lap.LapTime);
    // With the best-so-far list in training or qualifying, slot 1 shows the lower of this lap and
    // the best lap.
    const bool bestSoFar = (Race.TrainingMode || Race.SingleLaneMode) && settings.BestSoFarList;
    if (bestSoFar && shown > Lanes.BestLapTime[lane]) shown = Lanes.BestLapTime[lane];
    text[1] = LapTimeText(shown);
  }
  // A deducted lap gets a "c" appended, in either branch.
  if (lap.Flags & core::kLapDeducted) text[1] += "c";
}

int ShownLapCount(int lane) {
  int count = Lanes.LapCount[lane];
  // Carried laps count only in series programmes with SeriesLimitKind below 4 and the setting on:
  // 12 laps with 3 carried show 15.
  if (SeriesProgramme() && settings.SeriesLimitKind < 4 && settings.CarriedLapsInPositions) {
    count += static_cast<int>(Lanes.CarriedLaps[lane]);
  }
  return count;
}

void DrawLanePanel(int lane) {
  if (!LaneShown(lane)) return;
  if (Race.LargePanels) {
    DrawLargePanel(lane);
    return;
  }
  // LaneHighlighted also stores the state in Display.Highlight, which the end-of-race display
  // reads.
  SetLaneColours(lane, LaneHighlighted(lane));
  PanelWindow(lane, Race.CompactPanels ? 10 : 21);
  platform::ClearWindow();
  WriteClipped(1, 1, "\xDA\xC4\xC4\xC4\xC4\xBF");
  WriteClipped(1, 2, "\xB3" + ui::CentreText(ui::IntToText(ShownLapCount(lane)), 4) + "\xB3");
  WriteClipped(1, 3, "\xC0\xC4\xC4\xC4\xC4\xD9");
  if (Lanes.LaneFinished[lane]) WriteClipped(1, 4, "-ENDE-");
  // In TrainingKind3 the panel shows only the lap count and the finish mark.
  if (!Race.TrainingKind3) {
    if (Race.CompactPanels) {
      DrawCompactLapTime(lane);
    } else {
      DrawLapLines(lane);
      DrawBelowPanel(lane);
    }
  }
  // Colours go back to non-inverse before the totals chart and the track-call message are drawn.
  SetLaneColours(lane, false);
  ui::SetColours(settings.ColourL.fg, RaceBackground(), false);
  if (SeriesProgramme() && !Race.SingleLaneMode) DrawTotalsChart();
  ui::SetWindow(2, 2, 78, 24);
  if (Race.TrackCallMessageShown) ShowTrackCallMessage();
}

void RepaintLanePanel(int lane) {
  if (lane < 1 || lane > core::kMaxLanes) return;
  // The texts move only when the lane passed this tick, so a plain repaint never shifts the lap
  // history.
  if (Lanes.PassThisTick[lane]) UpdateLapTimeTexts(lane);
  DrawLanePanel(lane);
}

}  // namespace display
