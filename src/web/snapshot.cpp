// The snapshot of the race, taken in the race loop's own thread.
#include "web/snapshot.h"

#include <algorithm>
#include <cmath>

#include "core/globals.h"
#include "core/race-setup.h"
#include "display/race-screen.h"
#include "drivers/driver-file.h"
#include "drivers/globals.h"
#include "platform/cp437.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace web {

namespace {

using core::Lanes;
using core::Race;
using settings::settings;

// A race counts as limited by time in a time race, in either series mode, and in a training only
// when the setting for timed trainings is on.
bool TimeLimited() {
  return Race.TimeRaceMode || Race.SeriesRaceMode || Race.SeriesRunsMode ||
         (Race.TrainingMode && settings.TrainingTimed);
}

// Only lap races and time-limited races change the defaults; otherwise limit stays 'n', target 0
// and remaining -1. Example: a target of 5 with TimeUnitSeconds off gives 300 seconds, and at 120
// elapsed seconds remaining is 180. Past the target, remaining stays at 0.
void SetLimit(Snapshot& s) {
  // SetLimit reads s.elapsed, so it must run after TakeSnapshot has set the clock.
  if (Race.LapRaceMode) {
    s.limit = 'l';
    s.target = settings.LapRaceLaps;
  } else if (TimeLimited()) {
    s.limit = 't';
    s.target = (settings.TimeUnitSeconds ? 1 : 60) * Race.RaceTarget;
    s.remaining = std::max(0, s.target - static_cast<int>(s.elapsed));
  }
}

// Returns the first lane, from 1 up, that ranks first and has at least one lap. It returns 0 in a
// training or when no lane qualifies, and 0 then means no lane gets a gap.
int Leader(int lanes) {
  if (Race.TrainingMode) return 0;
  for (int lane = 1; lane <= lanes; ++lane) {
    if (Lanes.LanePosition[lane] == 1 && Lanes.LapCount[lane] >= 1) return lane;
  }
  return 0;
}

// Both zero and the kNoBestLap marker become 0, the snapshot's "none yet".
double LapOrNone(double seconds) {
  return seconds > 0 && seconds < core::kNoBestLap ? seconds : 0;
}

// The name as the driver file holds it (up to 20 characters); the race screen's short
// name only where no record was loaded.
std::string FullName(int lane) {
  std::string name = drivers::LaneDriverRecords[static_cast<size_t>(lane)].Name;
  // If the record is all blanks, find_last_not_of gives npos, and npos + 1 wraps to 0. The whole
  // string is erased, so the short name is used.
  name.erase(name.find_last_not_of(' ') + 1);
  return name.empty() ? drivers::LaneShortNames[static_cast<size_t>(lane)] : name;
}

void TakeLane(LaneView& v, int lane, int leader) {
  v.lane = lane;
  // Lane names are consecutive text ids. Lane 3, for example, reads kTextLaneName1 + 2.
  v.name = platform::Cp437ToUtf8(ui::Text(ui::kTextLaneName1 + lane - 1));
  // Without a driver set for the lane, driver stays empty, which the page reads as no driver.
  if (settings.LaneDriver[lane] != 0) v.driver = platform::Cp437ToUtf8(FullName(lane));
  v.laps = display::ShownLapCount(lane);
  bool counted = Lanes.LapCount[lane] > 0;
  v.lastLap = counted ? LapOrNone(Lanes.LastLapTime[lane]) : 0;
  v.bestLap = counted ? LapOrNone(Lanes.BestLapTime[lane]) : 0;
  v.bestLapNumber = v.bestLap > 0 ? Lanes.BestLapNumber[lane] : 0;
  // The race screen ranks a lane from its first lap on, and never in a training.
  v.position = counted && !Race.TrainingMode ? Lanes.LanePosition[lane] : 0;
  // Gaps are only filled for a counted lane that is not the leader; all other lanes keep 0 and 0.
  if (leader != 0 && lane != leader && counted) {
    v.lapsBehind = Lanes.LapCount[leader] - Lanes.LapCount[lane];
    // Time behind is only taken on the same lap. Example: a leader with 10 laps at 60.2 s and this
    // lane with 10 laps at 61.0 s is 0.8 s behind.
    if (v.lapsBehind == 0) {
      v.timeBehind = Lanes.LaneRaceTime[lane] - Lanes.LaneRaceTime[leader];
    }
  }
  v.finished = Lanes.LaneFinished[lane];
  v.idle = Lanes.LaneIdle[lane];
  v.leader = lane == leader;
  v.highlight = display::LaneHighlighted(lane);
  v.colour = settings.LaneColour[lane];
  v.background = display::RaceBackground();
}

}  // namespace

// Lanes that are not shown keep a default LaneView, whose lane 0 makes SnapshotJson skip them.
Snapshot TakeSnapshot(Phase phase) {
  Snapshot s;
  s.phase = phase;
  s.programme = platform::Cp437ToUtf8(display::RaceTitle());
  // The clock is cut to whole seconds and never goes negative: 12.7 becomes 12.
  s.elapsed = std::floor(std::max(0.0, Race.RaceElapsed));
  // Before the start the clock always shows 0, whatever RaceElapsed holds.
  if (phase == Phase::kIdle || phase == Phase::kCountdown) s.elapsed = 0;
  SetLimit(s);
  if (Race.SeriesRaceMode || Race.SeriesRunsMode) s.heat = Race.HeatNumber;
  // The clamp keeps the loop below inside the lanes array.
  s.laneCount = std::clamp(core::LanesInUse(), 0, core::kMaxLanes);
  int leader = Leader(s.laneCount);
  for (int lane = 1; lane <= s.laneCount; ++lane) {
    if (display::LaneShown(lane)) TakeLane(s.lanes[lane], lane, leader);
  }
  // Example: a 20-lap race with a leader on 15 laps gives 5 to go. Without a leader it gives the
  // whole target, and it never drops below 0.
  if (s.limit == 'l') s.lapsToGo = std::max(0, s.target - (leader ? s.lanes[leader].laps : 0));
  return s;
}

// kIdle, and any value outside the enum, falls through to "idle".
const char* PhaseName(Phase phase) {
  switch (phase) {
    case Phase::kCountdown:
      return "countdown";
    case Phase::kRunning:
      return "running";
    case Phase::kTrackCall:
      return "trackcall";
    case Phase::kFinished:
      return "finished";
    case Phase::kIdle:
      break;
  }
  return "idle";
}

}  // namespace web
