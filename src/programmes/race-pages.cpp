// The race by time (menu 3) and the race by laps (menu 4).
#include "core/globals.h"
#include "core/race-state.h"
#include "drivers/lane-assignment.h"
#include "menus/menu.h"
#include "menus/page-kit.h"
#include "programmes/globals.h"
#include "programmes/programme-pages.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/input.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace programmes {

using settings::settings;

namespace {

// The item count of both race pages, passed to the choosers as page_count; items 1 to 5 act, and
// any other item closes level 3.
constexpr int kPageItems = 6;

// Clears the strip below the level-3 box, where the choosers open, and the right-hand area that
// holds the driver list.
void ClearRaceArea() {
  menus::ClearArea(3, 14, 28, 23);
  menus::ClearArea(29, 6, 79, 23);
}

void RaceDriverList() {
  drivers::LaneDriverBox(32, 9);
}

void PaintTimeRaceBox() {
  menus::PaintMenu(menus::kMenuTimeRace, 3, 23);
}

void PaintLapRaceBox() {
  menus::PaintMenu(menus::kMenuLapRace, 3, 23);
}

// Text 102 and the unit of a time, as the number box shows them.
std::string TimePrompt() {
  // Both units end in blanks, unlike TimeUnit.
  return ui::Text(ui::kTextProgrammeLength) + (settings.TimeUnitSeconds ? " s  " : " min ");
}

void TimeRaceAction(int item, bool opening) {
  switch (item) {
    case 1:
      RunProgramme(true);
      break;
    case 2:
      // The edited value replaces TimeRaceTime; 1 and 999 are passed as its bounds.
      settings.TimeRaceTime = ui::EditNumber(3, 10, 3, settings.TimeRaceTime, 1, 999, TimePrompt());
      break;
    case 3:
      SelectDrivers(0);
      break;
    case 4:
      settings.FinishLapOption = ui::ToggleOption(settings.FinishLapOption);
      break;
    case 5:
      // The chooser edits PanelStyle in place; on the lap page its box sits one row lower.
      PanelChooser(4, opening, settings.PanelStyle, {3, 13, 28, 18}, kPageItems);
      break;
    default:
      menus::CloseItem(3);
      break;
  }
}

void LapRaceAction(int item, bool opening) {
  switch (item) {
    case 1:
      RunProgramme(true);
      break;
    case 2:
      settings.LapRaceLaps =
          ui::EditNumber(3, 11, 3, settings.LapRaceLaps, 1, 999,
                         ui::Text(ui::kTextProgrammeLength) + " " + ui::Text(ui::kTextLapWord));
      break;
    case 3:
      SelectDrivers(0);
      break;
    case 4:
      // series false makes the chooser edit LapRaceEndRule rather than SeriesLimitKind.
      LimitChooser(opening, settings.LapRaceEndRule, {3, 14, 28, 19}, false, kPageItems);
      break;
    case 5:
      PanelChooser(4, opening, settings.PanelStyle, {3, 14, 28, 19}, kPageItems);
      break;
    default:
      menus::CloseItem(3);
      break;
  }
}

// Each page binds its menu number, level 3, the label painter, the area clearer, the driver list,
// the box painter and the item action for RunPage.
const menus::MenuPage kTimeRacePage{
    menus::kMenuTimeRace, 3, PaintTimeRaceLabels, ClearRaceArea, RaceDriverList, PaintTimeRaceBox,
    TimeRaceAction};
const menus::MenuPage kLapRacePage{
    menus::kMenuLapRace, 3, PaintLapRaceLabels, ClearRaceArea, RaceDriverList, PaintLapRaceBox,
    LapRaceAction};

}  // namespace

// The mode flag holds only while RunPage runs, so that RunProgramme and RaceCountsAsRun see a race
// by time; it is cleared as soon as the page returns.
void TimeRacePage() {
  core::Race.TimeRaceMode = true;
  RunPage(kTimeRacePage, PageOpening);
  core::Race.TimeRaceMode = false;
}

void LapRacePage() {
  core::Race.LapRaceMode = true;
  RunPage(kLapRacePage, PageOpening);
  core::Race.LapRaceMode = false;
}

}  // namespace programmes
