#include "core/globals.h"
#include "display-fixture.h"
#include "display/globals.h"
#include "settings/globals.h"
#include "support/expect-screen.h"
#include "ui/text-ids.h"

namespace {

using core::Race;
using displaytest::DisplayTest;
using settings::settings;

TEST_F(DisplayTest, ClockLineCountsUp) {
  Race.LapRaceMode = true;
  display::DrawRaceScreen();
  Race.RaceElapsed = 125.7;
  display::ShowRaceClock(false);
  EXPECT_EQ(At(34, 2, 16), " Laufzeit  2:05 ");
  // Every tick, also within the same second and in a dry run.
  ui::FullScreen();
  ui::WriteAt(34, 2, "xxxx");
  display::ShowRaceClock(true);
  EXPECT_EQ(At(34, 2, 16), " Laufzeit  2:05 ");
}

TEST_F(DisplayTest, ClockLineOfATimeRace) {
  Race.TimeRaceMode = true;
  settings.TimeRaceTime = 3;
  settings.InterfaceKind = 2;
  display::DrawRaceScreen();
  Race.RaceElapsed = 65.2;
  display::ShowRaceClock(false);
  EXPECT_EQ(At(34, 2, 16), " Laufzeit  1:05 ");
  EXPECT_EQ(At(61, 2, 17), " Restzeit  1:55  ");
  // Nothing is redrawn within the same second, during a track call or in a dry run.
  ui::FullScreen();
  ui::WriteAt(34, 2, "same");
  Race.RaceElapsed = 65.9;
  display::ShowRaceClock(false);
  EXPECT_EQ(At(34, 2, 4), "same");
  Race.RaceElapsed = 70;
  Race.TrackCallRunning = true;
  display::ShowRaceClock(false);
  EXPECT_EQ(At(34, 2, 4), "same");
  Race.TrackCallRunning = false;
  display::ShowRaceClock(true);
  EXPECT_EQ(At(34, 2, 4), "same");
  // Time over: the elapsed time up to a second past the target, then the end text.
  Race.RaceElapsed = 181;
  display::ShowRaceClock(false);
  EXPECT_EQ(At(34, 2, 16), " Laufzeit  3:01 ");
  EXPECT_EQ(At(61, 2, 15), "Zeit abgelaufen");
  // Finish-lap mode (or the standard interface) announces the finish instead.
  Race.FinishLapMode = true;
  Race.RaceElapsed = 183;
  ui::FullScreen();
  ui::WriteAt(34, 2, "stop");
  display::ShowRaceClock(false);
  EXPECT_EQ(At(34, 2, 4), "stop");
  EXPECT_EQ(At(53, 2, 11), "Zieleinlauf");
}

// The finish announcement has one place and covers the remaining time, whether the clock
// line or the ranking writes it, and whichever comes first.
TEST_F(DisplayTest, TheFinishTextHasOnePlaceOnTheClockLine) {
  for (bool rankingFirst : {false, true}) {
    SetUp();
    Race.TimeRaceMode = true;
    settings.TimeUnitSeconds = true;
    settings.TimeRaceTime = 10;
    settings.InterfaceKind = 0;  // the standard interface announces the finish
    display::DrawRaceScreen();
    Race.RaceElapsed = 9.2;
    display::ShowRaceClock(false);
    EXPECT_EQ(At(61, 2, 17), " Restzeit     1  ");
    const std::string finish = ui::PadRight(ui::Text(ui::kTextFinishPhase), 26);
    auto leaderFinishes = [] {
      Tick({{1, 100000}});
      Pass(1, 104000);
      core::Lanes.LaneFinished[1] = true;
      display::UpdateRanking(false);
    };
    if (rankingFirst) leaderFinishes();
    Race.RaceElapsed = 10.1;
    display::ShowRaceClock(false);
    if (!rankingFirst) leaderFinishes();
    EXPECT_EQ(At(53, 2, 26), finish) << rankingFirst;
    EXPECT_EQ(At(34, 2, 16), " Laufzeit  0:10 ") << rankingFirst;
  }
}

TEST_F(DisplayTest, ClockLineInSecondsAndSeriesInRuns) {
  Race.TimeRaceMode = true;
  settings.TimeUnitSeconds = true;
  settings.TimeRaceTime = 90;
  display::DrawRaceScreen();
  Race.RaceElapsed = 20.5;
  display::ShowRaceClock(false);
  EXPECT_EQ(At(61, 2, 17), " Restzeit    70  ");
  SetUp();
  Race.SeriesRunsMode = true;
  settings.RunsHeatTarget = 5;
  display::Display.EarlierRunsTime = 3600;
  display::DrawRaceScreen();
  Race.RaceElapsed = 65;
  display::ShowRaceClock(false);
  EXPECT_EQ(At(2, 4, 8), "01:01:05");
}

TEST_F(DisplayTest, BigFiguresZeroToNine) {
  const char* full[10][5] = {
      {"########", "##    ##", "##    ##", "##    ##", "########"},
      {"      ##", "      ##", "      ##", "      ##", "      ##"},
      {"########", "      ##", "########", "##      ", "########"},
      {"########", "      ##", "########", "      ##", "########"},
      {"##    ##", "##    ##", "########", "      ##", "      ##"},
      {"########", "##      ", "########", "      ##", "########"},
      {"########", "##      ", "########", "##    ##", "########"},
      {"########", "      ##", "      ##", "      ##", "      ##"},
      {"########", "##    ##", "########", "##    ##", "########"},
      {"########", "##    ##", "########", "      ##", "########"},
  };
  ui::FullScreen();
  for (int digit = 0; digit <= 9; ++digit) {
    platform::ClearWindow();
    display::DrawBigFigure(digit, 11, 5, display::kFigureFull);
    for (int row = 0; row < 5; ++row) {
      std::string shown = At(11, 5 + row, 10);
      for (char& c : shown) c = c == '\xDB' ? '#' : c;
      EXPECT_EQ(shown, std::string(full[digit][row]) + "  ") << digit << " row " << row;
    }
    EXPECT_EQ(At(10, 5, 1), " ");
  }
  // The half-block style: three rows, the last the bottom only.
  platform::ClearWindow();
  display::DrawBigFigure(8, 1, 1, display::kFigureHalf);
  EXPECT_EQ(At(1, 1, 8), "\xDB\xDB\xDF\xDF\xDF\xDF\xDB\xDB");
  EXPECT_EQ(At(1, 2, 8), "\xDB\xDB\xDF\xDF\xDF\xDF\xDB\xDB");
  EXPECT_EQ(At(1, 3, 8), "\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF");
  platform::ClearWindow();
  display::DrawBigFigure(4, 1, 1, display::kFigureSmall);
  EXPECT_EQ(At(1, 1, 6), "\xDB   \xDB ");
  EXPECT_EQ(At(1, 2, 6), "\xDF\xDF\xDF\xDF\xDB ");
  EXPECT_EQ(At(1, 3, 6), "    \xDF ");
}

TEST_F(DisplayTest, LargeLapTimes) {
  const std::pair<double, const char*> cases[] = {{5.123, "05.123"},
                                                  {12.3456, "12.346"},
                                                  {0, "00.000"},
                                                  {123.4, "99.999"},
                                                  {99.9996, "99.999"}};
  for (auto [t, text] : cases) EXPECT_EQ(display::BigLapTimeText(t, 3), text) << t;
  EXPECT_EQ(display::BigLapTimeText(123.4, 2), "99.99");
  ui::FullScreen();
  const int end = display::DrawBigLapTime(5.1, 1, 1, display::kFigureSmall);
  EXPECT_EQ(end, 1 + 5 * display::kSmallColumns + 2);
  EXPECT_EQ(At(13, 3, 1), "\xFE");  // the point after two figures
}

TEST_F(DisplayTest, TotalsBarLengths) {
  struct Case {
    std::vector<double> totals;
    std::vector<int> lengths;
  };
  const Case cases[] = {
      {{10, 20, 0, 20}, {1, 30, 0, 30}}, {{5}, {30}},      {{7, 7}, {30, 30}},
      {{10, 15, 20}, {1, 16, 30}},       {{0, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    double totals[9] = {};
    int lengths[9] = {};
    const int n = static_cast<int>(c.totals.size());
    for (int i = 0; i < n; ++i) totals[i + 1] = c.totals[static_cast<size_t>(i)];
    display::TotalsBarLengths(totals, n, lengths);
    for (int i = 0; i < n; ++i) EXPECT_EQ(lengths[i + 1], c.lengths[static_cast<size_t>(i)]) << i;
  }
}

TEST_F(DisplayTest, SeriesBarChartUnderThePanels) {
  Race.SeriesRaceMode = true;
  core::Lanes.CarriedLaps[1] = 10.5;
  core::Lanes.CarriedLaps[2] = 20.25;
  display::Display.WaitingGroups = {"Gruppe B"};
  display::DrawRaceScreen();
  // Four lanes: rows 20-23.
  const std::string bar1 = "Lauf1Name        \xCD  10.50";
  EXPECT_EQ(At(3, 20, static_cast<int>(bar1.size())), bar1);
  const std::string bar2 = "Lauf2Name        " + std::string(30, '\xCD') + "  20.25";
  EXPECT_EQ(At(3, 21, static_cast<int>(bar2.size())), bar2);
  EXPECT_EQ(At(3, 22, 10), std::string(10, ' '));  // no total
  EXPECT_EQ(At(61, 20, 8), "Gruppe B");
}

TEST_F(DisplayTest, GapsAndAverageSpeedsAtTheEnd) {
  settings.LaneCount = 3;
  settings::ComputeLaneLayout();
  Race.LapRaceMode = true;
  core::ComputeRaceKind();
  display::DrawRaceScreen();
  Tick({{1, 100000}, {2, 100000}, {3, 100000}});
  for (int lap = 1; lap <= 6; ++lap) {
    Pass(1, static_cast<uint32_t>(100000 + lap * 4000));
    Pass(2, static_cast<uint32_t>(100500 + lap * 4000));
    if (lap <= 4) Pass(3, static_cast<uint32_t>(100000 + lap * 5000));
  }
  display::ShowResults();
  EXPECT_EQ(core::Lanes.LapsBehind[2], 0);
  EXPECT_DOUBLE_EQ(core::Lanes.GapToLeader[2], 0.5);
  EXPECT_EQ(core::Lanes.LapsBehind[3], 2);
  display::ShowLapSummary();
  EXPECT_EQ(At(2, 9, 12), "     Abstand");
  EXPECT_EQ(At(20, 9, 8), "Sieger  ");
  const uint8_t inverse =
      static_cast<uint8_t>(settings.ColourL.bg | (settings.LaneColour[1] & 7) << 4);
  EXPECT_EQ(AttrAt(20, 9), inverse);
  EXPECT_EQ(At(35, 9, 8), "+ 0.500s");
  EXPECT_EQ(At(50, 9, 8), "2Rnd    ");
  display::ShowFinalDisplay();
  // 6 laps of 12 m in 124 s: 2.09 km/h; lane 3: 4 laps in 120 s.
  EXPECT_NEAR(core::Lanes.LaneSpeed[1], 72.0 / 124.0 * 3.6, 1e-9);
  EXPECT_DOUBLE_EQ(core::Lanes.LaneMetres[3], 48.0);
  EXPECT_EQ(At(21, 19, 7), "2.09   ");
  EXPECT_EQ(At(51, 19, 7), "1.44   ");
}

// Eight lanes stand eight columns apart: every gap cell keeps a blank before the next one
// ("+0.100s" for "+ 0.100s"; a gap of 12.345 s with two decimals).
TEST_F(DisplayTest, EightLaneGapsKeepABlankBetweenTheCells) {
  SetLanes(8);
  Race.LapRaceMode = true;
  core::ComputeRaceKind();
  display::DrawRaceScreen();
  // The gap in ms on the last of six 4-second laps; -1 and -2: a lap or two behind.
  const int gap[] = {0, 0, 100, 2201, 12345, -1, 500, 9999, -2};
  Tick({{1, 100000},
        {2, 100000},
        {3, 100000},
        {4, 100000},
        {5, 100000},
        {6, 100000},
        {7, 100000},
        {8, 100000}});
  for (int lap = 1; lap <= 6; ++lap) {
    for (int lane = 1; lane <= 8; ++lane) {
      if (lap > 6 + std::min(gap[lane], 0)) continue;
      const int late = lap == 6 ? std::max(gap[lane], 0) : 0;
      Pass(lane, static_cast<uint32_t>(100000 + lap * 4000 + late));
    }
  }
  display::ShowResults();
  display::ShowLapSummary();
  EXPECT_SCREEN("eight-lane-gaps");
}

TEST_F(DisplayTest, FinalFiguresOfLargePanels) {
  settings.PanelStyle = 2;
  Race.LapRaceMode = true;
  core::ComputeRaceKind();
  display::DrawRaceScreen();
  Tick({{1, 100000}, {2, 100000}});
  Pass(1, 104000);
  Pass(1, 107500);
  Pass(2, 105000);
  display::ShowResults();
  display::ShowFinalDisplay();
  // Lane 1's window is (2,3)-(39,7): best lap "/" its number ending at window column 35.
  EXPECT_EQ(At(27, 3, 10), " 3.500/002");
  EXPECT_EQ(At(32, 4, 8), " 1:47.50");
  // Lane 2 (window 2 at rows 8-12) is a lap behind.
  EXPECT_EQ(At(36, 10, 4), "1Rnd");
  EXPECT_EQ(At(30, 11, 10), " 0.41 km/h");  // 12 m in 105 s
}

// The tick loop draws the final figures before the run reckons its result summary: the
// large panels still show the gaps the race ended with.
TEST_F(DisplayTest, LargePanelsShowTheGapsTheRaceEndedWith) {
  struct Case {
    std::vector<uint32_t> lane2;  // lane 1 passes at 104.0 and 107.5 s
    std::string gap;
  };
  const Case cases[] = {
      {{105000}, "1Rnd"},
      {{104500, 108250}, "+ 0.750s"},
  };
  for (const Case& c : cases) {
    SetUp();
    settings.PanelStyle = 2;
    Race.LapRaceMode = true;
    core::ComputeRaceKind();
    display::DrawRaceScreen();
    Tick({{1, 100000}, {2, 100000}});
    Pass(1, 104000);
    Pass(1, 107500);
    for (uint32_t ms : c.lane2) Pass(2, ms);
    display::ShowFinalDisplay();
    EXPECT_EQ(At(40 - static_cast<int>(c.gap.size()), 10, static_cast<int>(c.gap.size())), c.gap);
  }
}

}  // namespace
