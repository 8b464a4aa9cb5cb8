#include "core/lap-events.h"

#include <algorithm>

#include "core/globals.h"
#include "core/interface-clock.h"
#include "core/milliseconds.h"
#include "core/race-clock.h"
#include "core/race-hooks.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "drivers/globals.h"
#include "drivers/track-data.h"
#include "settings/globals.h"
#include "settings/settings.h"

namespace core {

using drivers::TrackData;
using settings::settings;

static bool SeriesProgramme() {
  return Race.SeriesRaceMode || Race.SeriesRunsMode;
}

// Passes a lane drops before the lap-time filter: other lanes in the qualifying, lanes
// without a driver in a series.
static bool LaneTakesPasses(int lane) {
  if (Race.SingleLaneMode && lane != settings.QualifyingLane) return false;
  if (SeriesProgramme() && settings.LaneDriver[lane] == 0) return false;
  return true;
}

static void TakePass(int lane) {
  if (!LaneTakesPasses(lane)) {
    Lanes.PassThisTick[lane] = false;
    return;
  }
  int64_t lineMs;
  if (!PlaceStamp(lane, Race.Stamp[lane], lineMs)) {
    Lanes.PassThisTick[lane] = false;
    return;
  }
  Lanes.NewPassTime[lane] = Seconds(lineMs);
  AcceptPass(lane);
  if (settings.PointsRanking && Lanes.PassThisTick[lane]) {
    Lanes.WatchdogPassClock[lane] = RaceTimeOfDay();
    Lanes.LaneIdle[lane] = false;
  }
  if (Lanes.LaneFinished[lane]) Lanes.PassThisTick[lane] = false;
}

void ProcessPasses(bool dryRun) {
  FollowInterfaceClock();
  int lanes = LanesInUse();
  for (int lane = 1; lane <= lanes; ++lane) {
    Lanes.PassThisTick[lane] = Race.PassPending[lane];
    Race.PassPending[lane] = false;
    if (Lanes.PassThisTick[lane]) TakePass(lane);
    if (Lanes.PassThisTick[lane] && !Race.LapsBlocked) {
      Race.CurrentLane = static_cast<uint8_t>(lane);
      RecordLap(dryRun);
    }
  }
}

void AcceptPass(int lane) {
  if (Lanes.LaneFinished[lane]) return;
  // A track call released within the run-out leaves the lap as it was: a deduction never
  // lengthens a lap.
  int64_t deduction = std::max<int64_t>(0, Ms(Lanes.LapDeduction[lane]));
  int64_t lap = Ms(Lanes.NewPassTime[lane]) - Ms(Lanes.LastPassTime[lane]) - deduction;
  int64_t limit = Ms(TrackData.MinLapTime);
  if (Lanes.FalseStartLane[lane]) limit += int64_t{1000} * settings.PowerOnDelay;
  // A pass behind the lane's last one is no lap, whether or not the lane has started.
  if (lap < 0 || (lap < limit && Lanes.LaneStarted[lane])) {
    Lanes.PassThisTick[lane] = false;
    return;
  }
  Lanes.LastLapTime[lane] = Seconds(lap);
  Lanes.PreviousPassTime[lane] = Lanes.LastPassTime[lane];
  Lanes.LastPassTime[lane] = Lanes.NewPassTime[lane];
  Lanes.LanePassClock[lane] = RaceTimeOfDay();
}

// A driver who brought laps from an earlier heat counts a lap at his first pass.
static bool CarryOverStart(int lane) {
  return SeriesProgramme() && !Race.SingleLaneMode && !Race.DuelMode && !Race.FinishLapMode &&
         !Race.OvertimeDisplay && !Race.NewGroupFlag && Lanes.CarriedLaps[lane] > 0;
}

static void WriteLapRecord(int lane, bool carryOver) {
  uint8_t flags = 0;
  // A negative deduction (call released within the run-out) lengthens only this lap too.
  if (Ms(Lanes.LapDeduction[lane]) > 0) flags |= kLapDeducted;
  Lanes.LapDeduction[lane] = 0;
  if (carryOver && Lanes.LapCount[lane] == 1) flags |= kLapCarriedFirst;
  auto pos = static_cast<size_t>(Laps.WritePos[lane]);
  if (pos >= Laps.Records[lane].size()) return;  // no store allocated
  LapRecord& record = Laps.Records[lane][pos];
  record.Flags = flags;
  record.LapNumber = Lanes.LapCount[lane];
  record.LapTime = platform::ToReal48(Lanes.LastLapTime[lane]);
  record.Heat = Race.HeatNumber;
}

static void UpdateSpeed(int lane) {
  double lap = Lanes.LastLapTime[lane];
  if (TrackData.LaneLength[1] <= 0 || lap <= 0) return;
  Lanes.LaneSpeed[lane] = TrackData.LaneLength[lane] / lap * 3.6;
  if (TrackData.ModelScale > 0)
    Lanes.LaneScaleSpeed[lane] = Lanes.LaneSpeed[lane] * TrackData.ModelScale;
}

// The first lap of a later heat never counts as best lap in a series by time.
static bool BestLapEligible(int lane) {
  return !(SeriesProgramme() && settings.SeriesLimitKind == 1 && Lanes.LapCount[lane] < 2 &&
           Race.HeatNumber > 1);
}

static void UpdateBestLaps(int lane, bool eligible) {
  int64_t lap = Ms(Lanes.LastLapTime[lane]);
  if (!eligible) return;
  if (lap <= Ms(Lanes.BestLapTime[lane])) {  // a tie is a new best lap, with its tone
    Race.BestToneStart = RaceTimeOfDay();
    Race.BestToneMs = static_cast<uint16_t>(settings.SignalToneMs);
    Lanes.BestLapNumber[lane] = Lanes.LapCount[lane];
    Lanes.BestLapTime[lane] = Lanes.LastLapTime[lane];
  }
  if (lap <= Ms(Race.TrackRecord) && TrackData.LaneLength[1] > 0) {
    Race.TrackRecord = Lanes.LastLapTime[lane];
    Race.NewTrackRecord = true;
    Race.RecordLane = static_cast<uint8_t>(lane);
  }
}

void RecordLap(bool dryRun) {
  int lane = Race.CurrentLane;
  if (lane < 1 || lane > kMaxLanes) return;
  Lanes.PassRecorded[lane] = Lanes.PassThisTick[lane];
  bool carryOver = CarryOverStart(lane);
  if (carryOver) Lanes.LaneStarted[lane] = true;
  if (Lanes.LaneStarted[lane]) ++Lanes.LapCount[lane];
  WriteLapRecord(lane, carryOver);
  // The start pass given at the race start only sets the reference.
  bool counting = !(settings.StartPassAtStart && !Lanes.LaneStarted[lane]);
  if (counting) UpdateSpeed(lane);
  if (Lanes.LapCount[lane] == 1) {
    Lanes.BestLapTime[lane] = counting ? kNoBestLap : Lanes.LastLapTime[lane];
    Lanes.BestLapNumber[lane] = counting ? 1 : Lanes.LapCount[lane];
  }
  if (Lanes.LapCount[lane] > 0) UpdateBestLaps(lane, BestLapEligible(lane));
  if (Lanes.LaneStarted[lane] && counting) {
    Lanes.LaneRaceTime[lane] = Lanes.LastPassTime[lane] - Race.RaceStartStamp - Race.StopTotal;
  }
  Lanes.LaneStarted[lane] = true;
  if (Lanes.LapCount[lane] > 0) RankLanes();
  if (!dryRun) raceHooks.RepaintLanePanel(lane);
  if (!Race.TrackCallRunning) raceHooks.UpdateRanking();
  Lanes.PassThisTick[lane] = false;
  if (Lanes.LapCount[lane] > 0 && Lanes.LapCount[lane] < Laps.LapCapacity) ++Laps.WritePos[lane];
}

static int16_t Score(int lane) {
  int score = Lanes.LapCount[lane];
  if (SeriesProgramme() && !Race.SingleLaneMode && settings.CarriedLapsInPositions &&
      !settings.PointsRanking) {
    score += static_cast<int>(Lanes.CarriedLaps[lane]);
  }
  return static_cast<int16_t>(score);
}

void RankLanes() {
  int lanes = LanesInUse();
  int16_t score[kMaxLanes + 1];
  int64_t passed[kMaxLanes + 1];
  for (int i = 1; i <= lanes; ++i) {
    score[i] = Score(i);
    passed[i] = Ms(Lanes.LastPassTime[i]);
  }
  // Lanes exactly level share the better place and the places below them are skipped, so
  // two lanes level on 3rd are both 3rd and the next is 5th.
  for (int i = 1; i <= lanes; ++i) {
    int ahead = 0;
    for (int j = 1; j <= lanes; ++j) {
      if (score[j] > score[i] || (score[j] == score[i] && passed[j] < passed[i])) ++ahead;
    }
    Lanes.LanePosition[i] = static_cast<uint8_t>(ahead + 1);
  }
}

void CheckIdleLanes() {
  if (!settings.PointsRanking) return;
  double now = RaceTimeOfDay();
  int lanes = LanesInUse();
  for (int lane = 1; lane <= lanes; ++lane) {
    if (Lanes.LaneFinished[lane]) continue;
    if (now - Lanes.WatchdogPassClock[lane] - Race.StopTotal > settings.WatchdogSeconds) {
      Lanes.LaneIdle[lane] = true;
    }
  }
}

}  // namespace core
