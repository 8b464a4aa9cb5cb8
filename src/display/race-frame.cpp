// The race screen's frame with the programme's title, the label column, the lane headers
// and the information line.
#include "core/globals.h"
#include "core/race-setup.h"
#include "display/globals.h"
#include "display/race-screen.h"
#include "drivers/driver-file.h"
#include "drivers/globals.h"
#include "drivers/track-data.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/frames.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace display {

using core::Race;
using drivers::TrackData;
using settings::settings;
using ui::Text;

namespace {

std::string SeriesLimitText() {
  // Limit kinds 2 to 4 have their own texts; any other value, 1 included, shows the plain "ends"
  // text.
  switch (settings.SeriesLimitKind) {
    case 2:
      return Text(ui::kTextLimitEnds) + " " + Text(ui::kTextOvertimeSuffix);
    case 3:
      return Text(ui::kTextLimitFinishLap);
    case 4:
      return Text(ui::kTextByLaps);
    default:
      return Text(ui::kTextLimitEnds);
  }
}

std::string LapRuleText() {
  // Rules 2 and 3 have their own texts; any other value shows the plain "ends" text.
  switch (settings.LapRaceEndRule) {
    case 2:
      return Text(ui::kTextLimitFinishLap);
    case 3:
      return Text(ui::kTextLimitEveryLane);
    default:
      return Text(ui::kTextLimitEnds);
  }
}

bool SeriesProgramme() {
  return (Race.SeriesRaceMode || Race.SeriesRunsMode) && !Race.SingleLaneMode;
}

bool ByLaps() {
  // A race counts by laps when it is a lap race, or a series whose limit kind is 4.
  return Race.LapRaceMode || (SeriesProgramme() && settings.SeriesLimitKind == 4);
}

void WriteLabel(int row, std::string_view text) {
  WriteClipped(1, row, ui::PadLeft(text, kLabelWidth));
}

std::string TargetLabel() {
  // Free training shows no target. The lap target comes from LapRaceLaps in a lap race and from
  // RaceTarget otherwise. The trailing blanks cover what is left of a longer earlier label on the
  // row.
  if (Race.TrainingMode && !settings.TrainingTimed) return Text(ui::kTextFreeTraining);
  if (ByLaps()) {
    int laps = Race.LapRaceMode ? settings.LapRaceLaps : Race.RaceTarget;
    return Text(ui::kTextLapTarget) + ui::IntToText(laps, 3) + " Rnd  ";
  }
  return Text(ui::kTextTimeTarget) + ui::IntToText(Race.RaceTarget, 3) +
         (settings.TimeUnitSeconds ? " s " : ":00 ");
}

std::string HeatCounter() {
  return ui::IntToText(Race.HeatNumber) + Text(ui::kTextOf) + " " +
         ui::IntToText(Display.HeatCount);
}

void RaceWindow() {
  ui::SetWindow(2, 2, 78, 24);
  ui::SetColours(settings.ColourL.fg, RaceBackground(), false);
}

}  // namespace

std::string RaceTitle() {
  if (Race.SingleLaneMode) return Text(ui::kTextQualifying);
  if (Race.SeriesRaceMode) return Text(ui::kTextSeries) + " " + SeriesLimitText();
  if (Race.SeriesRunsMode) return Text(ui::kTextSeriesInRuns) + " " + SeriesLimitText();
  if (Race.LapRaceMode) return Text(ui::kTextLapRace) + " " + LapRuleText();
  if (Race.TimeRaceMode)
    return Text(ui::kTextTimeRace) + " " +
           (Race.FinishLapMode ? Text(ui::kTextLimitFinishLap) : Text(ui::kTextLimitEnds));
  if (Race.TrainingMode)
    return settings.TrainingTimed ? Text(ui::kTextTimedTrainingTitle)
                                  : Text(ui::kTextTrainingTitle);
  return "";
}

// The title goes over the frame's top line, which is drawn again under it; the rest of the
// screen stays as it is.
void DrawRaceTitle() {
  // The caller's window state is saved and put back, because the title is drawn on the full
  // screen.
  ui::WindowState state = ui::SaveWindowState();
  ui::FullScreen();
  ui::SetColours(settings.ColourL.fg, RaceBackground(), false);
  ui::DrawHLine(2, 1, 78, '\xC4');
  std::string title = RaceTitle();
  // The title is centred on column 40, so a 20-character title starts at column 30; an empty
  // title, or one of 77 characters or more, leaves only the line.
  if (!title.empty() && static_cast<int>(title.size()) < 77) {
    ui::WriteAtColour(40 - static_cast<int>(title.size()) / 2, 1, ui::TitleColour, title);
  }
  ui::RestoreWindowState(state);
}

void DrawLabels() {
  RaceWindow();
  // The target is selected before TargetLabel reads Race.RaceTarget.
  core::SelectRaceTarget();
  const bool large = Race.LargePanels;
  // With large panels and five or more lanes, PrepareLargePanels writes the target on row 25
  // instead.
  if (!(large && core::LanesInUse() >= 5)) WriteLabel(1, TargetLabel());
  if (SeriesProgramme() && !large) WriteLabel(2, HeatCounter());
  // Large panels draw no label column.
  if (large) return;
  const char* dash = "-";
  WriteLabel(4, dash);
  WriteLabel(5, Text(ui::kTextLapCount));
  WriteLabel(6, dash);
  WriteLabel(7, Text(ui::kTextPosition));
  WriteLabel(8, dash);
  if (!Race.TrainingKind3) WriteLabel(9, Text(ui::kTextLastLapTime));
  // Compact panels end after the last lap time row.
  if (Race.CompactPanels) return;
  // Rows 10 to 14 name slots 2 to 6, and their text ids follow one another.
  for (int i = 0; i < 5; ++i) WriteLabel(10 + i, Text(ui::kTextLapTimeSlot2 + i));
  WriteLabel(15, dash);
  WriteLabel(16, Text(ui::kTextBestLap));
  WriteLabel(17, Text(ui::kTextBestLapNumber));
  // Series leave rows 18 to 20 to the totals chart.
  if (SeriesProgramme()) return;
  if (TrackData.LaneLength[1] > 0) {
    WriteLabel(18, Text(ui::kTextSpeed));
    if (TrackData.ModelScale > 0) WriteLabel(19, Text(ui::kTextScaleSpeed));
  }
  WriteLabel(20, Text(ui::kTextRaceTime));
}

void DrawLaneHeaders() {
  for (int lane = 1; lane <= core::kMaxLanes; ++lane) {
    if (!LaneShown(lane)) continue;
    RaceWindow();
    SetLaneColours(lane, LaneHighlighted(lane));
    // Headers start one column left of the panel and are eight columns wide.
    const int x = settings.LaneColumn[lane] - 1;
    WriteClipped(x, 2, ui::PadRight(Text(ui::kTextLaneName1 + lane - 1), 8));
    WriteClipped(x, 3, ui::PadRight(drivers::LaneShortNames[lane], 8));
  }
  RaceWindow();
}

void DrawInfoLine() {
  // The line needs a length for lane 1 and is not drawn with compact panels.
  if (!(TrackData.LaneLength[1] > 0) || Race.CompactPanels) return;
  RaceWindow();
  const int decimals = settings.LapTimeDecimals;
  std::string line = ui::PadRight(Text(ui::kTextTrackLabel), 14) +
                     ui::PadRight(TrackData.TrackName, 12) + " " +
                     ui::FitReal(TrackData.LaneLength[1], 4, 2, 6) + " m  ";
  // The record part appears only when the track has a record lap.
  if (TrackData.RecordLapTime != core::kNoBestLap) {
    line += Text(ui::kTextTrackRecordLabel) + " " +
            ui::PadRight(ui::FitReal(TrackData.RecordLapTime, 0, decimals, 6) + "s", 8) +
            ui::PadRight(TrackData.RecordHolder, 15) + ui::PadRight(TrackData.RecordDate, 10);
  }
  // The line is cut at 77 characters, the width of the race window from column 2 to 78.
  WriteClipped(1, 22, line.substr(0, 77));
}

void DrawRaceScreen() {
  // Setting both to -1 makes the clock line redraw on its next call.
  Display.ShownMinutes = Display.ShownSeconds = -1;
  ui::PageFrame(RaceTitle());
  RaceWindow();
  ui::SetColours(settings.ColourL.fg, RaceBackground(), true);
  // Large panels draw their own screen instead of labels, headers and the information line.
  if (Race.LargePanels) {
    DrawLargeScreen();
    return;
  }
  DrawLabels();
  DrawLaneHeaders();
  DrawInfoLine();
  if (SeriesProgramme()) DrawTotalsChart();
  RaceWindow();
}

}  // namespace display
