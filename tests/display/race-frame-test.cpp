/*
 * Checks the frame of the race screen: the programme title centred on row 1, the twelve-column
 * label column at x 2, the lane headers spread by lane count, and the track line on row 23. Each
 * check sets flags on `Race` and fields of `settings`, draws with `display::DrawRaceScreen` and
 * reads the screen back through the fixture's `At(x, y, length)` and `AttrAt`. Tests that loop
 * over cases call `SetUp()` again for each case, so flags set by one case do not carry into the
 * next. Where the panel style or the programme decides the layout, `core::ComputeRaceKind` runs
 * before drawing.
 */
#include "core/globals.h"
#include "display-fixture.h"
#include "display/globals.h"
#include "drivers/globals.h"
#include "settings/globals.h"
#include "ui/message.h"

namespace {

using core::Race;
using displaytest::DisplayTest;
using settings::settings;

// Each case is a captureless lambda that sets the flags of one programme, paired with the title it
// must produce.
TEST_F(DisplayTest, TitleOfEveryProgramme) {
  struct Case {
    void (*set)();
    const char* title;
  };
  const Case cases[] = {
      {[] { Race.TrainingMode = true; }, "Freies Training"},
      {[] { Race.TrainingMode = settings.TrainingTimed = true; }, "Zeittraining"},
      {[] { Race.TimeRaceMode = true; }, "Zeitrennen Sofortstopp"},
      {[] { Race.TimeRaceMode = settings.FinishLapOption = true; }, "Zeitrennen Runde ausfahren"},
      {[] { Race.LapRaceMode = true; }, "Rundenrennen Sofortstopp"},
      {[] { Race.LapRaceMode = true, settings.LapRaceEndRule = 2; },
       "Rundenrennen Runde ausfahren"},
      {[] { Race.LapRaceMode = true, settings.LapRaceEndRule = 3; },
       "Rundenrennen Jede Spur ins Ziel"},
      {[] { Race.SeriesRaceMode = true; }, "Serie Sofortstopp"},
      {[] { Race.SeriesRaceMode = true, settings.SeriesLimitKind = 2; },
       "Serie Sofortstopp +Teilr."},
      {[] { Race.SeriesRaceMode = true, settings.SeriesLimitKind = 3; }, "Serie Runde ausfahren"},
      {[] { Race.SeriesRaceMode = true, settings.SeriesLimitKind = 4; }, "Serie Nach Runden"},
      {[] { Race.SeriesRunsMode = true, settings.SeriesLimitKind = 3; },
       "Serie in Durchg\x84ngen Runde ausfahren"},
      {[] { Race.SeriesRaceMode = Race.SingleLaneMode = true; }, "Qualifikation"},
  };
  for (const auto& c : cases) {
    // Calling `SetUp()` inside the test resets every flag; without it, for example, `TrainingMode`
    // from the first case would still be set in the time-race cases.
    SetUp();
    c.set();
    core::ComputeRaceKind();
    display::DrawRaceScreen();
    const std::string title = c.title;
    // The title is centred on column 40. For example, "Zeittraining" has 12 characters, so x = 40
    // - 6 = 34, and "Zeitrennen Sofortstopp" has 22, so x = 29, the column that the title-line
    // test expects.
    const int x = 40 - static_cast<int>(title.size()) / 2;
    EXPECT_EQ(At(x, 1, static_cast<int>(title.size())), title) << c.title;
    // The cell just left of the title still holds the frame's top-line byte, so the title only
    // overwrites its own width.
    EXPECT_EQ(At(x - 1, 1, 1), "\xC4") << c.title;
    EXPECT_EQ(At(1, 1, 1), "\xDA");
    EXPECT_EQ(At(1, 24, 1), "\xB3");
    EXPECT_EQ(At(80, 24, 1), "\xB3");
    // Row 25 is the status line. It holds the program name in the first 29 columns and the Esc
    // hint from column 30.
    EXPECT_EQ(At(1, 25, 29), "  KARVELON Rennleitung       ");
    EXPECT_EQ(At(30, 25, 9), "Esc=Ende ");
  }
}

// `DrawRaceTitle` redraws row 1 alone: the new title replaces the old one, the top rule is
// restored and text written below stays.
TEST_F(DisplayTest, TheRaceTitleLineLeavesTheScreenBelowIt) {
  Race.LapRaceMode = true;
  display::DrawRaceScreen();
  ui::WriteAt(5, 5, "keep");
  Race.LapRaceMode = false;
  Race.TimeRaceMode = true;
  display::DrawRaceTitle();
  EXPECT_EQ(At(29, 1, 22), "Zeitrennen Sofortstopp");
  EXPECT_EQ(At(2, 1, 20), std::string(20, '\xC4'));
  EXPECT_EQ(At(6, 6, 4), "keep");  // window (2,2): (5,5) is absolute (6,6)
}

// In a lap race to 50 laps, every label is right-aligned in the 12 columns from x 2, and rows 11
// to 15 count back from "Runde -1" to "Runde -5".
TEST_F(DisplayTest, LabelColumnOfALapRace) {
  Race.LapRaceMode = true;
  settings.LapRaceLaps = 50;
  display::DrawRaceScreen();
  const std::pair<int, const char*> rows[] = {
      {2, "Ziel 50 Rnd "},  {5, "           -"},  {6, "      Runden"},  {7, "           -"},
      {8, "       Platz"},  {9, "           -"},  {10, "Letzte Runde"}, {11, "    Runde -1"},
      {15, "    Runde -5"}, {16, "           -"}, {17, "   Bestrunde"}, {18, "    in Runde"},
      {19, "        km/h"}, {20, "            "}, {21, "    Rennzeit"},
  };
  for (auto [row, text] : rows) EXPECT_EQ(At(2, row, 12), text) << "row " << row;
}

TEST_F(DisplayTest, LabelColumnVariants) {
  // Time race in minutes and in seconds.
  Race.TimeRaceMode = true;
  settings.TimeRaceTime = 10;
  display::DrawRaceScreen();
  // The time limit is in minutes and shows as mm:ss, so 10 becomes "10:00".
  EXPECT_EQ(At(2, 2, 12), " Zeit 10:00 ");
  settings.TimeUnitSeconds = true;
  display::DrawRaceScreen();
  // With `TimeUnitSeconds` the same value 10 shows as seconds.
  EXPECT_EQ(At(2, 2, 12), "  Zeit 10 s ");
  // Model scale adds the scale-speed label.
  drivers::TrackData.ModelScale = 32;
  display::DrawRaceScreen();
  EXPECT_EQ(At(2, 20, 12), "  km/h (1:1)");
  // Free training shows its own target label.
  SetUp();
  Race.TrainingMode = true;
  display::DrawRaceScreen();
  EXPECT_EQ(At(2, 2, 12), "Freitraining");
  // Compact: labels stop after the last lap; the third training kind also drops that one.
  SetUp();
  Race.LapRaceMode = true;
  // Panel style 3 is the compact layout. `ComputeRaceKind` runs after the style change so that the
  // drawing sees it.
  settings.PanelStyle = 3;
  core::ComputeRaceKind();
  display::DrawRaceScreen();
  EXPECT_EQ(At(2, 10, 12), "Letzte Runde");
  EXPECT_EQ(At(2, 11, 12), std::string(12, ' '));
  Race.LapRaceMode = false;
  Race.TrainingMode = Race.TrainingKind3 = true;
  core::ComputeRaceKind();
  display::DrawRaceScreen();
  EXPECT_EQ(At(2, 10, 12), std::string(12, ' '));
  // Series: heat counter, no speeds or race time.
  SetUp();
  Race.SeriesRaceMode = true;
  settings.SeriesHeatTarget = 5;
  Race.HeatNumber = 3;
  // "3 von 8" takes the current heat from `Race.HeatNumber` and the total from
  // `display::Display.HeatCount`.
  display::Display.HeatCount = 8;
  display::DrawRaceScreen();
  EXPECT_EQ(At(2, 2, 12), " Zeit  5:00 ");
  EXPECT_EQ(At(2, 3, 12), "     3 von 8");
  EXPECT_EQ(At(2, 18, 12), "    in Runde");
  EXPECT_EQ(At(2, 21, 12), std::string(12, ' '));
  // A series by laps counts laps.
  settings.SeriesLimitKind = 4;
  display::DrawRaceScreen();
  EXPECT_EQ(At(2, 2, 12), "Ziel  5 Rnd ");
}

// Rows 3 and 4 of each lane start at the listed column. Two lanes are 20 columns apart, four lanes
// 15, six lanes 10 and eight lanes 8. `LaneOrderReversed` mirrors the columns so that lane 1 takes
// the rightmost one.
TEST_F(DisplayTest, LaneHeadersForTwoToEightLanesAndReversed) {
  struct Case {
    int lanes;
    bool reversed;
    std::vector<int> columns;
  };
  const Case cases[] = {
      {2, false, {30, 50}},
      {4, false, {20, 35, 50, 65}},
      {4, true, {65, 50, 35, 20}},
      {6, false, {20, 30, 40, 50, 60, 70}},
      {8, false, {16, 24, 32, 40, 48, 56, 64, 72}},
      {8, true, {72, 64, 56, 48, 40, 32, 24, 16}},
  };
  for (const auto& c : cases) {
    SetUp();
    settings.LaneOrderReversed = c.reversed;
    SetLanes(c.lanes);
    Race.LapRaceMode = true;
    display::DrawRaceScreen();
    for (int lane = 1; lane <= c.lanes; ++lane) {
      const int x = c.columns[static_cast<size_t>(lane - 1)];
      const std::string n = std::to_string(lane);
      EXPECT_EQ(At(x, 3, 8), "Spur " + n + "  ") << c.lanes << " lanes, lane " << lane;
      EXPECT_EQ(At(x, 4, 8), "Lauf" + n + "N  ") << c.lanes << " lanes, lane " << lane;
      // The expected attribute puts the lane's colour in the low four bits and the background of
      // `ColourL` in the high four. For example, colour 4 on background 1 gives 0x14.
      const uint8_t colour =
          static_cast<uint8_t>(settings.LaneColour[lane] | settings.ColourL.bg << 4);
      EXPECT_EQ(AttrAt(x, 3), colour) << c.lanes << " lanes, lane " << lane;
    }
  }
}

// In qualifying only the configured lane gets a header. Lane 3 sits at column 50 and lane 1's
// column 20 stays blank.
TEST_F(DisplayTest, QualifyingShowsOnlyItsLane) {
  Race.SeriesRaceMode = Race.SingleLaneMode = true;
  settings.QualifyingLane = 3;
  display::DrawRaceScreen();
  EXPECT_EQ(At(50, 3, 8), "Spur 3  ");
  EXPECT_EQ(At(20, 3, 8), std::string(8, ' '));
  EXPECT_EQ(At(2, 19, 12), "        km/h");  // the qualifying is not the series
}

TEST_F(DisplayTest, InformationLine) {
  Race.LapRaceMode = true;
  display::DrawRaceScreen();
  // The track part of row 23 comes from the fixture's track data: name and length to two decimals.
  EXPECT_EQ(At(2, 23, 36), "Bahn:         Testbahn     12.00 m  ");
  EXPECT_EQ(At(38, 23, 8), "        ");  // no record yet
  drivers::TrackData.RecordLapTime = 4.25;
  drivers::TrackData.RecordHolder = "Anna";
  drivers::TrackData.RecordDate = "01.06.2026";
  display::DrawRaceScreen();
  // The record time is written with three decimals, so 4.25 becomes "4.250s", followed by the
  // holder and the date.
  EXPECT_EQ(At(38, 23, 41), "Rekord: 4.250s  Anna           01.06.2026");
  // No lane lengths, no line.
  drivers::TrackData.LaneLength[1] = 0;
  display::DrawRaceScreen();
  EXPECT_EQ(At(2, 23, 20), std::string(20, ' '));
}

}  // namespace
