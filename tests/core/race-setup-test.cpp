/*
 * Checks the race setup functions: how the race target and race kind follow the programme flags,
 * what ResetRaceState, ResetLane and ResetSeriesState clear and what they keep, and where the
 * drivers' personal bests come from. Each test starts from the lap-event fixture's clean four-lane
 * race and sets mode flags directly, because several of them live in Race and others in settings.
 */
#include "core/race-setup.h"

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

class RaceSetupTest : public racetest::RaceTest {};

// Field order matters: the case tables fill these flags by position.
struct Modes {
  bool training, timed, kind3, timeRace, lapRace, series, singleLane, runs;
};

void SetModes(const Modes& m) {
  Race.TrainingMode = m.training;
  settings.TrainingTimed = m.timed;
  Race.TrainingKind3 = m.kind3;
  Race.TimeRaceMode = m.timeRace;
  Race.LapRaceMode = m.lapRace;
  Race.SeriesRaceMode = m.series;
  Race.SingleLaneMode = m.singleLane;
  Race.SeriesRunsMode = m.runs;
}

// Each programme's setting gets its own value from 11 to 15, so the target shows which one was
// read; a preset of 7 that survives shows the target was left alone.
TEST_F(RaceSetupTest, RaceTargetFollowsTheProgramme) {
  settings.TrainingTime = 11;
  settings.TimeRaceTime = 12;
  settings.SeriesHeatTarget = 13;
  settings.QualifyingTime = 14;
  settings.RunsHeatTarget = 15;
  settings.LapRaceLaps = 99;
  struct Case {
    Modes modes;
    int target;
  };
  const Case cases[] = {
      {{true, true, false, false, false, false, false, false}, 11},
      {{false, false, false, true, false, false, false, false}, 12},
      {{false, false, false, false, false, true, false, false}, 13},
      {{false, false, false, false, false, true, true, false}, 14},
      {{false, false, false, false, false, false, false, true}, 15},
      // A lap race and free training leave the target as it was.
      {{false, false, false, false, true, false, false, false}, 7},
      {{true, false, false, false, false, false, false, false}, 7},
  };
  for (const auto& c : cases) {
    Race.RaceTarget = 7;
    SetModes(c.modes);
    core::SelectRaceTarget();
    // The pointer difference gives the row number for the failure message.
    EXPECT_EQ(Race.RaceTarget, c.target) << &c - cases;
  }
}

// The finish-lap option changes only time races; the panel styles are read from
// settings.PanelStyle, from the series panel choice, or from the qualifying panel setting
// according to the programme, with 2 giving large panels and 3 compact ones in most rows.
TEST_F(RaceSetupTest, RaceKindAndItsDisplayFlags) {
  struct Case {
    Modes modes;
    bool heatMenu, duel;
    int panelStyle, seriesPanel, qualifyingPanel, limitKind;
    bool finishLapOption;
    int kind;
    bool finishLap, overtime, large, compact;
  };
  const Case cases[] = {
      // Free training, timed training, third training kind.
      {{true, false, false, false, false, false, false, false}, 0, 0, 2, 1, 1, 1, 0, 0, 0, 0, 1, 0},
      {{true, true, false, false, false, false, false, false}, 0, 0, 3, 1, 1, 1, 0, 1, 0, 0, 0, 1},
      {{true, false, true, false, false, false, false, false}, 0, 0, 2, 1, 1, 1, 0, 0, 0, 0, 0, 1},
      // Lap race; time race with and without the finish lap.
      {{false, false, false, false, true, false, false, false}, 0, 0, 1, 1, 1, 1, 1, 2, 0, 0, 0, 0},
      {{false, false, false, true, false, false, false, false}, 0, 0, 2, 1, 1, 1, 1, 3, 1, 0, 1, 0},
      {{false, false, false, true, false, false, false, false}, 0, 0, 3, 1, 1, 1, 0, 3, 0, 0, 0, 1},
      // Series: limit kinds 2, 3 and 4, series panel choice, after the qualifying, duel.
      {{false, false, false, false, false, true, false, false}, 0, 0, 3, 2, 1, 2, 0, 4, 0, 1, 1, 0},
      {{false, false, false, false, false, true, false, false}, 1, 0, 1, 1, 1, 3, 0, 5, 1, 0, 0, 0},
      {{false, false, false, false, false, true, false, false}, 1, 1, 1, 1, 1, 4, 0, 6, 1, 0, 0, 0},
      {{false, false, false, false, false, false, false, true}, 0, 0, 2, 2, 1, 1, 1, 7, 0, 0, 1, 0},
      // The qualifying decides its panels itself.
      {{false, false, false, false, false, true, true, false}, 0, 0, 1, 2, 3, 1, 0, 4, 0, 0, 0, 1},
      {{false, false, false, false, false, true, true, false}, 0, 0, 1, 1, 2, 1, 0, 4, 0, 0, 1, 0},
  };
  for (const auto& c : cases) {
    SetModes(c.modes);
    Race.HeatMenuActive = c.heatMenu;
    Race.DuelMode = c.duel;
    settings.PanelStyle = c.panelStyle;
    Race.SeriesPanelStyle = static_cast<int16_t>(c.seriesPanel);
    settings.QualifyingPanelStyle = c.qualifyingPanel;
    settings.SeriesLimitKind = c.limitKind;
    settings.FinishLapOption = c.finishLapOption;
    // All four flags start set, so every one the computation must clear is seen cleared.
    Race.FinishLapMode = Race.OvertimeDisplay = Race.LargePanels = Race.CompactPanels = true;
    int row = static_cast<int>(&c - cases);
    EXPECT_EQ(core::ComputeRaceKind(), c.kind) << row;
    EXPECT_EQ(Race.RaceKind, c.kind) << row;
    EXPECT_EQ(Race.FinishLapMode, c.finishLap) << row;
    EXPECT_EQ(Race.OvertimeDisplay, c.overtime) << row;
    EXPECT_EQ(Race.LargePanels, c.large) << row;
    EXPECT_EQ(Race.CompactPanels, c.compact) << row;
  }
}

// Everything is filled with non-default values first, so each field the reset leaves alone would
// show up here.
TEST_F(RaceSetupTest, ResetRaceStateClearsWhatARaceAccumulates) {
  drivers::TrackData.RecordLapTime = 4.321;
  Race.EndRequested = Race.RaceAborted = Race.TrackCallRunning = Race.StopInForce = true;
  Race.StopTotal = 40;
  Race.TrackCallCount = 2;
  Race.RecordLane = 3;
  Race.BestToneMs = 300;
  Race.CState = Race.XSeen = true;
  Race.XState = true;  // the interface's X input is not a race's state
  for (int l = 1; l <= 8; ++l) {
    Lanes.LapCount[l] = 9;
    Lanes.LaneStarted[l] = Lanes.LaneFinished[l] = Lanes.LaneIdle[l] = true;
    Lanes.BestLapTime[l] = 3.0;
    Lanes.BestLapNumber[l] = 4;
    Lanes.LastPassTime[l] = 100;
    Lanes.LapDeduction[l] = 5;
    Lanes.CarriedLaps[l] = 7;
    Race.PassPending[l] = true;
  }
  // Lane-indexed arrays reach past the eight lanes, and the reset clears those slots too.
  Lanes.LapCount[15] = 3;
  core::Laps.Records[2][4].LapNumber = 5;
  core::Laps.WritePos[2] = 5;

  core::ResetRaceState();

  EXPECT_FALSE(Race.EndRequested || Race.RaceAborted || Race.TrackCallRunning || Race.StopInForce ||
               Race.CState || Race.XSeen);
  EXPECT_TRUE(Race.XState);
  EXPECT_EQ(Race.StopTotal, 0);
  EXPECT_EQ(Race.TrackCallCount, 0);
  EXPECT_EQ(Race.RecordLane, 0);
  EXPECT_EQ(Race.BestToneMs, 0);
  // The track record is taken again from the track data, not cleared to zero.
  EXPECT_DOUBLE_EQ(Race.TrackRecord, 4.321);
  for (int l = 1; l <= 8; ++l) {
    EXPECT_EQ(Lanes.LapCount[l], 0);
    EXPECT_FALSE(Lanes.LaneStarted[l] || Lanes.LaneFinished[l] || Lanes.LaneIdle[l]);
    EXPECT_FALSE(Race.PassPending[l]);
    // 99 s is the starting best, so any real lap beats it.
    EXPECT_EQ(Lanes.BestLapTime[l], 99.0);
    EXPECT_EQ(Lanes.LastPassTime[l], 0);
    EXPECT_EQ(Lanes.LapDeduction[l], 0);
    EXPECT_EQ(Lanes.CarriedLaps[l], 7);  // the series' carry-over survives a heat reset
  }
  EXPECT_EQ(Lanes.LapCount[15], 0);
  EXPECT_EQ(core::Laps.Records[2][4].LapNumber, 0);
  EXPECT_EQ(core::Laps.WritePos[2], 0);
}

// Only driver field mode 1 reads the stored text "6.500" into each lane's best as 6.5; mode 2
// leaves 0.
TEST_F(RaceSetupTest, DriverBestsComeFromTheDriverFileOnlyWithPersonalBests) {
  for (int lane = 1; lane <= 8; ++lane) drivers::LaneDriverRecords[lane].Free[3] = "6.500";
  settings.DriverFieldMode = 2;
  core::ResetRaceState();
  EXPECT_EQ(Lanes.DriverBest[1], 0.0);
  settings.DriverFieldMode = 1;
  core::ResetRaceState();
  EXPECT_EQ(Lanes.DriverBest[1], 6.5);
  EXPECT_EQ(Lanes.DriverBest[8], 6.5);
}

// ResetLane drops lane 2's two laps and its lap store but keeps it started and keeps its last pass
// at 110 s, and asks the hook to clear that lane's lap time texts.
TEST_F(RaceSetupTest, ResetLaneCountsFromTheNextPassAndKeepsTheReference) {
  racetest::RaceTest::Pass(2, 100000);
  racetest::RaceTest::Pass(2, 105000);
  racetest::RaceTest::Pass(2, 110000);
  ASSERT_EQ(Lanes.LapCount[2], 2);
  core::ResetLane(2);
  EXPECT_EQ(Lanes.LapCount[2], 0);
  EXPECT_TRUE(Lanes.LaneStarted[2]);
  EXPECT_EQ(Lanes.BestLapTime[2], 99.0);
  EXPECT_DOUBLE_EQ(Lanes.LastPassTime[2], 110.0);
  EXPECT_EQ(core::Laps.WritePos[2], 0);
  EXPECT_EQ(calls.clearedTexts, std::vector<int>{2});
  // The next pass is lap 1, measured from the pass before the reset.
  racetest::RaceTest::Pass(2, 114000);
  EXPECT_EQ(Lanes.LapCount[2], 1);
  EXPECT_DOUBLE_EQ(Lanes.LastLapTime[2], 4.0);
  EXPECT_EQ(RecordTime(2, 0), 4.0);
  EXPECT_EQ(Record(2, 0).LapNumber, 1);
}

// Slots 1 to 15 are checked, so the series reset covers every lane-indexed slot, unlike a heat
// reset, which keeps the carried laps.
TEST_F(RaceSetupTest, ResetSeriesStateClearsTheCarryOver) {
  for (int s = 1; s <= 15; ++s) {
    Lanes.CarriedLaps[s] = 3.5;
    Lanes.LapCount[s] = 4;
    Lanes.LanePoints[s] = 7;
  }
  Race.TrackCallCount = 3;
  core::ResetSeriesState();
  for (int s = 1; s <= 15; ++s) {
    EXPECT_EQ(Lanes.CarriedLaps[s], 0);
    EXPECT_EQ(Lanes.LapCount[s], 0);
    EXPECT_EQ(Lanes.LanePoints[s], 0);
  }
  EXPECT_EQ(Race.TrackCallCount, 0);
}

}  // namespace
