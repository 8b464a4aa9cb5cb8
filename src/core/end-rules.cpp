// The end rules: when a lane has finished and when the race as a whole ends.
#include "core/globals.h"
#include "core/lap-events.h"
#include "core/race-hooks.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "settings/globals.h"
#include "settings/settings.h"

namespace core {

using settings::settings;

// True for a series heat or run whose limit kind is 4; the time rules then end it by laps instead.
static bool SeriesProgrammeByLaps() {
  return (Race.SeriesRaceMode || Race.SeriesRunsMode) && settings.SeriesLimitKind == 4;
}

// A lane already finished is left alone, so its power is switched off only once.
static void FinishLane(int lane, bool powerOff) {
  if (Lanes.LaneFinished[lane]) return;
  Lanes.LaneFinished[lane] = true;
  if (powerOff) raceHooks.SwitchLanePower(lane, false);
}

static bool AllFinished(int lanes) {
  for (int lane = 1; lane <= lanes; ++lane) {
    if (!Lanes.LaneFinished[lane]) return false;
  }
  return true;
}

static bool AnyFinished(int lanes) {
  for (int lane = 1; lane <= lanes; ++lane) {
    if (Lanes.LaneFinished[lane]) return true;
  }
  return false;
}

// Lanes at the lap limit finish with their power off; the others as the rule says once
// the first one is in.
enum class AfterFirst { kNoLapOnly, kNoLapOrIdle, kNoLapOrNextPass };

// Lanes at or over the limit finish first; only once one has do lanes without a lap finish, plus
// idle or just-passed lanes as the rule says. Example: limit 20, counts 20, 12, 0 with kNoLapOnly:
// lanes 1 and 3 finish, lane 2 races on.
static void FinishByLaps(int limit, AfterFirst rule) {
  int lanes = LanesInUse();
  for (int lane = 1; lane <= lanes; ++lane) {
    if (Lanes.LapCount[lane] >= limit) FinishLane(lane, true);
  }
  if (!AnyFinished(lanes)) return;
  for (int lane = 1; lane <= lanes; ++lane) {
    if (Lanes.LapCount[lane] == 0) FinishLane(lane, false);
    if (rule == AfterFirst::kNoLapOrIdle && Lanes.LaneIdle[lane]) FinishLane(lane, false);
    if (rule == AfterFirst::kNoLapOrNextPass && Lanes.PassRecorded[lane]) FinishLane(lane, false);
  }
  if (AllFinished(lanes)) Race.EndRequested = true;
}

// Once time is up, each lane finishes on its next recorded pass; lanes with no lap finish at once.
static void FinishLapAfterTime(bool timeOver) {
  if (!timeOver) return;
  Race.TimeOver = true;
  int lanes = LanesInUse();
  for (int lane = 1; lane <= lanes; ++lane) {
    if (Lanes.LapCount[lane] == 0 || Lanes.PassRecorded[lane]) FinishLane(lane, true);
  }
  if (AllFinished(lanes)) Race.EndRequested = true;
}

static void TimeOrSeriesRules(double unit, bool timeOver) {
  if (SeriesProgrammeByLaps()) {
    int limit = Race.SeriesRaceMode ? settings.SeriesHeatTarget : settings.RunsHeatTarget;
    FinishByLaps(limit, AfterFirst::kNoLapOrIdle);
  } else if (!Race.FinishLapMode) {
    // A plain time race ends RunOutSeconds after the target: unit 60, target 5, run-out 10 gives
    // 310 seconds.
    if (Race.RaceElapsed >= unit * Race.RaceTarget + settings.RunOutSeconds) {
      Race.EndRequested = true;
    }
  } else {
    FinishLapAfterTime(timeOver);
  }
}

static void LapRaceRules() {
  int limit = settings.LapRaceLaps;
  switch (settings.LapRaceEndRule) {
    case 2:
      FinishByLaps(limit, AfterFirst::kNoLapOrNextPass);
      break;
    case 3:
      FinishByLaps(limit, AfterFirst::kNoLapOnly);
      break;
    // Any rule other than 2 or 3: the first lane to reach the limit ends the race for all.
    default: {
      int lanes = LanesInUse();
      for (int lane = 1; lane <= lanes; ++lane) {
        if (Lanes.LapCount[lane] >= limit) Race.EndRequested = true;
      }
    }
  }
}

static void AdvanceFinishDisplay() {
  bool justFinished = false;
  for (int lane = 1; lane <= kMaxLanes; ++lane) {
    if (!Lanes.LaneFinished[lane]) continue;
    if (Lanes.FinishDisplayCount[lane] < 3) ++Lanes.FinishDisplayCount[lane];
    // The count stops at 3; reaching 1 marks a finish in this pass, so the ranking is repainted
    // once unless a track call is running.
    if (Lanes.FinishDisplayCount[lane] == 1) justFinished = true;
  }
  if (justFinished && !Race.TrackCallRunning) raceHooks.UpdateRanking();
}

void ApplyEndRules(bool dryRun) {
  // The race target counts minutes unless TimeUnitSeconds is set; a dry run always counts seconds.
  double unit = (settings.TimeUnitSeconds || dryRun) ? 1.0 : 60.0;
  bool timeOver = Race.RaceElapsed >= unit * Race.RaceTarget;
  if ((Race.TrainingMode && settings.TrainingTimed) || Race.SingleLaneMode || dryRun) {
    if (timeOver) Race.EndRequested = true;
  } else if (Race.SeriesRaceMode || Race.TimeRaceMode || Race.SeriesRunsMode) {
    TimeOrSeriesRules(unit, timeOver);
  } else if (Race.LapRaceMode) {
    LapRaceRules();
  }
  AdvanceFinishDisplay();
  // Cleared after every pass, so PassRecorded only reports passes since the previous call.
  for (int lane = 1; lane <= kMaxLanes; ++lane) Lanes.PassRecorded[lane] = false;
}

}  // namespace core
