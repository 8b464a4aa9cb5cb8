/*
 * Prepares a race from the settings and the mode flags in Race: the number of lanes, the race
 * target, the race kind with its display flags, and the reset of race, lane and series state.
 * ComputeRaceKind reads the mode flags, so those flags must be set before it is called.
 * ResetRaceState clears every control flag and every lane up to kMaxLanes, not only the lanes in
 * use, and reloads the track record from the track data. ResetLane restarts a single lane during a
 * run, and ResetSeriesState clears the counts kept across heats.
 */
#include "core/race-setup.h"

#include <algorithm>

#include "core/globals.h"
#include "core/race-hooks.h"
#include "core/race-state.h"
#include "drivers/driver-best.h"
#include "drivers/globals.h"
#include "drivers/track-data.h"
#include "settings/globals.h"
#include "settings/settings.h"

namespace core {

using settings::settings;

// LaneCount 0 gives 1, and a count above kMaxLanes gives kMaxLanes, so loops from 1 to
// LanesInUse() stay within the lane arrays.
int LanesInUse() {
  return std::clamp(settings.LaneCount, 1, kMaxLanes);
}

// The checks run in order and a later match overwrites an earlier one. A single-lane series takes
// QualifyingTime, and SeriesRunsMode overrides everything. With no matching mode, RaceTarget keeps
// its previous value.
void SelectRaceTarget() {
  if (Race.TrainingMode && settings.TrainingTimed) Race.RaceTarget = settings.TrainingTime;
  if (Race.TimeRaceMode) Race.RaceTarget = settings.TimeRaceTime;
  if (Race.SeriesRaceMode && !Race.SingleLaneMode) Race.RaceTarget = settings.SeriesHeatTarget;
  if (Race.SingleLaneMode) Race.RaceTarget = settings.QualifyingTime;
  if (Race.SeriesRunsMode) Race.RaceTarget = settings.RunsHeatTarget;
}

// The first matching mode in the chain gives the kind. The checks after the chain override it in
// this order: a series in the heat menu without a duel, then a duel series, then series runs.
static uint8_t BaseKind() {
  uint8_t kind = kKindFreeTraining;
  if (Race.SeriesRaceMode) {
    kind = kKindSeries;
  } else if (Race.TimeRaceMode) {
    kind = kKindTimeRace;
  } else if (Race.LapRaceMode) {
    kind = kKindLapRace;
  } else if (Race.TrainingMode && settings.TrainingTimed) {
    kind = kKindTimedTraining;
  }
  if (Race.SeriesRaceMode && Race.HeatMenuActive && !Race.DuelMode) {
    kind = kKindSeriesAfterQualifying;
  }
  if (Race.SeriesRaceMode && Race.DuelMode) kind = kKindDuelSeries;
  if (Race.SeriesRunsMode) kind = kKindSeriesRuns;
  return kind;
}

// Only styles 2 and 3 set a flag. Any other style leaves both panel flags as ComputeRaceKind
// cleared them.
static void SetPanels(int style) {
  if (style == 2) Race.LargePanels = true;
  if (style == 3) Race.CompactPanels = true;
}

uint8_t ComputeRaceKind() {
  Race.RaceKind = BaseKind();
  // The display flags are cleared first, so each call derives them afresh and none carry over from
  // the previous kind.
  Race.FinishLapMode = false;
  Race.OvertimeDisplay = false;
  Race.LargePanels = false;
  Race.CompactPanels = false;
  if (Race.RaceKind == kKindTimeRace) {
    Race.FinishLapMode = settings.FinishLapOption;
    SetPanels(settings.PanelStyle);
  } else if (Race.RaceKind >= kKindSeries) {
    if (settings.SeriesLimitKind == 3) Race.FinishLapMode = true;
    if (settings.SeriesLimitKind == 2) Race.OvertimeDisplay = true;
    if (settings.SeriesLimitKind == 4) {
      Race.FinishLapMode = true;
      Race.OvertimeDisplay = false;
    }
    if (Race.SingleLaneMode) {
      SetPanels(settings.QualifyingPanelStyle);
    } else if (Race.SeriesPanelStyle == 2) {
      Race.LargePanels = true;
    }
  } else {
    SetPanels(settings.PanelStyle);
    // TrainingKind3 forces compact panels, even when the panel style asked for large ones.
    if (Race.TrainingKind3) {
      Race.CompactPanels = true;
      Race.LargePanels = false;
    }
  }
  return Race.RaceKind;
}

// Every record goes back to the default record, and the write position goes to 0 so the next lap
// fills the first slot. An empty store is left as it is.
void ClearLapStore(int lane) {
  std::fill(Laps.Records[lane].begin(), Laps.Records[lane].end(), LapRecord{});
  Laps.WritePos[lane] = 0;
}

static void ClearRaceControl() {
  Race.EndRequested = Race.RaceAborted = Race.LeftWithEsc = false;
  Race.F9Pressed = Race.F10Pressed = false;
  Race.TimeOver = Race.LapsBlocked = Race.NewTrackRecord = Race.PowerOnPending = false;
  Race.TrackCallKeyRequest = Race.TrackCallInterfaceRequest = Race.TrackCallRunning = false;
  Race.StopInForce = Race.CountdownRunning = Race.TrackCallMessageShown = false;
  Race.TrackCallStart = Race.TrackCallEnd = Race.CountdownStart = 0;
  Race.TrackCallCheckTime = 0;
  Race.LastCountdownFigure = 0;
  Race.TrackCallCount = Race.TrackCallsDone = 0;
  Race.CState = Race.XSeen = false;
  Race.StopTotal = Race.StopDuration = 0;
  Race.ElapsedMinutes = Race.ElapsedSeconds = 0;
  Race.RecordLane = 0;
  // The interface-clock flags are cleared too, so the next race anchors its clock afresh.
  Race.ClockAnchored = Race.StampPlaced = Race.ClockCheckPending = Race.RestartSeen = false;
}

static void ClearResultCounters(int lane) {
  Lanes.LapsBehind[lane] = 0;
  Lanes.GapToLeader[lane] = 0;
  Lanes.LaneMetres[lane] = 0;
}

static void ClearLane(int lane) {
  Race.PassPending[lane] = false;
  Lanes.PassThisTick[lane] = Lanes.PassRecorded[lane] = Lanes.StartPassDue[lane] = false;
  Lanes.HeldPass[lane] = false;
  Lanes.LaneStarted[lane] = Lanes.LaneFinished[lane] = Lanes.LaneIdle[lane] = false;
  Lanes.FinishDisplayCount[lane] = 0;
  Lanes.LapDeduction[lane] = 0;
  Lanes.LastPassTime[lane] = Lanes.PreviousPassTime[lane] = Lanes.LanePassClock[lane] = 0;
  ClearResultCounters(lane);
  Lanes.BestLapTime[lane] = kNoBestLap;
  // DriverBest is reloaded only in DriverFieldMode 1, the mode in which OfferPersonalBests
  // compares against it.
  if (settings.DriverFieldMode == 1) Lanes.DriverBest[lane] = drivers::LaneDriverBest(lane);
}

// Race time, points and lap count are cleared up to kMaxSlots, while the lane loops stop at
// kMaxLanes. The track record restarts from the stored one.
void ResetRaceState() {
  ClearRaceControl();
  Race.TrackRecord = drivers::TrackData.RecordLapTime;
  Race.BestToneMs = 0;
  Race.BestToneStart = 0;
  for (int slot = 1; slot <= kMaxSlots; ++slot) {
    Lanes.LaneRaceTime[slot] = 0;
    Lanes.LanePoints[slot] = 0;
    Lanes.LapCount[slot] = 0;
  }
  for (int lane = 1; lane <= kMaxLanes; ++lane) ClearLane(lane);
  for (int lane = 1; lane <= kMaxLanes; ++lane) ClearLapStore(lane);
}

// Unlike ClearLane, this marks the lane as started, so its next pass counts as lap 1 and goes
// through the lap-time filter. Pass times are kept, so that first lap is timed from the lane's
// last pass before the reset.
void ResetLane(int lane) {
  if (lane < 1 || lane > kMaxLanes) return;
  Lanes.PassThisTick[lane] = false;
  Lanes.LaneFinished[lane] = false;
  Lanes.LaneStarted[lane] = true;
  Lanes.LapCount[lane] = 0;
  Lanes.LapDeduction[lane] = 0;
  Lanes.LaneRaceTime[lane] = 0;
  Lanes.LanePoints[lane] = 0;
  ClearResultCounters(lane);
  Lanes.BestLapTime[lane] = kNoBestLap;
  ClearLapStore(lane);
  // With the default hooks the screen is left as it is.
  raceHooks.ClearLapTimeTexts(lane);
}

// Clears carried laps, lap counts and points for every slot, plus the track-call count. Lane flags
// and the lap store are left untouched.
void ResetSeriesState() {
  Race.TrackCallCount = 0;
  for (int slot = 1; slot <= kMaxSlots; ++slot) {
    Lanes.CarriedLaps[slot] = 0;
    Lanes.LapCount[slot] = 0;
    Lanes.LanePoints[slot] = 0;
  }
}

}  // namespace core
