// Turning the interface's pass reports into laps: the lap-time filter, the lap count and
// store, best lap and track record, speed, positions, the idle watchdog and the end rules.
// Runs once per pass of the race tick loop.
#pragma once

namespace core {

// Every lane in use: takes its pending pass, filters it and records it.
void ProcessPasses(bool dryRun);
// The lap-time filter for one lane; cancels a pass quicker than the minimum lap time.
void AcceptPass(int lane);
// Records the pass of Race.CurrentLane.
void RecordLap(bool dryRun);
// LanePosition of every lane in use: more laps first, equal laps by the earlier pass.
void RankLanes();
// Marks lanes without a pass for longer than WatchdogSeconds (with PointsRanking).
void CheckIdleLanes();
// Per-lane finish and race end of the running programme, once per tick.
void ApplyEndRules(bool dryRun);

}  // namespace core
