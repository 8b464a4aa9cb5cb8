// The race options page of the series programmes: groups, rotation, practice, preparation
// timer, waits, carried laps, points and standings.
#include <string>

#include "core/race-state.h"
#include "programmes/settings/page-kit.h"
#include "programmes/settings/settings-pages.h"
#include "settings/settings.h"
#include "ui/input.h"
#include "ui/numtext.h"
#include "ui/texts.h"

namespace programmes {

// Numbers on the rows start at this column, so every value lines up whatever the length of the
// text before it.
constexpr int kNumberColumn = 39;
// The number editor opens at column 4 on row kBoxTop + item: item 8 edits on row 14, the row that
// item paints in the box whose top is row 6.
constexpr int kInputColumn = 4;
constexpr int kBoxTop = 6;

// Serves both as the page's reachability test and as the blank-row test in OptionsLabel. Rows 4 to
// 6 exist only in series race mode. Row 8 follows the practice toggle on row 7, row 10 follows the
// timer toggle on row 9, and row 15 follows the points toggle on row 14, so switching a toggle off
// hides its number row.
bool RaceOptionsRowShown(int item) {
  const settings::Settings& s = settings::settings;
  switch (item) {
    case 4:
    case 5:
    case 6:
      return core::Race.SeriesRaceMode;
    case 8:
      return s.PracticeOption;
    case 10:
      return s.PreparationTimerOption;
    case 15:
      return s.PointsRanking;
    default:
      return true;
  }
}

// The value is written in a field of three from kNumberColumn, followed by its unit.
static std::string NumberRow(int text, int value, const char* unit) {
  return WithValue(Item(text), kNumberColumn, ui::IntToText(value, 3) + unit);
}

static std::string OptionsLabel(int item) {
  const settings::Settings& s = settings::settings;
  // A hidden row paints blank, so its label never shows a stale value.
  if (!RaceOptionsRowShown(item)) return "";
  switch (item) {
    case 1:
      return Toggle(78, s.OneGroupOption);
    case 2:
      return Toggle(178, s.PartLapDetail);
    case 3:
      return Toggle(218, s.ZigzagRotation);
    case 4:
      return Toggle(76, s.AlternateGroups);
    case 5:
      return Toggle(77, s.ResumeEventOption);
    case 6:
      return Toggle(79, s.ChooseNextGroup);
    case 7:
      return Toggle(82, s.PracticeOption);
    case 8:
      return NumberRow(84, s.PracticeTime, " s  ");
    case 9:
      return Toggle(85, s.PreparationTimerOption);
    case 10:
      return NumberRow(87, s.PreparationTime, " s  ");
    case 11:
      return NumberRow(273, s.PostRaceWait, " s");
    case 12:
      return NumberRow(274, s.HeatResultWait, " s");
    case 13:
      return Toggle(31, s.CarriedLapsInPositions);
    case 14:
      return Toggle(383, s.PointsRanking);
    case 15:
      return NumberRow(179, s.WatchdogSeconds, " s");
    case 16:
      return Toggle(374, s.StandingsBeforeHeat);
    // Item 17, the count of the page, is the back item.
    default:
      return Item(47);
  }
}

// Must list exactly the items that OptionsLabel paints with Toggle; nullptr marks a number row or
// the back item, which OptionsAction then handles by item number.
static bool* ToggleOf(int item) {
  settings::Settings& s = settings::settings;
  switch (item) {
    case 1:
      return &s.OneGroupOption;
    case 2:
      return &s.PartLapDetail;
    case 3:
      return &s.ZigzagRotation;
    case 4:
      return &s.AlternateGroups;
    case 5:
      return &s.ResumeEventOption;
    case 6:
      return &s.ChooseNextGroup;
    case 7:
      return &s.PracticeOption;
    case 9:
      return &s.PreparationTimerOption;
    case 13:
      return &s.CarriedLapsInPositions;
    case 14:
      return &s.PointsRanking;
    case 16:
      return &s.StandingsBeforeHeat;
    default:
      return nullptr;
  }
}

// Every number here has a lower limit of 1, so none of these settings can be set to 0 from this
// page.
static int Number(int item, int width, int value, int max, const std::string& label) {
  return ui::EditNumber(kInputColumn, kBoxTop + item, width, value, 1, max, label);
}

// A width of 3 goes with a limit of 999 and a width of 2 with 99. Hidden rows are never reached,
// so an edit only happens on a row the user can see.
static void OptionsAction(int item, int) {
  settings::Settings& s = settings::settings;
  if (bool* flag = ToggleOf(item)) {
    *flag = ui::ToggleOption(*flag);
  } else if (item == 8) {
    s.PracticeTime = Number(item, 3, s.PracticeTime, 999, Item(84) + " s  ");
  } else if (item == 10) {
    s.PreparationTime = Number(item, 3, s.PreparationTime, 999, Item(87) + " s  ");
  } else if (item == 11) {
    s.PostRaceWait = Number(item, 2, s.PostRaceWait, 99, Item(273) + " s :");
  } else if (item == 12) {
    s.HeatResultWait = Number(item, 2, s.HeatResultWait, 99, Item(274) + " s :");
  } else if (item == 15) {
    s.WatchdogSeconds = Number(item, 2, s.WatchdogSeconds, 99, Item(179) + " s :");
  } else {
    StepBack();
    return;
  }
  Changed();
}

// The box runs from row 6 to row 24, leaving rows 7 to 23 inside it, which is exactly the 17
// items.
static const Page kRaceOptionsPage{
    3, 6, 51, 24, ColourM, -1, 46, 17, OptionsLabel, RaceOptionsRowShown, OptionsAction};

void RaceOptionsPage(int level) {
  RunPage(kRaceOptionsPage, level);
}

}  // namespace programmes
