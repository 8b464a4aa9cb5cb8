// The race loop's side: after every loop pass of the race run it looks whether anything the
// page shows has changed (a pass, a second of the clock, a phase, a finish) and publishes a
// new state only then.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/globals.h"
#include "core/race-state.h"
#include "platform/cp437.h"
#include "web/feed.h"
#include "web/snapshot.h"
#include "web/web.h"

namespace web {

namespace {

using core::Lanes;
using core::Race;

// What decides that a new state is due; cheap enough for every loop pass.
struct ChangeKey {
  Phase phase = Phase::kIdle;
  long second = -1;
  int16_t laps[core::kMaxLanes + 1] = {};
  double lastPass[core::kMaxLanes + 1] = {};
  bool finished[core::kMaxLanes + 1] = {};
  bool idle[core::kMaxLanes + 1] = {};
  uint8_t position[core::kMaxLanes + 1] = {};
  bool operator==(const ChangeKey&) const = default;
};

struct Follower {
  ChangeKey shown;
  bool published = false;
  bool raced = false;  // a race ran since start-up: after it the page shows its end
  int nextHeat = 0;    // the series' next heat, shown between heats; 0: none
  std::array<std::string, core::kMaxLanes + 1> nextDrivers;  // UTF-8
};

Follower follower;

bool AnyProgramme() {
  return Race.TrainingMode || Race.TimeRaceMode || Race.LapRaceMode || Race.SeriesRaceMode ||
         Race.SeriesRunsMode;
}

Phase CurrentPhase() {
  if (AnyProgramme() && Race.LapsBlocked) return Phase::kCountdown;
  if (AnyProgramme() && Race.RaceLoopActive) {
    return Race.TrackCallRunning ? Phase::kTrackCall : Phase::kRunning;
  }
  return follower.raced ? Phase::kFinished : Phase::kIdle;
}

ChangeKey KeyNow(Phase phase) {
  ChangeKey key;
  key.phase = phase;
  bool racing = phase == Phase::kRunning || phase == Phase::kTrackCall;
  key.second = racing ? static_cast<long>(std::floor(std::max(0.0, Race.RaceElapsed))) : -1;
  for (int lane = 1; lane <= core::kMaxLanes; ++lane) {
    key.laps[lane] = Lanes.LapCount[lane];
    key.lastPass[lane] = Lanes.LastPassTime[lane];
    key.finished[lane] = Lanes.LaneFinished[lane];
    key.idle[lane] = Lanes.LaneIdle[lane];
    key.position[lane] = Lanes.LanePosition[lane];
  }
  return key;
}

}  // namespace

void PublishRace(Phase phase) {
  Snapshot s = TakeSnapshot(phase);
  // A line-up belongs to the pause before its heat; once the heat is under way it is stale.
  bool racing =
      phase == Phase::kCountdown || phase == Phase::kRunning || phase == Phase::kTrackCall;
  if (!racing && follower.nextHeat > 0) {
    s.nextHeat = follower.nextHeat;
    for (int lane = 1; lane <= core::kMaxLanes; ++lane)
      s.nextDrivers[lane] = follower.nextDrivers[lane];
  }
  Publish(SnapshotJson(s, NextSeq()));
}

void ShowNextHeat(int heat, const std::array<std::string, core::kMaxLanes + 1>& drivers) {
  follower.nextHeat = std::max(0, heat);
  for (int lane = 1; lane <= core::kMaxLanes; ++lane) {
    std::string name = heat > 0 ? drivers[lane] : std::string();
    name.erase(name.find_last_not_of(' ') + 1);
    follower.nextDrivers[lane] = platform::Cp437ToUtf8(name);
  }
  if (Serving()) PublishRace(CurrentPhase());
}

void FollowRace() {
  if (!Serving()) return;
  Phase phase = CurrentPhase();
  if (phase == Phase::kCountdown || phase == Phase::kRunning) follower.raced = true;
  ChangeKey key = KeyNow(phase);
  if (follower.published && key == follower.shown) return;
  follower.shown = key;
  follower.published = true;
  PublishRace(phase);
}

void ResetFollower() {
  follower = Follower{};
}

}  // namespace web
