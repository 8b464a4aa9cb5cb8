// F10 in the main menu: the results of the last race or series come back into the results
// menu, with the menu position kept.
#include <array>

#include "core/globals.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "drivers/entry-list.h"
#include "drivers/globals.h"
#include "menus/menu.h"
#include "programmes/programme-pages.h"
#include "results/evaluation.h"
#include "results/globals.h"
#include "results/race-files.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/message.h"

namespace programmes {

namespace {

bool RaceResultsThere() {
  for (int lane = 1; lane <= core::LanesInUse(); ++lane)
    if (core::Lanes.LapCount[lane] > 0) return true;
  return false;
}

bool SeriesResultsThere() {
  if (settings::settings.InterfaceKind != 2) return false;
  for (int i = 1; i <= results::kMaxEntries; ++i)
    if (results::DriverResults[static_cast<size_t>(i)].TotalDistance > 0) return true;
  return false;
}

// The last stored series part, read back when there is one.
void LoadLastSeriesPart() {
  int n = 1;
  while (n <= 999 && ui::FileExists(results::SeriesDataName(n))) ++n;
  if (n > 1) results::LoadEventResults(n - 1);
}

// The standings of the last stored series part, ranked as after a restore.
void RecallSeriesResults() {
  LoadLastSeriesPart();
  const int n = drivers::ResultEntryCount;
  results::MergeRunningHeat(n, false);
  results::RankResults(n);
  results::CopyRankingBack(n);
  results::CopyToRanking(n);
}

// The mode of the programme the results came from, so that the lists head and lay out
// their pages as they did after it ran.
void SetModeOfKind(uint8_t kind) {
  core::RaceState& r = core::Race;
  r.SeriesRaceMode = kind > 3;
  r.LapRaceMode = kind == core::kKindLapRace;
  r.TimeRaceMode = kind == core::kKindTimeRace;
  r.TrainingMode = kind <= core::kKindTimedTraining;
}

void ClearModes() {
  core::RaceState& r = core::Race;
  r.SeriesRaceMode = r.LapRaceMode = r.TimeRaceMode = r.TrainingMode = false;
}

}  // namespace

bool ResultsRecallAvailable() {
  if (ui::menu.MenuChoice[1] == 3 && ui::menu.MenuChoice[2] != 0) return false;
  return RaceResultsThere() || SeriesResultsThere();
}

void RecallResults() {
  if (!ResultsRecallAvailable()) return;
  const auto choices = ui::menu.MenuChoice;
  const uint8_t level = ui::menu.MenuLevel;
  for (int k = 2; k <= 3; ++k)
    if (ui::menu.MenuChoice[k] < 1) ui::menu.MenuChoice[k] = 1;
  if (!results::RaceRanLast) RecallSeriesResults();
  SetModeOfKind(core::Race.RaceKind);
  ResultsMenu();
  ClearModes();
  ui::menu.MenuChoice = choices;
  ui::menu.MenuLevel = level;
  menus::PaintMainFrame();
  ui::menu.RepaintBox = ui::menu.RepaintArea = true;
}

}  // namespace programmes
