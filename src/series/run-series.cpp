// The series run: the plan, then heat after heat (line-up, race, result, bookkeeping,
// rotation) until every group has run its heats or the race director stops, then the
// final standings and the results.
//
// Every finished heat is written to the race data files before the next one starts, so a
// series that is cut off leaves every heat that had ended on disk.
#include <algorithm>

#include "core/globals.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "display/globals.h"
#include "display/race-screen.h"
#include "drivers/driver-file.h"
#include "drivers/entry-list.h"
#include "drivers/globals.h"
#include "link/lap-counter-link.h"
#include "menus/menu.h"
#include "race/globals.h"
#include "race/menu-idle-hook.h"
#include "race/race-loop.h"
#include "race/race-run.h"
#include "results/evaluation.h"
#include "results/globals.h"
#include "results/printout.h"
#include "results/race-files.h"
#include "results/series-state.h"
#include "results/standings.h"
#include "series/globals.h"
#include "series/series-plan.h"
#include "series/series-run.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/ask-choice.h"
#include "ui/frames.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/message-codes.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/screenfile.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace series {

using settings::settings;

namespace {

constexpr const char* kSeriesScreen = "H_MENU1";

// The steps of one heat.
enum Step {
  kStop = 0,
  kLineUp = 1,
  kHeat = 2,
  kHeatEnded = 3,
  kResult = 4,
  kStore = 5,
  kRotate = 6,
  kNextHeat = 7,
};

struct RunState {
  std::array<int, core::kMaxLanes + 1> saved_lanes{};
  int step = kLineUp;
  bool aborted = false;  // the race run of this heat was aborted
  bool fresh = false;    // the heat has just ended
};

int Entries() {
  return std::clamp(drivers::ResultEntryCount, 0, results::kMaxEntries);
}

// Totals from 0; a qualifying keeps its values.
void PrepareResults() {
  Plan.SizeSetByHand.fill(false);
  if (results::QualifyingHeld) {
    for (int i = 1; i <= Entries(); ++i) {
      results::DriverResult& r = results::DriverResults[i];
      r.TotalDistance = r.TotalTime = 0;
      r.HeatsDriven = r.Points = 0;
    }
    return;
  }
  results::DriverResults.fill(results::DriverResult{});
  for (int i = 1; i <= Entries(); ++i)
    results::DriverResults[i].DriverNo = static_cast<uint8_t>(drivers::EventOrder[i]);
}

std::vector<int> ResultOrder() {
  std::vector<int> order;
  for (int i = 1; i <= Entries(); ++i) order.push_back(results::DriverResults[i].DriverNo);
  return order;
}

void ClearTotalsFrom(int first) {
  for (int i = std::max(first, 1); i <= results::kMaxEntries; ++i) {
    results::DriverResult& r = results::DriverResults[i];
    r.TotalDistance = r.TotalTime = 0;
    r.HeatsDriven = r.Points = 0;
  }
}

// Continue the stored event as a further part, or start a new one. An event read back at
// start-up is the only copy of an interrupted evening: its files never go unasked.
void EventParts() {
  const bool restored = results::Event.Restored;
  if (restored && Series.PlanAborted) return;
  results::Event.Restored = false;
  bool further = false;
  if ((Series.EventPartCount > 0 && settings.ResumeEventOption && !Series.PlanAborted) || restored)
    further = ui::AskChoice(ui::Text(ui::kTextContinueEvent), ui::Text(ui::kTextNewEvent));
  if (further) {
    results::EventPartNo = std::min(results::EventPartNo + 1, results::kMaxEventParts);
  } else {
    // A new event: the series data of the old one go too, so that a heat of the new event
    // is never read back with the totals of the old one.
    results::DeleteEventFiles(results::EventPartNo);
    results::EventPartNo = 1;
    for (auto& best : results::Event.DriverBestTable) best = results::DriverBest{};
    results::PartLapTable.fill(results::PartLapRecord{});
  }
  if (!results::QualifyingHeld && !further) results::DeleteEventDataFiles(1);
}

void ResetBookkeeping() {
  Series.SeriesTime = 0;
  results::EventValues& e = results::Event;
  e.SeriesBestLap = core::kNoBestLap;
  e.SeriesBestLapDriver = e.SeriesBestLapHeat = e.SeriesBestLapLane = 0;
  e.SeriesMostLaps = 0;
  e.SeriesMostLapsTime = core::kNoBestLap;
  e.SeriesMostLapsDriver = e.SeriesMostLapsHeat = e.SeriesMostLapsLane = 0;
  for (int slot = 1; slot <= core::kMaxSlots; ++slot) {
    core::Lanes.CarriedLaps[slot] = 0;
    core::Lanes.LapCount[slot] = 0;
  }
  for (int lane = 1; lane <= core::kMaxLanes; ++lane) core::Lanes.LaneDistance[lane] = 0;
  for (HeatGroup& group : Plan.Group) group.HeatCount = group.HeatsRun = 0;
  core::Race.RaceKind = core::ComputeRaceKind();
  CountHeats();
  results::Event.HeatsPlanned = Plan.TotalHeats;
  display::Display.HeatCount = Plan.TotalHeats;
  // Ranked from the first heat on as the restore of this event would rank it.
  results::Event.FinishLapRanking = results::RanksByFinishLap(
      results::StoredKindOf(core::Race.RaceKind), settings.SeriesLimitKind);
  results::Event.WholeLaps = core::Race.FinishLapMode;
}

void StartHeats() {
  core::Race.HeatNumber = 1;
  Series.SeriesEnded = false;
  core::Race.NewGroupFlag = true;
  Series.HeatRestart = false;
  Plan.CurrentGroup = Plan.GroupCount;
  if (settings.ChooseNextGroup && Plan.GroupCount > 1) Plan.CurrentGroup = PickGroup();
}

bool WithStartSequence() {
  const core::RaceState& r = core::Race;
  return r.OvertimeDisplay || r.FinishLapMode || r.NewGroupFlag || settings.SeriesLimitKind == 4;
}

void RunHeat(RunState& run) {
  core::ResetRaceState();
  display::Display.EarlierRunsTime = Series.SeriesTime;  // the series in runs shows the sum
  display::DrawRaceScreen();
  ui::BottomLineRace();
  ui::SetColours(settings.ColourL.fg, display::RaceBackground(), false);
  race::RunRace(WithStartSequence(), false);
  run.aborted = core::Race.RaceAborted;
  run.step = run.aborted ? kLineUp : kHeatEnded;
  Series.SeriesTime += core::Race.RaceElapsed;
}

bool Counts(const RunState& run) {
  return !Series.HeatRestart && !run.aborted;
}

// Esc: go on with the step given, or stop the series.
void AskStop(RunState& run, int resume) {
  const bool go_on = ui::AskChoice(ui::Text(ui::kTextContinue), ui::Text(ui::kTextStop));
  ui::keys = ui::KeyFlags{};
  run.step = go_on ? resume : kStop;
}

void HeatStep(RunState& run) {
  switch (run.step) {
    case kLineUp: {
      const int heat = core::Race.HeatNumber;
      if ((core::Race.NewGroupFlag || settings.StandingsBeforeHeat) && heat > 1)
        results::ShowStandings(false, false);
      ui::PollKeys();
      PrepareHeat(Plan.CurrentGroup);
      const bool go_on = HeatLineUp(Plan.CurrentGroup);
      ui::keys = ui::KeyFlags{};
      // Esc in the line-up: going on brings the line-up of the same heat back.
      if (!go_on)
        AskStop(run, kLineUp);
      else
        run.step = kHeat;
      break;
    }
    case kHeat:
      RunHeat(run);
      break;
    case kHeatEnded:
      for (int lane = 1; lane <= core::LanesInUse(); ++lane)
        core::Lanes.LaneDistance[lane] = core::Lanes.LapCount[lane];
      run.step = kResult;
      run.fresh = true;
      break;
    case kResult: {
      if (settings.PointsRanking && run.fresh) {
        AwardPoints();
        EditPoints();
      }
      const bool go_on = HeatResultBox(run.fresh);
      run.fresh = false;
      if (go_on) {
        run.step = kStore;
      } else if (ui::keys.KeyEsc) {
        AskStop(run, kResult);
      }
      break;
    }
    case kStore:
      if (Counts(run)) {
        RecordSeriesBests();
        AccumulateHeat();
        results::WriteEventData();
        results::SaveEventResults(results::EventPartNo);
      }
      run.step = kRotate;
      break;
    case kRotate:
      if (Counts(run)) {
        const int g = Plan.CurrentGroup;
        ++Plan.Group[g].HeatsRun;
        Plan.CurrentGroup = RotateGroup(g);
        core::Race.NewGroupFlag = Plan.CurrentGroup != g;
      }
      run.step = kNextHeat;
      break;
    case kNextHeat:
      if (Counts(run)) {
        core::Race.HeatNumber = static_cast<uint8_t>(core::Race.HeatNumber + 1);
        Series.SeriesEnded = SeriesOver(core::Race.HeatNumber);
      }
      run.step = kLineUp;
      break;
    default:
      break;
  }
}

void HeatLoop(RunState& run) {
  run.step = kLineUp;
  do {
    if (Series.HeatRestart) {
      run.step = kLineUp;
      Series.HeatRestart = false;
      run.aborted = false;
    }
    HeatStep(run);
    race::MenuIdleHook(4);
  } while (!Series.SeriesEnded && run.step != kStop);
}

bool HasResults() {
  for (int i = 1; i <= Entries(); ++i)
    if (results::DriverResults[i].TotalDistance > 0) return true;
  return false;
}

void FinalStandings() {
  ++Series.EventPartCount;
  results::MergeRunningHeat(Entries(), false);
  results::RankResults(Entries());
  results::ShowStandings(false, true);
  results::AutoPrintAtSeriesEnd();
  results::AutoSaveAtSeriesEnd();
  if (seriesHooks.ResultsMenu != nullptr) seriesHooks.ResultsMenu();
  const int n = std::clamp(results::LargestEntryCount(), 0, results::kMaxEntries);
  results::CopyRankingBack(n);
  for (int i = 1; i <= n; ++i) drivers::EventOrder[i] = results::DriverResults[i].DriverNo;
}

void BackToThePage() {
  ui::menu.MenuChoice[1] = 1;
  ui::menu.MenuChoice[2] = core::Race.SeriesRunsMode ? 4 : 3;
  ui::menu.MenuChoice[3] = 3;
  for (int level = 4; level <= ui::kMenuLevels; ++level) ui::menu.MenuChoice[level] = 0;
  ui::menu.MenuLevel = 3;
}

void SwitchOffMenuPower() {
  if (!race::menuPower.LanesPoweredFromMenu) return;
  lnk::SwitchLanePower(race::LinkPort(), 0, false);
  race::menuPower.LanesPoweredFromMenu = false;
  ui::BottomLineMenu();
}

}  // namespace

void RunSeries() {
  RunState run;
  for (int lane = 1; lane <= core::kMaxLanes; ++lane)
    run.saved_lanes[lane] = settings.LaneDriver[lane];
  SwitchOffMenuPower();
  results::RaceRanLast = false;
  ui::SaveScreenFile(kSeriesScreen, true);
  Series.PlanAborted = false;
  if (drivers::ResultEntryCount > 0) PrepareResults();
  core::Race.DuelMode =
      core::LanesInUse() == 2 && !core::Race.SeriesRunsMode &&
      ui::AskChoice(ui::Text(ui::kTextDuelSeries), ui::Text(ui::kTextNormalSeries));
  if (!core::Race.DuelMode) HeatPlanScreen(ResultOrder());
  const bool one_group_only = Plan.GroupCount <= 1;
  if (settings.SeriesLimitKind == 1 &&
      (core::Race.DuelMode || (settings.AlternateGroups && !one_group_only))) {
    ui::ShowMessage(ui::kMsgLimitKindReplaced, "", settings.ColourB.bg, settings.ColourB.fg);
    settings.SeriesLimitKind = 3;
  }
  InitPlan();
  if (core::Race.SeriesRunsMode || core::Race.DuelMode)
    ClearTotalsFrom(drivers::ResultEntryCount + 1);
  display::DrawRaceScreen();
  EventParts();
  if (!Series.PlanAborted) {
    ResetBookkeeping();
    StartHeats();
    // Behind the first line-up: this series' heat count and no totals of an earlier race.
    display::DrawRaceScreen();
    HeatLoop(run);
  }
  const bool results_there = HasResults();
  results::Event.HeatTargetInEffect = settings.SeriesHeatTarget;
  // A driver whose last heat came before the last one of the plan gets his stored part lap
  // on that heat's lane group, as the series data file already counts it.
  if (results_there) {
    results::ApplyPartLaps();
    FinalStandings();
  }
  if (Series.SeriesEnded || results_there) {
    results::QualifyingHeld = false;
    for (int level = 4; level <= ui::kMenuLevels; ++level) ui::menu.MenuChoice[level] = 0;
    ui::menu.MenuChoice[3] = 3;
    ui::menu.MenuLevel = 3;
  }
  if (Series.PlanAborted) BackToThePage();
  core::Race.DuelMode = false;
  for (int lane = 1; lane <= core::kMaxLanes; ++lane)
    settings.LaneDriver[lane] = run.saved_lanes[lane];
  drivers::LoadLaneDrivers(drivers::CurrentDriverFile());
  ui::LoadScreenFile(kSeriesScreen, true);
  ui::menu.RepaintBox = false;
}

}  // namespace series
