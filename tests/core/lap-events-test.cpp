#include "core/lap-events.h"

#include <gtest/gtest.h>

#include "core/globals.h"
#include "drivers/globals.h"
#include "race-fixture.h"
#include "settings/globals.h"

namespace {

using core::Lanes;
using core::Race;
using racetest::calls;
using settings::settings;

class LapEventsTest : public racetest::RaceTest {};

TEST_F(LapEventsTest, FirstPassStartsTheLapAndIsStoredAsLapZero) {
  Pass(1, 100000);
  EXPECT_TRUE(Lanes.LaneStarted[1]);
  EXPECT_EQ(Lanes.LapCount[1], 0);
  EXPECT_EQ(Record(1, 0).LapNumber, 0);
  EXPECT_EQ(core::Laps.WritePos[1], 0);
  EXPECT_EQ(calls.repainted, std::vector<int>{1});

  Pass(1, 104250);
  EXPECT_EQ(Lanes.LapCount[1], 1);
  EXPECT_DOUBLE_EQ(Lanes.LastLapTime[1], 4.25);
  EXPECT_EQ(Record(1, 0).LapNumber, 1);  // lap 1 rewrites the record of the first pass
  EXPECT_EQ(RecordTime(1, 0), 4.25);
  EXPECT_EQ(core::Laps.WritePos[1], 1);
  EXPECT_EQ(Lanes.BestLapTime[1], 4.25);
  EXPECT_EQ(Lanes.BestLapNumber[1], 1);
}

TEST_F(LapEventsTest, PassesQuickerThanTheMinimumLapTimeAreDropped) {
  struct Case {
    bool falseStart;
    uint32_t second_ms;  // after a first pass at 100000
    bool counted;
  };
  settings.PowerOnDelay = 3;
  const Case cases[] = {
      {false, 101999, false},  // 1.999 s < 2 s
      {false, 102000, true},   // exactly the minimum counts
      {true, 104999, false},   // false-start lane: 2 s + 3 s
      {true, 105000, true},
  };
  for (const auto& c : cases) {
    core::ResetRaceState();
    Lanes.FalseStartLane[1] = c.falseStart;
    Pass(1, 100000);
    Pass(1, c.second_ms);
    EXPECT_EQ(Lanes.LapCount[1], c.counted ? 1 : 0) << c.second_ms;
  }
  // The next valid pass measures from the last accepted one.
  core::ResetRaceState();
  Lanes.FalseStartLane[1] = false;
  Pass(1, 100000);
  Pass(1, 101000);
  Pass(1, 104000);
  EXPECT_EQ(Lanes.LapCount[1], 1);
  EXPECT_DOUBLE_EQ(Lanes.LastLapTime[1], 4.0);
  EXPECT_DOUBLE_EQ(Lanes.PreviousPassTime[1], 100.0);
}

TEST_F(LapEventsTest, BestLapStartsAt99AndTiesReplaceItWithTheTone) {
  Pass(1, 100000);
  Pass(1, 220000);  // a first lap of 120 s
  EXPECT_EQ(Lanes.LapCount[1], 1);
  EXPECT_EQ(Lanes.BestLapTime[1], 99.0);
  EXPECT_EQ(Race.BestToneMs, 0);

  platform::test::SetClock(10 * 3600000 + 5000);
  Pass(1, 225000);
  EXPECT_EQ(Lanes.BestLapTime[1], 5.0);
  EXPECT_EQ(Lanes.BestLapNumber[1], 2);
  EXPECT_EQ(Race.BestToneMs, 300);
  EXPECT_DOUBLE_EQ(Race.BestToneStart, 36005.0);

  Race.BestToneMs = 0;
  Pass(1, 231000);  // slower
  EXPECT_EQ(Lanes.BestLapNumber[1], 2);
  EXPECT_EQ(Race.BestToneMs, 0);
  Pass(1, 236000);  // equal: a new best lap, and the tone again
  EXPECT_EQ(Lanes.BestLapNumber[1], 4);
  EXPECT_EQ(Race.BestToneMs, 300);
}

TEST_F(LapEventsTest, TrackRecordNeedsALaneLengthAndTakesTies) {
  drivers::TrackData.RecordLapTime = 4.0;
  core::ResetRaceState();
  Pass(2, 100000);
  Pass(2, 104500);
  EXPECT_FALSE(Race.NewTrackRecord);
  Pass(2, 108500);  // 4.0: equal to the record
  EXPECT_TRUE(Race.NewTrackRecord);
  EXPECT_EQ(Race.RecordLane, 2);
  EXPECT_EQ(Race.TrackRecord, 4.0);

  drivers::TrackData.LaneLength[1] = 0;
  core::ResetRaceState();
  Pass(3, 100000);
  Pass(3, 103000);
  EXPECT_FALSE(Race.NewTrackRecord);
  EXPECT_EQ(Race.TrackRecord, 4.0);
  EXPECT_EQ(Lanes.BestLapTime[3], 3.0);  // the best lap still counts
}

TEST_F(LapEventsTest, SpeedFromTheLaneLengthAndTheModelScale) {
  drivers::TrackData.LaneLength[2] = 13.5;
  drivers::TrackData.ModelScale = 32;
  Pass(2, 100000);
  Pass(2, 104500);
  EXPECT_DOUBLE_EQ(Lanes.LaneSpeed[2], 13.5 / 4.5 * 3.6);
  EXPECT_DOUBLE_EQ(Lanes.LaneScaleSpeed[2], 13.5 / 4.5 * 3.6 * 32);
}

TEST_F(LapEventsTest, LapStoreKeepsOneRecordPerLapAndOverwritesTheLastWhenFull) {
  struct Case {
    int capacity;
    std::vector<int> lapNumbers;  // records 0.. after six laps
  };
  const Case cases[] = {
      {1, {6}},
      {3, {1, 2, 6}},
      {6, {1, 2, 3, 4, 5, 6}},
      {10, {1, 2, 3, 4, 5, 6, 0}},
  };
  for (const auto& c : cases) {
    core::AllocateLapStore(c.capacity);
    core::ResetRaceState();
    for (uint32_t k = 0; k <= 6; ++k) Pass(1, 100000 + k * 3000 + k * 10);
    EXPECT_EQ(Lanes.LapCount[1], 6);
    for (size_t i = 0; i < c.lapNumbers.size(); ++i) {
      EXPECT_EQ(Record(1, static_cast<int>(i)).LapNumber, c.lapNumbers[i])
          << "capacity " << c.capacity << " record " << i;
    }
    EXPECT_NEAR(Lanes.BestLapTime[1], 3.01, 1e-9);  // counting goes on when the store is full
  }
}

TEST_F(LapEventsTest, RecordsCarryTheHeatNumber) {
  Race.HeatNumber = 3;
  Pass(1, 100000);
  Pass(1, 104000);
  EXPECT_EQ(Record(1, 0).Heat, 3);
}

TEST_F(LapEventsTest, TrackCallDeductionShortensTheLapAndMarksIt) {
  Pass(1, 100000);
  Lanes.LapDeduction[1] = 35.0;  // a 40 s stop with 5 s of run-out
  Race.StopTotal = 40.0;
  Pass(1, 145000);
  EXPECT_DOUBLE_EQ(Lanes.LastLapTime[1], 10.0);
  EXPECT_EQ(Record(1, 0).Flags, core::kLapDeducted);
  EXPECT_EQ(Lanes.LapDeduction[1], 0);
  EXPECT_DOUBLE_EQ(Lanes.LaneRaceTime[1], 145.0 - 40.0);
  Pass(1, 150000);
  EXPECT_EQ(Record(1, 1).Flags, 0);
  EXPECT_DOUBLE_EQ(Lanes.LastLapTime[1], 5.0);
}

TEST_F(LapEventsTest, StartPassAtStartMeasuresLapOneFromTheRaceStart) {
  settings.StartPassAtStart = true;
  Race.RaceStartStamp = 100.0;
  // The start pass the race run gives each lane with a driver.
  Lanes.LastPassTime[1] = Race.RaceStartStamp;
  Lanes.PassThisTick[1] = true;
  Race.CurrentLane = 1;
  core::RecordLap(false);
  EXPECT_EQ(Lanes.LapCount[1], 0);
  EXPECT_TRUE(Lanes.LaneStarted[1]);
  EXPECT_EQ(Lanes.LaneRaceTime[1], 0);

  Pass(1, 106500);
  EXPECT_EQ(Lanes.LapCount[1], 1);
  EXPECT_DOUBLE_EQ(Lanes.LastLapTime[1], 6.5);
  EXPECT_DOUBLE_EQ(Lanes.BestLapTime[1], 6.5);
  EXPECT_DOUBLE_EQ(Lanes.LaneRaceTime[1], 6.5);
}

TEST_F(LapEventsTest, PassesThatDoNotCount) {
  // The qualifying counts only its lane.
  Race.SeriesRaceMode = Race.SingleLaneMode = true;
  settings.QualifyingLane = 2;
  Pass(1, 100000);
  Pass(2, 100000);
  EXPECT_FALSE(Lanes.LaneStarted[1]);
  EXPECT_TRUE(Lanes.LaneStarted[2]);

  // A series drops lanes without a driver.
  core::ResetRaceState();
  Race.SingleLaneMode = false;
  settings.LaneDriver[3] = 0;
  Pass(3, 100000);
  EXPECT_FALSE(Lanes.LaneStarted[3]);
  Race.SeriesRaceMode = false;
  Pass(3, 100000);
  EXPECT_TRUE(Lanes.LaneStarted[3]);  // outside a series the lane counts

  // Finished lanes ignore passes; lanes beyond those in use are not looked at.
  core::ResetRaceState();
  calls = racetest::Calls{};
  Lanes.LaneFinished[1] = true;
  Pass(1, 100000);
  EXPECT_FALSE(Lanes.LaneStarted[1]);
  Pass(5, 100000);
  EXPECT_FALSE(Lanes.LaneStarted[5]);
  EXPECT_TRUE(Race.PassPending[5]);
  EXPECT_TRUE(calls.repainted.empty());
}

TEST_F(LapEventsTest, DuringTheStartSequenceAPassIsOnlyFlagged) {
  Race.LapsBlocked = true;
  Race.Stamp[2] = 100000;
  Race.PassPending[2] = true;
  core::ProcessPasses(false);
  EXPECT_TRUE(Lanes.PassThisTick[2]);
  EXPECT_FALSE(Race.PassPending[2]);
  EXPECT_FALSE(Lanes.LaneStarted[2]);
  EXPECT_EQ(Lanes.LapCount[2], 0);
}

TEST_F(LapEventsTest, DryRunRecordsWithoutRepaintingThePanel) {
  Tick({{1, 100000}}, true);
  Tick({{1, 104000}}, true);
  EXPECT_EQ(Lanes.LapCount[1], 1);
  EXPECT_TRUE(calls.repainted.empty());
  EXPECT_EQ(calls.rankingUpdates, 2);
  Race.TrackCallRunning = true;
  Tick({{1, 108000}}, true);
  EXPECT_EQ(calls.rankingUpdates, 2);  // not while a track call runs
}

TEST_F(LapEventsTest, RankingByLapsThenByTheEarlierPass) {
  struct Case {
    const char* name;
    int lanes;
    int16_t laps[9];
    double lastPass[9];
    uint8_t positions[9];
  };
  // A lane's place is 1 + the lanes ahead of it (more laps, or as many laps and an earlier
  // pass); lanes exactly level share the better place and the places below are skipped.
  const Case cases[] = {
      {"by laps", 4, {0, 5, 4, 3, 2}, {0, 10, 10, 10, 10}, {0, 1, 2, 3, 4}},
      {"equal laps by the earlier pass", 4, {0, 5, 5, 5, 2}, {0, 12, 10, 11, 9}, {0, 3, 1, 2, 4}},
      // Lanes 1 and 2 have nobody ahead: both 1st; lanes 3 and 4 have two ahead: both 3rd.
      {"two level pairs", 4, {0, 5, 5, 3, 3}, {0, 10, 10, 20, 20}, {0, 1, 1, 3, 3}},
      // Lanes 3 and 4 level behind two lanes: both 3rd, lane 5 has four ahead: 5th.
      {"level on third",
       6,
       {0, 9, 8, 7, 7, 6, 5},
       {0, 10, 10, 20, 20, 20, 20},
       {0, 1, 2, 3, 3, 5, 6}},
      {"eight level lanes",
       8,
       {0, 4, 4, 4, 4, 4, 4, 4, 4},
       {0, 30, 30, 30, 30, 30, 30, 30, 30},
       {0, 1, 1, 1, 1, 1, 1, 1, 1}},
      // The lanes without laps are level behind the one lane ahead of them.
      {"lanes without laps", 4, {0, 1, 0, 0, 0}, {0, 10, 0, 0, 0}, {0, 1, 2, 2, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    settings.LaneCount = c.lanes;
    for (int l = 1; l <= c.lanes; ++l) {
      Lanes.LapCount[l] = c.laps[l];
      Lanes.LastPassTime[l] = c.lastPass[l];
    }
    core::RankLanes();
    for (int l = 1; l <= c.lanes; ++l) EXPECT_EQ(Lanes.LanePosition[l], c.positions[l]) << l;
  }
}

TEST_F(LapEventsTest, RankingThroughPasses) {
  Tick({{1, 100000}, {2, 100100}});
  Tick({{2, 104000}});
  Tick({{1, 104500}});
  EXPECT_EQ(Lanes.LanePosition[2], 1);  // same laps, lane 2 passed first
  EXPECT_EQ(Lanes.LanePosition[1], 2);
  Tick({{1, 108000}});
  EXPECT_EQ(Lanes.LanePosition[1], 1);
  EXPECT_EQ(Lanes.LanePosition[2], 2);
}

TEST_F(LapEventsTest, CarriedLapsCountInPositionsOnlyWhenAskedAndWithoutPoints) {
  Race.SeriesRaceMode = true;
  Lanes.LapCount[1] = 5;
  Lanes.LapCount[2] = 4;
  Lanes.CarriedLaps[2] = 2.75;  // whole part counts
  Lanes.LastPassTime[1] = Lanes.LastPassTime[2] = 10;
  core::RankLanes();
  EXPECT_EQ(Lanes.LanePosition[1], 1);
  settings.CarriedLapsInPositions = true;
  core::RankLanes();
  EXPECT_EQ(Lanes.LanePosition[2], 1);
  EXPECT_EQ(Lanes.LanePosition[1], 2);
  settings.PointsRanking = true;
  core::RankLanes();
  EXPECT_EQ(Lanes.LanePosition[1], 1);
}

TEST_F(LapEventsTest, ADriverWithCarriedLapsCountsALapAtTheFirstPass) {
  Race.SeriesRaceMode = true;
  Race.HeatNumber = 2;
  Lanes.CarriedLaps[1] = 3.4;
  Pass(1, 100000);
  EXPECT_EQ(Lanes.LapCount[1], 1);
  EXPECT_EQ(Record(1, 0).Flags, core::kLapCarriedFirst);
  Pass(1, 104000);
  EXPECT_EQ(Record(1, 1).Flags, 0);

  // Not when the heat starts a new group.
  core::ResetRaceState();
  Race.NewGroupFlag = true;
  Pass(1, 100000);
  EXPECT_EQ(Lanes.LapCount[1], 0);
}

TEST_F(LapEventsTest, FirstLapOfALaterHeatIsNoBestLapInASeriesByTime) {
  Race.SeriesRaceMode = true;
  settings.SeriesLimitKind = 1;
  drivers::TrackData.RecordLapTime = 50.0;
  struct Case {
    int heat;
    double best;
  };
  for (const Case& c : {Case{1, 3.0}, Case{2, 99.0}}) {
    core::ResetRaceState();
    Race.HeatNumber = static_cast<uint8_t>(c.heat);
    Pass(1, 100000);
    Pass(1, 103000);
    EXPECT_EQ(Lanes.BestLapTime[1], c.best) << c.heat;
    EXPECT_EQ(Race.NewTrackRecord, c.heat == 1);
  }
  Pass(1, 107000);  // lap 2 of heat 2 counts
  EXPECT_EQ(Lanes.BestLapTime[1], 4.0);
}

TEST_F(LapEventsTest, IdleWatchdogWithPointsRanking) {
  settings.PointsRanking = true;
  settings.WatchdogSeconds = 10;
  platform::test::SetClock(10 * 3600000);
  Pass(1, 100000);
  Pass(2, 100000);
  Lanes.LaneFinished[2] = true;
  platform::test::AdvanceClock(10000);
  core::CheckIdleLanes();
  EXPECT_FALSE(Lanes.LaneIdle[1]);  // exactly the limit is not idle yet
  platform::test::AdvanceClock(10);
  core::CheckIdleLanes();
  EXPECT_TRUE(Lanes.LaneIdle[1]);
  EXPECT_FALSE(Lanes.LaneIdle[2]);  // finished lanes are left alone
  Pass(1, 112000);
  EXPECT_FALSE(Lanes.LaneIdle[1]);
  // Stopped time does not count.
  Race.StopTotal = 30;
  platform::test::AdvanceClock(35000);
  core::CheckIdleLanes();
  EXPECT_FALSE(Lanes.LaneIdle[1]);

  settings.PointsRanking = false;
  platform::test::AdvanceClock(60000);
  core::CheckIdleLanes();
  EXPECT_FALSE(Lanes.LaneIdle[1]);
}

}  // namespace
