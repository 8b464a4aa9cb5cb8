// What the live page shows of a race, taken by the race loop from the race state: the
// programme and its phase, the clock, and per lane the driver, laps, lap times, position and
// gap with the lane's colours. The web threads never see the race state, only these.
#pragma once

#include <cstdint>
#include <string>

#include "core/race-state.h"

namespace web {

enum class Phase { kIdle, kCountdown, kRunning, kTrackCall, kFinished };

struct LaneView {
  int lane = 0;
  std::string name;    // the lane's name, UTF-8
  std::string driver;  // the driver's name as the driver file holds it, UTF-8; empty: none
  int laps = 0;        // as the lane panel shows them
  double lastLap = 0;  // 0: none yet
  double bestLap = 0;  // 0: none yet
  int bestLapNumber = 0;
  int position = 0;  // 0: not ranked (no lap yet, or a training)
  int lapsBehind = 0;
  double timeBehind = 0;  // with 0 laps behind, seconds behind the leader
  bool finished = false;
  bool idle = false;
  bool leader = false;     // position 1 with at least one lap
  bool highlight = false;  // drawn inverse on the race screen
  int colour = 7;          // colour numbers 0-15 of the race screen
  int background = 0;
};

struct Snapshot {
  Phase phase = Phase::kIdle;
  std::string programme;  // the race screen's title, UTF-8
  char limit = 'n';       // 'l' by laps, 't' by time, 'n' none (free training)
  int target = 0;         // laps, or the time target in seconds
  double elapsed = 0;     // race time, whole seconds
  int remaining = -1;     // time races: seconds to go; -1: none
  int lapsToGo = -1;      // lap races: laps the leader still has to drive; -1: none
  int heat = 0;           // heat of a series; 0 outside
  int laneCount = 0;
  LaneView lanes[core::kMaxLanes + 1];  // [1..laneCount]
  // Between the heats of a series: the next heat and its drivers by lane (UTF-8, empty: free).
  int nextHeat = 0;
  std::string nextDrivers[core::kMaxLanes + 1];
};

// The race as it stands now; only the race loop calls this.
Snapshot TakeSnapshot(Phase phase);
// The snapshot as the JSON object of /api/state and of every event; seq numbers it.
std::string SnapshotJson(const Snapshot& snapshot, uint64_t seq);
const char* PhaseName(Phase phase);

}  // namespace web
