// The pages of the two series programmes (menus 5 and 6) and the qualifying page (menu 9).
// The series, the qualifying run and the race options page start from here.
#include "core/globals.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "drivers/entry-list.h"
#include "drivers/globals.h"
#include "menus/menu.h"
#include "menus/page-kit.h"
#include "programmes/globals.h"
#include "programmes/programme-pages.h"
#include "series/globals.h"
#include "series/qualifying.h"
#include "series/series-run.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "setup/settings-pages.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/message-codes.h"
#include "ui/message.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace programmes {

using settings::settings;

namespace {

// Item counts of the three pages, passed to the choosers as page_count.
constexpr int kSeriesItems = 8;
constexpr int kRunsItems = 9;
constexpr int kQualifyingItems = 7;

void ClearSeriesArea() {
  menus::ClearArea(3, 14, 31, 23);
  menus::ClearArea(29, 6, 79, 23);
}

void ClearQualifyingArea() {
  menus::ClearArea(4, 14, 40, 23);
}

void SeriesDriverList() {
  EventDriverList(32, 7);
}

void PaintSeriesBox() {
  menus::PaintMenu(menus::kMenuSeries, 3, 23);
}

// Item 5 of the series in runs is information only: the cursor steps over it.
void PaintRunsBox() {
  // The extra arguments give the information-only item that the cursor steps over.
  menus::PaintMenu(menus::kMenuSeriesRuns, 3, 5, 5, 4, 6, 23, true);
}

void PaintQualifyingBox() {
  menus::PaintMenu(menus::kMenuQualifying, 4, 23);
}

// The unit of a series target in the number box: 4 characters.
std::string TargetPrompt() {
  // A lap target shows the lap word, otherwise the time unit, chosen as in SeriesUnit.
  const std::string unit = settings.SeriesLimitKind == 4 ? " " + ui::Text(ui::kTextLapWord)
                           : settings.TimeUnitSeconds    ? std::string(" s  ")
                                                         : std::string(" min ");
  // The unit is cut to 4 characters: " min " becomes " min", " s  " stays as it is, and the lap
  // word keeps its blank and its first three letters.
  return "  " + ui::Text(ui::kTextProgrammeLength) + unit.substr(0, 4);
}

// Nothing starts without drivers: message 18, and the item closes again.
bool DriversEntered() {
  // Guards the items that start a run or the qualifying page; with no entries the message shows
  // and clears, and level 3 closes instead.
  if (drivers::ResultEntryCount > 0) return true;
  ui::ShowMessage(ui::kMsgNoDrivers, "", settings.ColourB.bg, settings.ColourB.fg);
  ui::ClearMessage();
  menus::CloseItem(3);
  return false;
}

void TogglePanelStyle() {
  // Style 1 results only when ToggleOption returns true for the test PanelStyle == 1; any other
  // result gives 2, so style 3 never comes from this item.
  settings.PanelStyle = ui::ToggleOption(settings.PanelStyle == 1) ? 1 : 2;
}

void RunQualifyingPage(bool opening) {
  // QualifyingPage reads PageOpening, so the item's opening flag is passed through it and cleared
  // again once the page returns.
  PageOpening = opening;
  QualifyingPage();
  PageOpening = false;
}

void SeriesAction(int item, bool opening) {
  switch (item) {
    case 1:
      SelectDrivers(1);
      break;
    case 2:
      // The qualifying page runs nested at level 4 in each cycle while item 2 stays activated.
      if (DriversEntered()) RunQualifyingPage(opening);
      break;
    case 3:
      if (DriversEntered()) series::RunSeries();
      break;
    case 4:
      settings.SeriesHeatTarget =
          ui::EditNumber(3, 14, 3, settings.SeriesHeatTarget, 1, 999, TargetPrompt());
      break;
    case 5:
      LimitChooser(opening, settings.SeriesLimitKind, {3, 16, 28, 22}, true, kSeriesItems);
      break;
    case 6:
      TogglePanelStyle();
      break;
    case 7:
      setup::RaceOptionsPage(4);
      break;
    default:
      menus::CloseItem(3);
      break;
  }
}

void RunsAction(int item, bool opening) {
  switch (item) {
    case 1:
      SelectDrivers(1);
      break;
    case 2:
      if (DriversEntered()) series::RunSeries();
      break;
    case 3:
      settings.RunsHeatTarget =
          ui::EditNumber(3, 14, 3, settings.RunsHeatTarget, 1, 999, TargetPrompt());
      break;
    case 4:
      settings.RunsCount = ui::EditNumber(3, 15, 2, settings.RunsCount, 1, 99,
                                          "  " + ui::Text(ui::kTextNumberOfRuns));
      break;
    // Item 5 (the total) has no case of its own; should it be activated, the default closes level
    // 3.
    case 6:
      LimitChooser(opening, settings.SeriesLimitKind, {3, 17, 28, 23}, true, kRunsItems);
      break;
    case 7:
      TogglePanelStyle();
      break;
    case 8:
      setup::RaceOptionsPage(4);
      break;
    default:
      menus::CloseItem(3);
      break;
  }
}

void QualifyingAction(int item, bool opening) {
  switch (item) {
    case 1:
      series::RunQualifying();
      break;
    case 2:
      settings.QualifyingTime = ui::EditNumber(4, 15, 3, settings.QualifyingTime, 1, 999,
                                               "   " + ui::Text(ui::kTextProgrammeLength) +
                                                   (settings.TimeUnitSeconds ? " s  " : " min "));
      break;
    case 3:
      settings.QualifyingLane =
          ui::EditNumber(4, 16, 1, settings.QualifyingLane, 1, core::LanesInUse(),
                         "       " + ui::Text(ui::kTextLane) + ": ");
      break;
    case 4:
      settings.QualifyByDistance = ui::ToggleOption(settings.QualifyByDistance);
      break;
    case 5:
      // On the qualifying page the panel chooser opens at level 5 and edits QualifyingPanelStyle,
      // not PanelStyle.
      PanelChooser(5, opening, settings.QualifyingPanelStyle, {5, 17, 30, 22}, kQualifyingItems);
      break;
    case 6:
      DrawStartingOrder();
      // After the draw, item 6 stays chosen at level 4 and the level-5 choice is cleared, so the
      // page stays open and its box is repainted.
      ui::menu.MenuChoice[4] = 6;
      ui::menu.MenuChoice[5] = 0;
      ui::menu.MenuLevel = 4;
      ui::menu.RepaintBox = true;
      break;
    default:
      // Closing level 4 takes the cursor back to the series page.
      menus::CloseItem(4);
      break;
  }
}

const menus::MenuPage kSeriesPage{
    menus::kMenuSeries, 3,           PaintSeriesLabels, ClearSeriesArea, SeriesDriverList,
    PaintSeriesBox,     SeriesAction};
const menus::MenuPage kRunsPage{
    menus::kMenuSeriesRuns, 3,         PaintSeriesRunsLabels, ClearSeriesArea, SeriesDriverList,
    PaintRunsBox,           RunsAction};
const menus::MenuPage kQualifyingPage{menus::kMenuQualifying, 4,
                                      PaintQualifyingLabels,  ClearQualifyingArea,
                                      SeriesDriverList,       PaintQualifyingBox,
                                      QualifyingAction};

// A completed qualifying asks for the whole page in the next cycle.
bool TakeRepaintRequest() {
  // The request is used up once: it is true for one cycle only and then cleared.
  if (!series::SeriesPageRepaint) return false;
  series::SeriesPageRepaint = false;
  return true;
}

}  // namespace

void SeriesPage() {
  core::Race.SeriesRaceMode = true;
  // The series keeps only styles 1 and 2, with style 3 mapped to 2.
  core::Race.SeriesPanelStyle =
      static_cast<int16_t>(settings.PanelStyle == 3 ? 2 : settings.PanelStyle);
  // The whole page is painted when it opens or after a completed qualifying.
  RunPage(kSeriesPage, PageOpening || TakeRepaintRequest());
  core::Race.SeriesRaceMode = false;
}

void SeriesRunsPage() {
  core::Race.SeriesRunsMode = true;
  RunPage(kRunsPage, PageOpening);
  core::Race.SeriesRunsMode = false;
}

void QualifyingPage() {
  // The single-lane flag holds only while the qualifying page runs and is cleared when RunPage
  // returns.
  core::Race.SingleLaneMode = true;
  RunPage(kQualifyingPage, PageOpening);
  core::Race.SingleLaneMode = false;
}

}  // namespace programmes
