// The race options page of the series programmes: groups, rotation, practice, preparation
// timer, waits, carried laps, points and standings.
#include <string>

#include "core/globals.h"
#include "core/race-state.h"
#include "menus/page-kit.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "setup/rows.h"
#include "setup/settings-pages.h"
#include "ui/text-ids.h"

namespace setup {

using S = settings::Settings;

// Numbers edited on this page are shown from this column, to the right of their labels.
constexpr int kNumberColumn = 39;
constexpr int kInputColumn = 4;

// The rows for alternating groups, offering the stored event and choosing the next group by hand
// are shown only while the race is in series mode.
static bool InSeries() {
  return core::Race.SeriesRaceMode;
}
// The practice time row is shown only while short practice is switched on.
static bool Practice() {
  return settings::settings.PracticeOption;
}
// The pause time row is shown only while the preparation timer is switched on.
static bool PreparationTimer() {
  return settings::settings.PreparationTimerOption;
}
// The idle watchdog row is shown only while points per heat are switched on.
static bool Points() {
  return settings::settings.PointsRanking;
}

// A number on its own row (the page's box starts at row 6), shown from column 39.
constexpr Number Seconds(int max, int row, const char* tail, const char* unit) {
  // The field is 3 wide when the limit passes 99, else 2. For example, kPractice (999, row 8)
  // edits at row 14 with width 3, and kPostRace (99, row 11) edits at row 17 with width 2.
  return {1, max, kInputColumn, 6 + row, max > 99 ? 3 : 2, -1, tail, kNumberColumn, unit, 3};
}
// Practice and preparation take 1 to 999 s; the two waits and the watchdog take 1 to 99 s.
constexpr Number kPractice = Seconds(999, 8, " s  ", " s  ");
constexpr Number kPreparation = Seconds(999, 10, " s  ", " s  ");
constexpr Number kPostRace = Seconds(99, 11, " s :", " s");
constexpr Number kHeatResult = Seconds(99, 12, " s :", " s");
constexpr Number kWatchdog = Seconds(99, 15, " s :", " s");

// clang-format off
static constexpr Row kRows[] = {
    // text                           field                                 shown             does
    {ui::kTextOneGroupOf15,           &S::OneGroupOption,                   nullptr,          Flip},
    {ui::kTextDetailedPartLaps,       &S::PartLapDetail,                    nullptr,          Flip},
    {ui::kTextZigzag,                 &S::ZigzagRotation,                   nullptr,          Flip},
    {ui::kTextGroupsAlternate,        &S::AlternateGroups,                  InSeries,         Flip},
    {ui::kTextOfferStoredEvent,       &S::ResumeEventOption,                InSeries,         Flip},
    {ui::kTextNextGroupByHand,        &S::ChooseNextGroup,                  InSeries,         Flip},
    {ui::kTextShortPractice,          &S::PracticeOption,                   nullptr,          Flip},
    {ui::kTextPracticeTime,           {&S::PracticeTime, &kPractice},       Practice,         Edit},
    {ui::kTextPreparationTimer,       &S::PreparationTimerOption,           nullptr,          Flip},
    {ui::kTextPauseTime,              {&S::PreparationTime, &kPreparation}, PreparationTimer, Edit},
    {ui::kTextPostRaceWait,           {&S::PostRaceWait, &kPostRace},       nullptr,          Edit},
    {ui::kTextHeatResultWait,         {&S::HeatResultWait, &kHeatResult},   nullptr,          Edit},
    {ui::kTextCarriedLapsInPositions, &S::CarriedLapsInPositions,           nullptr,          Flip},
    {ui::kTextPointsPerHeat,          &S::PointsRanking,                    nullptr,          Flip},
    {ui::kTextIdleWatchdog,           {&S::WatchdogSeconds, &kWatchdog},    Points,           Edit},
    {ui::kTextStandingsBeforeHeat,    &S::StandingsBeforeHeat,              nullptr,          Flip},
    {ui::kTextBack,                   {},                                   nullptr,          GoBack},
};
// clang-format on

bool RaceOptionsRowShown(int item) {
  return RowShown(kRows, item);
}

// The box's top row 6 is the base that Seconds adds to, so moving the box means moving those rows
// as well.
static const menus::ListPage kRaceOptionsPage = ListOf<kRows>({3, 6, 51, 24, ColourM, 46});

// Runs the page for one cycle at the given level.
void RaceOptionsPage(int level) {
  RunPage(kRaceOptionsPage, level);
}

}  // namespace setup
