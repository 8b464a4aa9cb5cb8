// The race options page of the series programmes: groups, rotation, practice, preparation
// timer, waits, carried laps, points and standings.
#include <string>

#include "core/globals.h"
#include "core/race-state.h"
#include "menus/page-kit.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "setup/settings-pages.h"
#include "ui/input.h"
#include "ui/numtext.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace setup {

constexpr int kNumberColumn = 39;
constexpr int kInputColumn = 4;
constexpr int kBoxTop = 6;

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

static std::string NumberRow(int text, int value, const char* unit) {
  return menus::WithValue(menus::Item(text), kNumberColumn, ui::IntToText(value, 3) + unit);
}

static std::string OptionsLabel(int item) {
  const settings::Settings& s = settings::settings;
  if (!RaceOptionsRowShown(item)) return "";
  switch (item) {
    case 1:
      return menus::Toggle(ui::kTextOneGroupOf15, s.OneGroupOption);
    case 2:
      return menus::Toggle(ui::kTextDetailedPartLaps, s.PartLapDetail);
    case 3:
      return menus::Toggle(ui::kTextZigzag, s.ZigzagRotation);
    case 4:
      return menus::Toggle(ui::kTextGroupsAlternate, s.AlternateGroups);
    case 5:
      return menus::Toggle(ui::kTextOfferStoredEvent, s.ResumeEventOption);
    case 6:
      return menus::Toggle(ui::kTextNextGroupByHand, s.ChooseNextGroup);
    case 7:
      return menus::Toggle(ui::kTextShortPractice, s.PracticeOption);
    case 8:
      return NumberRow(ui::kTextPracticeTime, s.PracticeTime, " s  ");
    case 9:
      return menus::Toggle(ui::kTextPreparationTimer, s.PreparationTimerOption);
    case 10:
      return NumberRow(ui::kTextPauseTime, s.PreparationTime, " s  ");
    case 11:
      return NumberRow(ui::kTextPostRaceWait, s.PostRaceWait, " s");
    case 12:
      return NumberRow(ui::kTextHeatResultWait, s.HeatResultWait, " s");
    case 13:
      return menus::Toggle(ui::kTextCarriedLapsInPositions, s.CarriedLapsInPositions);
    case 14:
      return menus::Toggle(ui::kTextPointsPerHeat, s.PointsRanking);
    case 15:
      return NumberRow(ui::kTextIdleWatchdog, s.WatchdogSeconds, " s");
    case 16:
      return menus::Toggle(ui::kTextStandingsBeforeHeat, s.StandingsBeforeHeat);
    default:
      return menus::Item(ui::kTextBack);
  }
}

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

static int Number(int item, int width, int value, int max, const std::string& label) {
  return ui::EditNumber(kInputColumn, kBoxTop + item, width, value, 1, max, label);
}

static void OptionsAction(int item, int) {
  settings::Settings& s = settings::settings;
  if (bool* flag = ToggleOf(item)) {
    *flag = ui::ToggleOption(*flag);
  } else if (item == 8) {
    s.PracticeTime =
        Number(item, 3, s.PracticeTime, 999, menus::Item(ui::kTextPracticeTime) + " s  ");
  } else if (item == 10) {
    s.PreparationTime =
        Number(item, 3, s.PreparationTime, 999, menus::Item(ui::kTextPauseTime) + " s  ");
  } else if (item == 11) {
    s.PostRaceWait =
        Number(item, 2, s.PostRaceWait, 99, menus::Item(ui::kTextPostRaceWait) + " s :");
  } else if (item == 12) {
    s.HeatResultWait =
        Number(item, 2, s.HeatResultWait, 99, menus::Item(ui::kTextHeatResultWait) + " s :");
  } else if (item == 15) {
    s.WatchdogSeconds =
        Number(item, 2, s.WatchdogSeconds, 99, menus::Item(ui::kTextIdleWatchdog) + " s :");
  } else {
    menus::StepBack();
    return;
  }
  Changed();
}

static const menus::ListPage kRaceOptionsPage{
    3, 6, 51, 24, ColourM, -1, 46, 17, OptionsLabel, RaceOptionsRowShown, OptionsAction};

void RaceOptionsPage(int level) {
  RunPage(kRaceOptionsPage, level);
}

}  // namespace setup
