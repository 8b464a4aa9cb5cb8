// The qualifying run from its first driver to the order it sets.
#include <algorithm>

#include "core/globals.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "display/race-screen.h"
#include "drivers/driver-file.h"
#include "drivers/entry-list.h"
#include "drivers/globals.h"
#include "menus/menu.h"
#include "menus/stop-question.h"
#include "platform/console.h"
#include "race/race-run.h"
#include "results/evaluation.h"
#include "results/globals.h"
#include "results/race-files.h"
#include "results/series-state.h"
#include "results/standings.h"
#include "series/globals.h"
#include "series/qualifying.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/ask-choice.h"
#include "ui/frames.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/screenfile.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace series {

namespace {

using core::Lanes;
using settings::settings;

constexpr const char* kMenuScreen = "H_MENU";
constexpr int kStepLevel = 5;
constexpr int kIdleMs = 50;

uint8_t& Step() {
  return ui::menu.MenuChoice[kStepLevel];
}

int Entries() {
  return std::clamp(drivers::ResultEntryCount, 0, drivers::kMaxEntries);
}

void ReloadLaneDrivers() {
  drivers::LoadLaneDrivers(drivers::CurrentDriverFile());
}

// The results of the event before: no stored part survives a new qualifying.
void ClearEvent() {
  results::DeleteEventFiles(results::EventPartNo);
  results::Event.Restored = false;  // its files are gone: nothing is left to go on with
  // Entry i holds driver i of the starting order: an entry left from another event would
  // take a driver's place in the ranking and drop him from the order.
  for (int e = 1; e <= drivers::kMaxEntries; ++e) {
    results::DriverResult& r = results::DriverResults[e];
    r = results::DriverResult{};
    if (e <= Entries()) r.DriverNo = static_cast<uint8_t>(drivers::EventOrder[e]);
  }
  core::ResetSeriesState();
  BoxDrawn = false;
  qualifying.RestartRequested = false;
  qualifying.ResultStored = false;
}

// Step 2: driver k alone on the qualifying lane, without a start sequence.
void DriveRun() {
  const int lane = QualifyingLaneInUse();
  for (int l = 1; l <= core::LanesInUse(); ++l) settings.LaneDriver[l] = 0;
  settings.LaneDriver[lane] = QualifyingDriver();
  ReloadLaneDrivers();
  core::ResetRaceState();
  // Each driver starts on a clean screen: no box and no lap times of the one before.
  display::ClearLapTimeTexts(lane);
  display::DrawRaceScreen();
  ui::BottomLineRace();
  race::RunRace(false, false);
  Lanes.LaneDistance[lane] = Lanes.LapCount[lane];
  if (Lanes.LapCount[lane] < 1) Lanes.BestLapTime[lane] = core::kNoBestLap;
  Step() = 3;
  ui::keys.KeyF[1] = true;  // the distance box asks for the part lap at once
  qualifying.ResultStored = false;
  BoxDrawn = false;
}

void ResultStep() {
  if (!qualifying.ResultStored) {
    StoreQualifyingResult(QualifyingEntry());
    qualifying.ResultStored = true;
  }
  const bool restart = settings.QualifyByDistance ? DistanceResultBox() : BestLapResultBox();
  if (restart) ++Step();
}

void NextDriver() {
  const int k = qualifying.k;
  if (k >= 3 && k < Entries()) results::ShowQualifyingStandings(true, k);
  ui::PollKeys();
  ++qualifying.k;
  Step() = 1;
  BoxDrawn = false;
}

// One pass of the loop: the steps follow one another within the pass where they can.
void Pass() {
  if (Step() == 0 && menus::StopQuestion(kStepLevel, 3, 4, 1)) BoxDrawn = false;
  if (Step() == 1) ReadyBox();
  if (Step() == 2 && ui::menu.MenuChoice[kStepLevel + 1] == 0) DriveRun();
  if (Step() == 3) ResultStep();
  if (qualifying.RestartRequested) {
    qualifying.RestartRequested = false;
    Step() = 1;
    BoxDrawn = false;
  }
  if (Step() == 4) NextDriver();
}

// The boxes have no cursor: Up and Down must not move the step the menu state holds.
void MenuStepKeepingTheStep() {
  const uint8_t step = Step();
  const uint8_t level = ui::menu.MenuLevel;
  if (seriesHooks.MenuStep != nullptr) seriesHooks.MenuStep();
  if ((ui::keys.KeyUp || ui::keys.KeyDown) && ui::menu.MenuLevel == level) Step() = step;
}

// A completed qualifying sets the order of the event.
void Complete() {
  const int n = Entries();
  results::QualifyingHeld = true;
  results::MergeRunningHeat(n, false);
  results::RankResults(n);
  results::CopyRankingBack(n);
  results::WriteQualifying();
  for (int i = 1; i <= n; ++i) drivers::EventOrder[i] = results::DriverResults[i].DriverNo;
  if (ui::AskChoice(ui::Text(ui::kTextPrintQualifyingList), ui::Text(ui::kTextContinue)))
    results::PrintQualifyingList();
}

void BackToSeriesPage() {
  ui::menu.MenuChoice[kStepLevel] = 0;
  ui::menu.MenuChoice[kStepLevel - 1] = 0;
  ui::menu.MenuChoice[kStepLevel + 1] = 0;
  ui::menu.MenuLevel = kStepLevel - 2;
  SeriesPageRepaint = true;
  ui::menu.MenuChanged = false;
  menus::ClearArea(4, 14, 40, 23);
}

}  // namespace

int QualifyingLaneInUse() {
  return std::clamp(settings.QualifyingLane, 1, core::kMaxLanes);
}

int QualifyingDriver() {
  return drivers::EventOrder[std::clamp(qualifying.k, 1, drivers::kMaxEntries)];
}

int QualifyingEntry() {
  const int k = qualifying.k;
  const int driver = QualifyingDriver();
  int e = k;
  for (int i = 1; i <= std::min(k + 1, drivers::kMaxEntries); ++i) {
    if (results::DriverResults[i].DriverNo == driver) e = i;
  }
  return e;
}

void StoreQualifyingResult(int e) {
  const int lane = QualifyingLaneInUse();
  const int k = qualifying.k;
  results::DriverResult& r = results::DriverResults[e];
  r.DriverNo = static_cast<uint8_t>(QualifyingDriver());
  if (settings.QualifyByDistance) {
    r.QualifyValue = results::Stored(Lanes.LaneDistance[lane]);
    r.TotalTime = results::Stored(Lanes.BestLapTime[lane]);
  } else {
    r.QualifyValue = results::Stored(Lanes.BestLapTime[lane]);
  }
  results::MergeRunningHeat(k, false);
  results::RankResults(k);
  results::CopyRankingBack(k);
}

void RunQualifying() {
  if (Entries() == 0) {
    menus::CloseLevelBelow(4);
    return;
  }
  qualifying = QualifyingRun{};
  for (int l = 1; l <= core::kMaxLanes; ++l)
    qualifying.SavedLaneDrivers[l] = settings.LaneDriver[l];
  ClearEvent();
  results::RaceRanLast = false;
  ui::SaveScreenFile(kMenuScreen, true);
  core::Race.RaceKind = core::ComputeRaceKind();
  core::Race.HeatNumber = 0;
  display::DrawRaceScreen();
  do {
    MenuStepKeepingTheStep();
    const bool key = ui::keys.KeyReady;
    Pass();
    if (!key) platform::Idle(kIdleMs);
  } while (qualifying.k <= Entries() && Step() != 0);
  ui::LoadScreenFile(kMenuScreen, true);
  for (int l = 1; l <= core::kMaxLanes; ++l)
    settings.LaneDriver[l] = qualifying.SavedLaneDrivers[l];
  ReloadLaneDrivers();
  // Stopped before the last driver: the values so far stay, nothing is ranked or stored.
  if (qualifying.k <= Entries()) return;
  Complete();
  BackToSeriesPage();
}

}  // namespace series
