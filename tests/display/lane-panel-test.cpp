#include "core/globals.h"
#include "display-fixture.h"
#include "drivers/globals.h"
#include "settings/globals.h"
#include "ui/globals.h"
#include "ui/menu-state.h"

namespace {

using core::Lanes;
using core::Race;
using displaytest::DisplayTest;
using settings::settings;

class LanePanelTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    Race.LapRaceMode = true;
    core::ComputeRaceKind();
    display::DrawRaceScreen();
  }
  // Lane 1 passes at these interface times (s); the first pass starts the lane.
  static void Laps(int lane, std::vector<double> times) {
    for (double t : times) Pass(lane, static_cast<uint32_t>(t * 1000 + 0.5));
  }
  // Panel line n (1-17) of a lane, 6 characters.
  static std::string Line(int lane, int n) { return At(settings.LaneColumn[lane], 4 + n, 6); }
};

TEST_F(LanePanelTest, FirstPassShowsZerosInEverySlot) {
  Laps(1, {100});
  EXPECT_EQ(Line(1, 1), "\xDA\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(Line(1, 2), "\xB3 0  \xB3");
  EXPECT_EQ(Line(1, 3), "\xC0\xC4\xC4\xC4\xC4\xD9");
  for (int slot = 1; slot <= 6; ++slot) EXPECT_EQ(Line(1, 5 + slot), " 0.000") << slot;
  EXPECT_EQ(Line(1, 13), "      ");  // no best lap yet
  EXPECT_EQ(Line(1, 14), "      ");
}

TEST_F(LanePanelTest, LapTimesMoveDownAndTheOldestDrops) {
  Laps(1, {100, 104, 107.5, 111.7, 115.8, 119.9, 124.1, 128.0});
  EXPECT_EQ(Line(1, 2), "\xB3 7  \xB3");
  const char* expected[] = {" 3.900", " 4.200", " 4.100", " 4.100", " 4.200", " 3.500"};
  for (int slot = 1; slot <= 6; ++slot) EXPECT_EQ(Line(1, 5 + slot), expected[slot - 1]) << slot;
  EXPECT_EQ(Line(1, 13), " 3.500");  // best lap
  EXPECT_EQ(Line(1, 14), "  2   ");  // in lap 2
  // Speed of the last lap (12 m in 3.9 s) and race time.
  EXPECT_EQ(At(20, 19, 7), " 11.08 ");
  EXPECT_EQ(At(20, 21, 8), " 2:08.0 ");
  EXPECT_EQ(At(20, 20, 7), "       ");  // no model scale
}

TEST_F(LanePanelTest, ScaleSpeedWithAModelScale) {
  drivers::TrackData.ModelScale = 32;
  Laps(1, {100, 104});
  EXPECT_EQ(At(20, 19, 6), " 10.80");
  EXPECT_EQ(At(20, 20, 5), "  346");
}

TEST_F(LanePanelTest, RecordMarkFollowsTheTrackRecord) {
  Laps(1, {100, 104});
  EXPECT_EQ(Line(1, 12), "Rekord");
  Laps(2, {100, 103});
  EXPECT_EQ(Line(2, 12), "Rekord");
  Laps(1, {108.5});
  EXPECT_EQ(Line(1, 12), "      ");
  // No lane lengths, no record mark.
  SetUp();
  drivers::TrackData.LaneLength[1] = 0;
  Laps(1, {100, 104});
  EXPECT_EQ(Line(1, 12), "      ");
}

TEST_F(LanePanelTest, TrackCallLapGetsAMark) {
  Laps(1, {100, 104});
  Lanes.LapDeduction[1] = 10.0;
  Laps(1, {118.2});
  EXPECT_EQ(Line(1, 6), " 4.200");
  EXPECT_EQ(At(20, 10, 7), " 4.200c");
}

TEST_F(LanePanelTest, CarriedFirstLapShowsDashes) {
  SetUp();
  Race.LapRaceMode = false;
  Race.SeriesRaceMode = true;
  settings.CarriedLapsInPositions = true;
  Lanes.CarriedLaps[1] = 5.4;
  core::ComputeRaceKind();
  display::DrawRaceScreen();
  Laps(1, {100});
  EXPECT_EQ(Lanes.LapCount[1], 1);
  EXPECT_EQ(Line(1, 6), "--.---");
  for (int slot = 2; slot <= 6; ++slot) EXPECT_EQ(Line(1, 5 + slot), " 0.000") << slot;
  EXPECT_EQ(Line(1, 13), "      ");       // the carried lap is no best lap
  EXPECT_EQ(Line(1, 2), "\xB3 6  \xB3");  // 1 lap + 5 carried
  Laps(1, {104});
  EXPECT_EQ(Line(1, 6), " 4.000");
  EXPECT_EQ(Line(1, 7), "--.---");
}

TEST_F(LanePanelTest, FinishedLaneShowsEnde) {
  settings.LapRaceEndRule = 3;
  settings.LapRaceLaps = 2;
  Laps(1, {100, 104, 108});
  EXPECT_TRUE(Lanes.LaneFinished[1]);
  // The ranking writes the position over the panel's finish line and the mark below it.
  EXPECT_EQ(Line(1, 4), "  1   ");
  EXPECT_EQ(At(20, 9, 6), " ENDE ");
  display::DrawLanePanel(1);
  EXPECT_EQ(Line(1, 4), "-ENDE-");
}

TEST_F(LanePanelTest, BestSoFarInTraining) {
  SetUp();
  Race.LapRaceMode = false;
  Race.TrainingMode = true;
  settings.BestSoFarList = true;
  core::ComputeRaceKind();
  display::DrawRaceScreen();
  Laps(1, {100, 104, 107.5, 111.7});
  EXPECT_EQ(Line(1, 6), " 3.500");  // 4.2 was slower than the best
  EXPECT_EQ(Line(1, 7), " 3.500");
  EXPECT_EQ(Line(1, 8), " 4.000");
}

TEST_F(LanePanelTest, RankingStripShowsPositionsAndIdleLanes) {
  Laps(1, {100, 104});
  Laps(2, {100, 103, 106});
  EXPECT_EQ(At(20, 8, 6), "  2   ");
  EXPECT_EQ(At(35, 8, 6), "  1   ");
  Lanes.LaneIdle[1] = true;
  display::UpdateRanking(false);
  EXPECT_EQ(At(20, 9, 6), "STEHT ");
  // Training shows no positions.
  SetUp();
  Race.LapRaceMode = false;
  Race.TrainingMode = true;
  Laps(1, {100, 104});
  EXPECT_EQ(At(20, 8, 6), "      ");
}

TEST_F(LanePanelTest, FinishedLeaderIsAnnounced) {
  settings.LapRaceEndRule = 2;
  settings.LapRaceLaps = 1;
  Laps(2, {100});
  Laps(1, {100, 104});
  EXPECT_TRUE(Lanes.LaneFinished[1]);
  EXPECT_EQ(At(20, 3, 8), "SPUR 1  ");
  EXPECT_EQ(At(20, 4, 8), "Lauf1N  ");
  EXPECT_EQ(At(53, 2, 11), "Zieleinlauf");
}

TEST_F(LanePanelTest, LeaderHighlightAndItsInversion) {
  const uint8_t bg = static_cast<uint8_t>(settings.ColourL.bg);
  auto normal = [&](int lane) { return static_cast<uint8_t>(settings.LaneColour[lane] | bg << 4); };
  auto inverse = [&](int lane) {
    return static_cast<uint8_t>(bg | (settings.LaneColour[lane] & 7) << 4);
  };
  struct Case {
    bool highlight, inverted;
    bool lane1Inverse, lane2Inverse;
  };
  const Case cases[] = {
      {false, false, false, false},
      {true, false, false, true},
      {true, true, true, false},
  };
  for (const auto& c : cases) {
    SetUp();
    settings.LeaderHighlight = c.highlight;
    settings.HighlightInverted = c.inverted;
    Laps(1, {100, 104});
    Laps(2, {100, 103});  // lane 2 leads: same laps, earlier pass
    EXPECT_EQ(AttrAt(20, 6), c.lane1Inverse ? inverse(1) : normal(1)) << c.highlight << c.inverted;
    EXPECT_EQ(AttrAt(35, 6), c.lane2Inverse ? inverse(2) : normal(2)) << c.highlight << c.inverted;
    // Lane 1 takes the lead: both panels change.
    Laps(1, {107});
    Laps(1, {110});
    EXPECT_EQ(AttrAt(20, 6), c.lane2Inverse ? inverse(1) : normal(1)) << c.highlight << c.inverted;
    EXPECT_EQ(AttrAt(35, 6), c.lane1Inverse ? inverse(2) : normal(2)) << c.highlight << c.inverted;
  }
}

TEST_F(LanePanelTest, ThreeStylesWithF9) {
  Laps(1, {100, 104});
  ASSERT_EQ(settings.PanelStyle, 1);
  display::ChangePanelStyle();
  EXPECT_EQ(settings.PanelStyle, 2);
  EXPECT_TRUE(Race.LargePanels);
  EXPECT_TRUE(ui::menu.SettingsDirty);
  // Large: lane 1's window (2,3)-(39,7) carries name, position and the lap count in figures.
  EXPECT_EQ(At(2, 3, 7), "Spur 1 ");
  EXPECT_EQ(At(2, 5, 7), "POS: 1 ");
  EXPECT_EQ(At(10, 3, 8), "      \xDB\xDB");  // the figure 1
  display::ChangePanelStyle();
  EXPECT_EQ(settings.PanelStyle, 3);
  EXPECT_TRUE(Race.CompactPanels);
  EXPECT_EQ(Line(1, 2), "\xB3 1  \xB3");
  EXPECT_EQ(At(2, 11, 12), std::string(12, ' '));  // compact: no lap-time labels
  EXPECT_EQ(At(2, 12, 7), "Spur 1 ");              // the newest lap in figures below
  display::ChangePanelStyle();
  EXPECT_EQ(settings.PanelStyle, 1);
  EXPECT_FALSE(Race.LargePanels || Race.CompactPanels);
  EXPECT_EQ(Line(1, 6), " 4.000");
  // A lane without laps: texts back to "0.0" and no best lap.
  EXPECT_EQ(Line(2, 6), "0.0   ");
  EXPECT_EQ(Line(2, 13), "      ");
}

TEST_F(LanePanelTest, SeriesSkipsTheCompactStyle) {
  SetUp();
  Race.LapRaceMode = false;
  Race.SeriesRaceMode = true;
  core::ComputeRaceKind();
  display::ChangePanelStyle();
  EXPECT_EQ(settings.PanelStyle, 2);
  EXPECT_TRUE(Race.LargePanels);
  display::ChangePanelStyle();
  EXPECT_EQ(settings.PanelStyle, 1);
  EXPECT_FALSE(Race.LargePanels);
  // The qualifying steps its own style through all three.
  Race.SingleLaneMode = true;
  settings.QualifyingPanelStyle = 1;
  for (int expected : {2, 3, 1}) {
    display::ChangePanelStyle();
    EXPECT_EQ(settings.QualifyingPanelStyle, expected);
  }
  EXPECT_EQ(settings.PanelStyle, 1);
}

TEST_F(LanePanelTest, TrainingLaneResetClearsItsTexts) {
  Laps(1, {100, 104});
  core::ResetLane(1);
  display::RepaintLanePanel(1);
  EXPECT_EQ(Line(1, 6), "0.0   ");
  EXPECT_EQ(Line(1, 2), "\xB3 0  \xB3");
}

}  // namespace

namespace {

using displaytest::DisplayTest;

// Long texts in the last lane's narrow panel must neither wrap nor scroll the screen.
TEST_F(DisplayTest, LongRaceTimeInTheLastLaneStaysInItsPanel) {
  SetLanes(8);
  core::Race.LapRaceMode = true;
  display::DrawRaceScreen();
  struct Case {
    double seconds;
    const char* shown;
  };
  const Case cases[] = {{75.25, " 1:15.3 "}, {3725.3, " 1:02:05"}, {36125.0, "10:02:05"}};
  for (const auto& c : cases) {
    core::Lanes.LapCount[8] = 3;
    core::Lanes.LaneRaceTime[8] = c.seconds;
    display::DrawLanePanel(8);
    EXPECT_EQ(At(72, 21, 8), c.shown) << c.seconds;
    EXPECT_EQ(At(72, 5, 6), "\xDA\xC4\xC4\xC4\xC4\xBF") << c.seconds;
    EXPECT_EQ(At(2, 2, 12), "Ziel  0 Rnd ") << c.seconds;
  }
}

}  // namespace
