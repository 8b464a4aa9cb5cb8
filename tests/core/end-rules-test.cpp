/*
 * Checks core::ApplyEndRules for each programme. Tests drive it through the fixture's Tick and
 * Pass, which feed stamped passes to core::ProcessPasses and then run the end rules, or through
 * Elapsed, which only moves the race time. Stamps are in milliseconds, and a lane's first pass
 * only starts it, so laps count from its second pass. The recording hooks collect every lane power
 * switch in calls.power, so a test can check which lanes the end rules cut and in what order; only
 * the last power test wires the real modules instead.
 */
#include <gtest/gtest.h>

#include "app/wiring.h"
#include "core/globals.h"
#include "core/lap-events.h"
#include "race-fixture.h"
#include "settings/globals.h"

namespace {

using core::Lanes;
using core::Race;
using racetest::calls;
using settings::settings;

class EndRulesTest : public racetest::RaceTest {
 protected:
  // Lanes 1-3 in use, all past their first pass at 100 s.
  void StartThreeLanes() {
    // Without a third lane in use, lane 3's stamps would not be looked at.
    settings.LaneCount = 3;
    Tick({{1, 100000}, {2, 100000}, {3, 100000}});
  }
  // Moves only the race time; no pass is processed, so only time-based rules can fire.
  static void Elapsed(double seconds) {
    Race.RaceElapsed = seconds;
    core::ApplyEndRules(false);
  }
  // Builds the list the recording SwitchLanePower hook would hold, one (lane, false) per lane in
  // the order given.
  static std::vector<std::pair<int, bool>> PowerOff(std::vector<int> lanes) {
    std::vector<std::pair<int, bool>> v;
    for (int l : lanes) v.emplace_back(l, false);
    return v;
  }
};

// The end comes at the target in the programme's time unit: 3 minutes is 180 s, 3 seconds is 3 s,
// and a dry run reads the target as seconds even with minutes set.
TEST_F(EndRulesTest, TimedProgrammesEndWhenTheTimeIsOver) {
  struct Case {
    const char* name;
    void (*set)();
    bool seconds;
    bool dryRun;
    double endsAt;
  };
  const Case cases[] = {
      {"timed training, minutes", [] { Race.TrainingMode = settings.TrainingTimed = true; }, false,
       false, 180},
      {"timed training, seconds", [] { Race.TrainingMode = settings.TrainingTimed = true; }, true,
       false, 3},
      {"qualifying", [] { Race.SeriesRaceMode = Race.SingleLaneMode = true; }, false, false, 180},
      {"dry run counts seconds", [] { Race.LapRaceMode = true; }, false, true, 3},
  };
  for (const auto& c : cases) {
    // The cases share one test, so each starts from the fixture's clean race again.
    SetUp();
    c.set();
    settings.TimeUnitSeconds = c.seconds;
    settings.RunOutSeconds = 5;  // no run-out for these
    Race.RaceTarget = 3;
    // One hundredth before the limit must not end yet, which shows the comparison is inclusive at
    // the limit.
    Race.RaceElapsed = c.endsAt - 0.01;
    core::ApplyEndRules(c.dryRun);
    EXPECT_FALSE(Race.EndRequested) << c.name;
    Race.RaceElapsed = c.endsAt;
    core::ApplyEndRules(c.dryRun);
    EXPECT_TRUE(Race.EndRequested) << c.name;
  }
}

// Neither reaching the lap setting nor a very long elapsed time ends free training, with or
// without the third training kind.
TEST_F(EndRulesTest, FreeTrainingEndsOnlyByKey) {
  Race.TrainingMode = true;
  Race.RaceTarget = 1;
  settings.LapRaceLaps = 1;
  Pass(1, 100000);
  Pass(1, 104000);
  Elapsed(100000);
  EXPECT_FALSE(Race.EndRequested);
  Race.TrainingKind3 = true;
  Elapsed(100000);
  EXPECT_FALSE(Race.EndRequested);
}

// A target of 3 minutes plus 5 s of run-out gives 180 + 5 = 185 s as the first ending moment.
TEST_F(EndRulesTest, TimeRaceRunsOutAfterTheTarget) {
  Race.TimeRaceMode = true;
  Race.RaceTarget = 3;
  settings.RunOutSeconds = 5;
  Elapsed(184.99);
  EXPECT_FALSE(Race.EndRequested);
  Elapsed(185.0);
  EXPECT_TRUE(Race.EndRequested);
  EXPECT_TRUE(calls.power.empty());  // the race run cuts the power, not the end rules
}

// Limit kinds 1 and 2 both end at 30 s + 2 s run-out = 32 s.
TEST_F(EndRulesTest, SeriesByTimeRunsOutLikeATimeRace) {
  for (int limitKind : {1, 2}) {
    SetUp();
    Race.SeriesRaceMode = true;
    settings.SeriesLimitKind = limitKind;
    // The end rules look at the race kind, so it is worked out from the series limit kind first.
    core::ComputeRaceKind();
    settings.TimeUnitSeconds = true;
    Race.RaceTarget = 30;
    settings.RunOutSeconds = 2;
    Elapsed(31.9);
    EXPECT_FALSE(Race.EndRequested);
    Elapsed(32);
    EXPECT_TRUE(Race.EndRequested);
  }
}

// With the finish lap, time over does not end the race: lanes without a lap finish at once and
// lose power first, the others finish and lose power on their next pass, and the end is requested
// once every lane in use is finished.
TEST_F(EndRulesTest, FinishLapAfterTheTimeEveryLaneCompletesItsLap) {
  Race.TimeRaceMode = true;
  settings.FinishLapOption = true;
  core::ComputeRaceKind();
  ASSERT_TRUE(Race.FinishLapMode);
  settings.LaneCount = 3;
  Race.RaceTarget = 1;
  Tick({{1, 100000}, {2, 100000}});  // lane 3 never passes
  Tick({{1, 104000}, {2, 104000}});
  // The target of 1 minute makes 60 s the moment of time over.
  Elapsed(59.9);
  EXPECT_FALSE(Race.TimeOver);
  Elapsed(60.0);
  EXPECT_TRUE(Race.TimeOver);
  EXPECT_TRUE(Lanes.LaneFinished[3]);  // no lap yet
  EXPECT_FALSE(Lanes.LaneFinished[1]);
  // Keeps the race time past the limit so the end rules run after these passes still see time
  // over.
  Race.RaceElapsed = 62;
  Pass(1, 108000);
  EXPECT_TRUE(Lanes.LaneFinished[1]);
  EXPECT_FALSE(Race.EndRequested);
  Pass(1, 112000);  // a finished lane's pass is ignored
  EXPECT_EQ(Lanes.LapCount[1], 2);
  Pass(2, 109000);
  EXPECT_TRUE(Race.EndRequested);
  EXPECT_EQ(calls.power, PowerOff({3, 1, 2}));
}

// Rule 1: lane 1's passes at 100, 104 and 108 s give it the 2 laps, which ends the race without
// finishing any lane or cutting power.
TEST_F(EndRulesTest, LapRaceRuleOneEndsWithTheFirstAtTheLimit) {
  Race.LapRaceMode = true;
  settings.LapRaceEndRule = 1;
  settings.LapRaceLaps = 2;
  StartThreeLanes();
  Tick({{1, 104000}, {2, 104100}});
  EXPECT_FALSE(Race.EndRequested);
  Tick({{1, 108000}});
  EXPECT_TRUE(Race.EndRequested);
  EXPECT_FALSE(Lanes.LaneFinished[1]);
  EXPECT_TRUE(calls.power.empty());
}

// Rule 2: the first lane at the limit finishes; every other lane finishes on its next pass
// whatever its lap count, but only lanes that reached the limit are cut.
TEST_F(EndRulesTest, LapRaceRuleTwoTheOthersFinishOnTheirNextPass) {
  Race.LapRaceMode = true;
  settings.LapRaceEndRule = 2;
  settings.LapRaceLaps = 3;
  StartThreeLanes();
  Tick({{1, 104000}, {2, 104500}, {3, 105000}});
  Tick({{1, 108000}, {2, 109000}});
  Tick({{1, 112000}});  // the leader reaches 3 laps
  EXPECT_TRUE(Lanes.LaneFinished[1]);
  EXPECT_EQ(calls.power, PowerOff({1}));
  EXPECT_FALSE(Lanes.LaneFinished[2] || Lanes.LaneFinished[3]);
  Pass(3, 113000);  // lane 3 on its second lap
  EXPECT_TRUE(Lanes.LaneFinished[3]);
  EXPECT_EQ(Lanes.LapCount[3], 2);
  EXPECT_FALSE(Race.EndRequested);
  Pass(2, 114000);
  EXPECT_TRUE(Lanes.LaneFinished[2]);
  EXPECT_EQ(Lanes.LapCount[2], 3);
  EXPECT_TRUE(Race.EndRequested);
  EXPECT_EQ(calls.power, PowerOff({1, 2}));  // only the lanes at the limit lose power
}

// Rule 3: lane 3, which never passed, counts as finished as soon as lane 1 is in, while lane 2 at
// 1 lap must still reach 2.
TEST_F(EndRulesTest, LapRaceRuleThreeEveryLaneMustReachTheLimit) {
  Race.LapRaceMode = true;
  settings.LapRaceEndRule = 3;
  settings.LapRaceLaps = 2;
  settings.LaneCount = 3;
  Tick({{1, 100000}, {2, 100000}});  // lane 3 has no lap at all
  Tick({{1, 104000}, {2, 105000}});
  Tick({{1, 108000}});
  EXPECT_TRUE(Lanes.LaneFinished[1]);
  EXPECT_TRUE(Lanes.LaneFinished[3]);
  EXPECT_FALSE(Lanes.LaneFinished[2]);
  Pass(2, 109500);
  EXPECT_TRUE(Lanes.LaneFinished[2]);
  EXPECT_TRUE(Race.EndRequested);
  EXPECT_EQ(calls.power, PowerOff({1, 2}));
}

// Run for a plain series and for series runs, each reading its own heat target; the other target
// is 99, so reading the wrong one would never finish a lane.
TEST_F(EndRulesTest, SeriesByLapsFinishesNoLapAndIdleLanesOnceOneIsIn) {
  for (bool runs : {false, true}) {
    SetUp();
    Race.SeriesRaceMode = !runs;
    Race.SeriesRunsMode = runs;
    settings.SeriesLimitKind = 4;
    settings.SeriesHeatTarget = runs ? 99 : 2;
    settings.RunsHeatTarget = runs ? 2 : 99;
    settings.PointsRanking = true;
    settings.WatchdogSeconds = 5;
    settings.LaneCount = 4;
    Tick({{1, 100000}, {2, 100000}, {3, 100000}});  // lane 4 never passes
    Tick({{1, 104000}, {2, 104000}, {3, 104000}});
    Lanes.LaneIdle[3] = true;  // lane 3 has stopped on the track
    // Before any lane reaches the limit, neither the idle lane nor the lane without a pass is
    // finished.
    core::ApplyEndRules(false);
    EXPECT_FALSE(Lanes.LaneFinished[3] || Lanes.LaneFinished[4]);
    Tick({{1, 108000}});
    EXPECT_TRUE(Lanes.LaneFinished[1]);
    EXPECT_FALSE(Lanes.LaneFinished[2]);  // still driving
    EXPECT_TRUE(Lanes.LaneFinished[3]);
    EXPECT_TRUE(Lanes.LaneFinished[4]);
    EXPECT_FALSE(Race.EndRequested);
    Tick({{2, 108500}});
    EXPECT_TRUE(Race.EndRequested) << runs;
    EXPECT_EQ(calls.power, PowerOff({1, 2})) << runs;
  }
}

// A lane that is neither idle nor without laps is waited for: lane 3 finishes only when its own
// pass brings it to 2 laps.
TEST_F(EndRulesTest, SeriesByLapsWaitsForLanesStillDriving) {
  Race.SeriesRaceMode = true;
  settings.SeriesLimitKind = 4;
  settings.SeriesHeatTarget = 2;
  StartThreeLanes();
  Tick({{1, 104000}, {2, 104000}, {3, 104000}});
  Tick({{1, 108000}});
  EXPECT_TRUE(Lanes.LaneFinished[1]);
  EXPECT_FALSE(Lanes.LaneFinished[2] || Lanes.LaneFinished[3]);
  Tick({{2, 109000}});
  EXPECT_FALSE(Race.EndRequested);  // lane 3 is still on its lap
  Tick({{3, 110000}});
  EXPECT_TRUE(Race.EndRequested);
}

// The finishing pass brings two ranking updates; later end-rule runs raise the finish display
// count until it stays at 3, without further ranking updates.
TEST_F(EndRulesTest, FinishDisplayCountsToThreeAndUpdatesTheRankingOnce) {
  Race.LapRaceMode = true;
  settings.LapRaceEndRule = 3;
  settings.LapRaceLaps = 2;
  StartThreeLanes();
  Tick({{1, 104000}, {2, 104000}, {3, 104000}});
  int before = calls.rankingUpdates;
  Pass(1, 108000);
  int updates = calls.rankingUpdates;
  EXPECT_EQ(updates - before, 2);  // the lap, then the finish
  EXPECT_EQ(Lanes.FinishDisplayCount[1], 1);
  core::ApplyEndRules(false);
  core::ApplyEndRules(false);
  core::ApplyEndRules(false);
  EXPECT_EQ(Lanes.FinishDisplayCount[1], 3);
  EXPECT_EQ(calls.rankingUpdates, updates);

  Race.TrackCallRunning = true;  // no ranking update while a track call runs
  Pass(2, 109000);
  EXPECT_EQ(Lanes.FinishDisplayCount[2], 1);
  EXPECT_EQ(calls.rankingUpdates, updates);
}

// The real hooks replace the recording ones, so a power switch shows up in Race.LanePowerMark; all
// marks start on.
TEST_F(EndRulesTest, AFinishedLaneLosesPowerThroughTheLink) {
  app::WireModules();
  for (int l = 1; l <= 8; ++l) Race.LanePowerMark[l] = true;
  Race.LapRaceMode = true;
  settings.LapRaceEndRule = 3;
  settings.LapRaceLaps = 1;
  StartThreeLanes();
  Tick({{1, 104000}, {2, 104000}});
  EXPECT_FALSE(Race.LanePowerMark[1]);
  EXPECT_FALSE(Race.LanePowerMark[2]);
  EXPECT_TRUE(Race.LanePowerMark[3]);  // finished without a lap: power stays
}

// After a full tick PassRecorded is already cleared again; running only ProcessPasses shows it is
// set by the pass and left for the end rules to clear.
TEST_F(EndRulesTest, PassRecordedIsClearedAfterTheEndRules) {
  Pass(1, 100000);
  EXPECT_FALSE(Lanes.PassRecorded[1]);
  Race.Stamp[1] = 104000;
  Race.PassPending[1] = true;
  core::ProcessPasses(false);
  EXPECT_TRUE(Lanes.PassRecorded[1]);
  EXPECT_FALSE(Lanes.PassThisTick[1]);
}

}  // namespace
