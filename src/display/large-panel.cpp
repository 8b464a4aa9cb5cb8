// Large panels: one window per lane with the lap count in large figures and, for up to six
// lanes, a second window with the newest lap time in large figures.
#include "core/globals.h"
#include "core/race-setup.h"
#include "display/globals.h"
#include "display/race-screen.h"
#include "drivers/driver-file.h"
#include "drivers/globals.h"
#include "platform/console.h"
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

constexpr int kFiguresColumn = 9;  // the lane's texts take columns 1-7

bool FiveOrSix() {
  int n = core::LanesInUse();
  return n == 5 || n == 6;
}

bool SeriesProgramme() {
  return (Race.SeriesRaceMode || Race.SeriesRunsMode) && !Race.SingleLaneMode;
}

void UseWindow(int window) {
  const settings::PanelRect& r = settings.PanelWindow[window];
  ui::SetWindow(r.x1, r.y1, r.x2, r.y2);
}

// The second window of a lane: beside it for up to 4 lanes, in the right column for 5 or 6.
int TimeWindow(int lane) {
  int n = core::LanesInUse();
  if (n <= 4) return lane + 4;
  if (n <= 6) return lane + 6;
  return 0;
}

// Blanks the window from a column on, leaving the lane's texts at its left.
void BlankFrom(int column) {
  const int width = ui::WindowWidth() - column + 1;
  if (width <= 0) return;
  const std::string blanks(width, ' ');
  for (int row = 1; row <= ui::WindowHeight(); ++row) WriteClipped(column, row, blanks);
}

std::string HeatCounter() {
  return ui::IntToText(Race.HeatNumber) + ui::Text(ui::kTextOf) + " " +
         ui::IntToText(Display.HeatCount);
}

std::string TargetText() {
  if (Race.TrainingMode && !settings.TrainingTimed) return ui::Text(ui::kTextFreeTraining);
  if (Race.LapRaceMode)
    return ui::Text(ui::kTextLapTarget) + ui::IntToText(settings.LapRaceLaps, 3) + " Rnd";
  if (SeriesProgramme() && settings.SeriesLimitKind == 4) {
    return ui::Text(ui::kTextLapTarget) + ui::IntToText(Race.RaceTarget, 3) + " Rnd";
  }
  return ui::Text(ui::kTextTimeTarget) + ui::IntToText(Race.RaceTarget, 3) +
         (settings.TimeUnitSeconds ? " s" : ":00");
}

void LaneTexts(int lane) {
  UseWindow(lane);
  SetLaneColours(lane, LaneHighlighted(lane));
  platform::ClearWindow();
  WriteClipped(1, 1, ui::PadRight(ui::Text(ui::kTextLaneName1 + lane - 1), 7));
  WriteClipped(1, 2, ui::PadRight(drivers::LaneShortNames[lane], 7));
}

}  // namespace

// 5 and 6 lanes fill rows 2-24: the clock goes to row 1 and the target and heat counter to
// the inverse row 25.
void PrepareLargePanels() {
  if (!Race.LargePanels || !FiveOrSix()) return;
  ui::FullScreen();
  ui::SetColours(settings.ColourL.fg, RaceBackground(), true);
  ui::InverseOn();
  WriteClipped(1, 25, std::string(79, ' '));
  WriteClipped(2, 25, TargetText());
  if (SeriesProgramme()) WriteClipped(62, 25, HeatCounter());
  ui::InverseOff();
  for (int lane = 1; lane <= core::kMaxLanes; ++lane) {
    if (LaneShown(lane)) DrawLargePanel(lane);
  }
  ui::SetWindow(2, 2, 78, 24);
}

void DrawLargeScreen() {
  core::SelectRaceTarget();
  if (FiveOrSix()) {
    PrepareLargePanels();
    return;
  }
  ui::SetWindow(2, 2, 78, 24);
  WriteClipped(1, 1, TargetText());
  if (SeriesProgramme()) {
    ui::FullScreen();
    if (core::LanesInUse() <= 2) {
      WriteClipped(65, 3, HeatCounter());
    } else {
      WriteClipped(62, 24, HeatCounter());
    }
  }
  for (int lane = 1; lane <= core::kMaxLanes; ++lane) {
    if (LaneShown(lane)) DrawLargePanel(lane);
  }
  ui::SetWindow(2, 2, 78, 24);
}

void DrawLargePanel(int lane) {
  if (!LaneShown(lane)) return;
  if (settings.PanelWindow[lane].x1 == 0) return;  // no layout computed yet
  LaneTexts(lane);
  BlankFrom(kFiguresColumn);
  const int count = ShownLapCount(lane);
  DrawBigNumber(count, kFiguresColumn, 1, count >= 1000 ? kFigureSmall : kFigureHalf);
  if (const int window = TimeWindow(lane); window > 0) {
    UseWindow(window);
    platform::ClearWindow();
    const double newest = Lanes.LapCount[lane] > 0 ? Lanes.LastLapTime[lane] : 0.0;
    DrawBigLapTime(newest, 2, 1, kFigureSmall);
  }
  ui::SetColours(settings.ColourL.fg, RaceBackground(), false);
  ui::SetWindow(2, 2, 78, 24);
}

}  // namespace display
