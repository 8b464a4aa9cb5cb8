// The lists of a single race: finishing order, lane blocks, tables and lap lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/lap-events.h"
#include "display/race-screen.h"
#include "drivers/globals.h"
#include "platform/cp437.h"
#include "printout-fixture.h"
#include "results/globals.h"
#include "results/race-lists.h"
#include "series/series-plan.h"
#include "settings/globals.h"
#include "web/web.h"

namespace printout_test {
namespace {

// The frame a list starts with: 9 header lines, the track record box (5), the result
// heading (3).
constexpr size_t kFrameLines = 17;

// Checks the lists of a single race written to the result file: the finishing-order list, the
// detail block per lane, the table by lanes and the lap lists, with the level-place rule it shares
// with the points, and the lines handed to the live page. RaceListsTest starts each test with four
// lanes of a 20-lap race, 11-wide columns and three decimals. Lane fills a lane's laps, place,
// time, best lap and driver name, and enters placed lanes into the finishing order; Laps fills lap
// records and resets the lap count to their number, so it goes after Lane. List reads the result
// file back as lines and Body drops the 17-line frame every list begins with.
class RaceListsTest : public PrintoutTest {
 protected:
  void SetUp() override {
    PrintoutTest::SetUp();
    settings::settings.LaneCount = 4;
    settings::settings.LaneColumnWidth = 11;
    settings::settings.LapTimeDecimals = 3;
    core::Race.LapRaceMode = true;
    settings::settings.LapRaceLaps = 20;
  }
  // Lane l drove laps laps and holds finishing position p.
  void Lane(int l, int p, int laps, const std::string& name, double race_time = 60) {
    core::Lanes.LapCount[l] = static_cast<int16_t>(laps);
    core::Lanes.LanePosition[l] = static_cast<uint8_t>(p);
    core::Lanes.LaneRaceTime[l] = race_time;
    // The best lap differs per lane by a hundredth: lane 3 gets 3.28.
    core::Lanes.BestLapTime[l] = 3.25 + l / 100.0;
    core::Lanes.BestLapNumber[l] = 7;
    drivers::LaneDriverRecords[static_cast<size_t>(l)].Name = name;
    // Place 0 means unplaced, so the lane stays out of the finishing order; the driver number
    // entered is the lane number.
    if (p > 0) {
      results::FinishingOrder.FinishLane[static_cast<size_t>(p)] = static_cast<uint8_t>(l);
      results::FinishingOrder.FinishDriver[static_cast<size_t>(p)] = static_cast<uint8_t>(l);
    }
  }
  void Laps(int l, const std::vector<double>& times) {
    for (size_t k = 0; k < times.size(); ++k) {
      core::LapRecord& r = core::Laps.Records[l][k];
      r.LapTime = platform::ToReal48(times[k]);
      r.LapNumber = static_cast<int16_t>(k + 1);
    }
    // This overrides any lap count Lane set before.
    core::Lanes.LapCount[l] = static_cast<int16_t>(times.size());
  }
  std::vector<std::string> List() { return Lines(Contents(results::kResultFile)); }
  std::vector<std::string> Body() {
    auto lines = List();
    // std::min keeps a list shorter than the frame from going past its end.
    return std::vector<std::string>(lines.begin() + std::min(kFrameLines, lines.size()),
                                    lines.end());
  }
};

TEST_F(RaceListsTest, ResultListHasOneLinePerPlacedLaneWithLaps) {
  Lane(2, 1, 20, "Anna");
  Lane(4, 2, 20, "Bernd");
  // A gap of 1.2346 is shown as +1.235 s.
  core::Lanes.GapToLeader[4] = 1.2346;
  Lane(1, 3, 18, "Carla");
  core::Lanes.LapsBehind[1] = 2;
  Lane(3, 0, 5, "Dora");  // laps but no finishing position
  results::RaceResultList();
  const auto lines = List();
  // Three lines: the lane with laps but no place gets none.
  ASSERT_EQ(lines.size(), kFrameLines + 3);
  // The result heading's rule is the second-to-last frame line.
  EXPECT_EQ(lines[kFrameLines - 2],
            std::string("_  T162  ____________  T165  ") + std::string(44, '_'));
  const std::vector<std::string> expected = {
      "  1. Anna                 T156:   20   ",
      "  2. Bernd                T156:   20      +1.235 s",
      "  3. Carla                T156:   18     - 2 T189",
  };
  EXPECT_EQ(std::vector<std::string>(lines.begin() + kFrameLines, lines.end()), expected);
}

// Lanes exactly level (same laps, same pass time) from the lap processing's places to the
// finishing order, list 1 and the points of a heat: they share the better place, the places
// below are skipped, and every lane keeps its line, level lanes in lane order.
TEST_F(RaceListsTest, LevelLanesShareAPlaceAndKeepTheirLines) {
  // One level-places case: lane count, laps and last pass time per lane from index 1, expected
  // line starts and expected points.
  struct Case {
    const char* name;
    int lanes;
    int laps[9];
    double pass[9];
    std::vector<std::string> places;  // the start of each line of list 1
    std::vector<int> points;          // per lane
  };
  // Points with L lanes: 1st L + 3, 2nd L, a later place p L - p + 1.
  const Case cases[] = {
      // Two lanes: both 1st, 2 + 3 = 5 points each.
      {"two leading lanes", 2, {0, 10, 10}, {0, 30, 30}, {"  1. L1", "  1. L2"}, {5, 5}},
      // Nobody ahead of any lane: all 1st, 8 + 3 = 11 points each.
      {"eight level lanes",
       8,
       {0, 4, 4, 4, 4, 4, 4, 4, 4},
       {0, 30, 30, 30, 30, 30, 30, 30, 30},
       {"  1. L1", "  1. L2", "  1. L3", "  1. L4", "  1. L5", "  1. L6", "  1. L7", "  1. L8"},
       {11, 11, 11, 11, 11, 11, 11, 11}},
      // Lanes 3 and 4 have two lanes ahead: both 3rd, 8 - 3 + 1 = 6 points (not 4th with 5);
      // lane 5 has four ahead: 5th, 8 - 5 + 1 = 4 points.
      {"level on third of eight",
       8,
       {0, 20, 19, 18, 18, 17, 16, 15, 14},
       {0, 50, 51, 52, 52, 53, 54, 55, 56},
       {"  1. L1", "  2. L2", "  3. L3", "  3. L4", "  5. L5", "  6. L6", "  7. L7", "  8. L8"},
       {11, 8, 6, 6, 4, 3, 2, 1}},
      // Lanes 3 and 4 passed before lane 2 on 18 laps: one ahead, both 2nd, 8 points; lane 2
      // has three ahead: 4th, 8 - 4 + 1 = 5 points.
      {"level on second ahead of a lower lane",
       8,
       {0, 20, 18, 18, 18, 17, 16, 15, 14},
       {0, 50, 52, 51, 51, 53, 54, 55, 56},
       {"  1. L1", "  2. L3", "  2. L4", "  4. L2", "  5. L5", "  6. L6", "  7. L7", "  8. L8"},
       {11, 5, 8, 8, 4, 3, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings::settings.LaneCount = c.lanes;
    for (int l = 1; l <= c.lanes; ++l) {
      settings::settings.LaneDriver[l] = l;
      drivers::LaneDriverRecords[static_cast<size_t>(l)].Name = "L" + std::to_string(l);
      core::Lanes.LapCount[l] = static_cast<int16_t>(c.laps[l]);
      core::Lanes.LastPassTime[l] = c.pass[l];
      core::Lanes.LaneIdle[l] = false;
    }
    // The ranking feeds the finishing order, that feeds list 1, and the points come last, so a
    // shared place has to survive every step.
    core::RankLanes();
    results::BuildFinishingOrder();
    results::RaceResultList();
    const auto body = Body();
    ASSERT_EQ(body.size(), c.places.size());
    // Only the first 7 characters are compared: the place and the lane's name.
    for (size_t k = 0; k < body.size(); ++k) EXPECT_EQ(body[k].substr(0, 7), c.places[k]) << k;
    series::AwardPoints();
    for (int l = 1; l <= c.lanes; ++l) EXPECT_EQ(core::Lanes.LanePoints[l], c.points[l - 1]) << l;
  }
}

// The live page takes list 1 as lines: as the result file holds it when the list is written,
// and on its own without touching a result file the results menu may still show.
TEST_F(RaceListsTest, ListOneGoesAsLinesWithOrWithoutTheResultFile) {
  Lane(2, 1, 20, "Anna");
  Lane(1, 2, 19, "Bernd");
  core::Lanes.LapsBehind[1] = 1;
  web::PublishResults({});
  results::ResultList();
  const auto file = List();
  ASSERT_EQ(file.size(), kFrameLines + 2);
  std::string page;
  // The live page is the file's lines converted from CP437 to UTF-8, each ended by a newline.
  for (const std::string& line : file) page += platform::Cp437ToUtf8(line) + "\n";
  EXPECT_EQ(*web::ResultsText(), page);

  ResultFileOf(3);  // another list the race director has on the screen
  const std::string before = Contents(results::kResultFile);
  // list 1's lines come back equal to the file's, and the other list in the result file stays as
  // it was.
  EXPECT_EQ(results::RaceResultLines(), file);
  EXPECT_EQ(Contents(results::kResultFile), before);
  // Lines written after it go to the file alone again.
  EXPECT_EQ(Written([] { results::ListLine("next"); }), std::vector<std::string>{"next"});
}

TEST_F(RaceListsTest, ResultListShowsTrackCallsAndTheDistanceMark) {
  core::Race.TrackCallCount = 2;
  Lane(1, 1, 12, "Anna");
  core::Lanes.DistanceMark[1] = true;
  core::Lanes.LaneDistance[1] = 12.5;
  results::RaceResultList();
  const auto lines = List();
  ASSERT_EQ(lines.size(), kFrameLines + 2 + 1);
  // The track call line comes after the 9 header lines and an empty line, which is why the list
  // has one line more.
  EXPECT_EQ(lines[10],
            "T172"
            "2T173");
  // With the distance mark the distance 12.50 and /e are shown instead of the lap count.
  EXPECT_EQ(lines.back(), "  1. Anna                 T156:   12.50/e");
}

TEST_F(RaceListsTest, ResultLineIsCutToSixtyFive) {
  Lane(1, 1, 3, "Anna");
  core::Lanes.LapsBehind[1] = 3;
  // A longer text 189 would push the line past 65; the line is cut there.
  ui::SetText(189, "Runden hinter dem Fuehrenden");
  results::RaceResultList();
  EXPECT_EQ(List().back().size(), 65u);
}

TEST_F(RaceListsTest, DetailBlockOfARaceAndOfATraining) {
  // Lane 3's 75.5 s shows as 1:15.50 and its best lap 3.28 as 3.280 with lap 7; the name is cut to
  // 10 characters.
  Lane(3, 1, 20, "Anna Lindqvist", 75.5);
  core::Lanes.GapToLeader[3] = 0;
  settings::settings.PrintOption1 = true;
  results::HeatList();
  std::vector<std::string> body = Body();
  const std::vector<std::string> race = {
      "  1. Anna Lindq                 T156: 20      ",
      "         T193: 3                T132: 1:15.50          T128: 3.280/7",
      "",
      std::string(10, ' ') + std::string(55, '_'),
  };
  // The block: place and name line, a line with lane, time and best lap, an empty line, then a
  // rule of 55 underscores after 10 blanks.
  EXPECT_EQ(body, race);
  core::Race.LapRaceMode = false;
  core::Race.TrainingMode = true;
  results::HeatList();
  body = Body();
  ASSERT_FALSE(body.empty());
  // In training the place is replaced by blanks.
  EXPECT_EQ(body[0], "     Anna Lindq                 T156: 20      ");
}

TEST_F(RaceListsTest, DetailBlockShowsGapOrLapsBehindCutToTen) {
  Lane(1, 1, 20, "Anna");
  Lane(2, 2, 20, "Bernd");
  core::Lanes.GapToLeader[2] = 2.345;
  Lane(3, 3, 17, "Carla");
  core::Lanes.LapsBehind[3] = 3;
  results::HeatList();
  const auto body = Body();
  // Three placed lanes with four lines each.
  ASSERT_EQ(body.size(), 12u);
  EXPECT_EQ(body[0].size(), 46u) << "the leader has no gap";
  EXPECT_EQ(body[4].substr(46), "         T119: +2.35s");
  EXPECT_EQ(body[8].substr(46), "         T119: -3T189");
}

TEST_F(RaceListsTest, DriverFieldsAppearOnlyWhenOneIsFilled) {
  Lane(1, 1, 20, "Anna");
  settings::settings.PrintOption2 = true;
  results::HeatList();
  // No field filled, so the block keeps its four lines.
  EXPECT_EQ(Body().size(), 4u) << "no field filled: no fields line";
  auto& d = drivers::LaneDriverRecords[1];
  d.Field2 = "AMS";
  // Starting with a blank, Field4 counts as not filled: only Field2 is shown in its place.
  d.Field4 = " blank first";
  results::HeatList();
  const auto body = Body();
  ASSERT_EQ(body.size(), 5u);
  EXPECT_EQ(body[2], std::string(28, ' ') + "    T197: AMS     ");
}

struct FreeFieldCase {
  bool best_lap_date;
  std::array<std::string, 4> free;
  std::string line;  // empty: no line
};

TEST_F(RaceListsTest, FreeFieldsLine) {
  settings::settings.PrintOption3 = true;
  // The labels come from record 0 and the values from the lane's record.
  drivers::LaneDriverRecords[0].Free = {"", "Club", "Klasse", "Best"};
  // Values starting with a blank are left out; with BestLapDate, free fields 1 and 2 form the date
  // and field 3 the best lap, shown with texts 294 and 297.
  const FreeFieldCase cases[] = {
      {false, {"", " ", " ", " "}, ""},
      {false,
       {"", "MSC", " ", "4.123"},
       "         Club: MSC     " + std::string(23, ' ') + "         Best: 4.123"},
      {false, {"", " ", "GT", " "}, std::string(23, ' ') + "       Klasse: GT      "},
      {true,
       {"", " 03.05.", "2026   ", "4.123"},
       std::string(32, ' ') + "T294: 4.123 T297  03.05.2026   "},
  };
  Lane(1, 1, 20, "Anna");
  for (const FreeFieldCase& c : cases) {
    settings::settings.BestLapDate = c.best_lap_date;
    drivers::LaneDriverRecords[1].Free = c.free;
    results::HeatList();
    const auto body = Body();
    if (c.line.empty()) {
      EXPECT_EQ(body.size(), 4u);
    } else {
      ASSERT_EQ(body.size(), 5u);
      EXPECT_EQ(body[2], c.line);
    }
  }
}

TEST_F(RaceListsTest, SpeedLineNeedsALaneLengthAndTheOption) {
  Lane(1, 1, 20, "Anna");
  core::Lanes.LaneMetres[1] = 469.2;
  core::Lanes.LaneSpeed[1] = 25.67;
  core::Lanes.LaneScaleSpeed[1] = 821.4;
  settings::settings.PrintOption4 = true;
  results::HeatList();
  // The option alone gives no speed line without a lane length.
  EXPECT_EQ(Body().size(), 4u) << "no lane length";
  drivers::TrackData.LaneLength[1] = 23.46;
  drivers::TrackData.ModelScale = 32;
  results::HeatList();
  const auto body = Body();
  ASSERT_EQ(body.size(), 5u);
  // 469.2 metres is shown as 469.20m and the scale speed 821.4 as 821.
  EXPECT_EQ(body[2], "         T207: 469.20m          T130: 25.67            T131: 821");
}

// After the race the scale speed of lists 2 and 3 is the race average, as on the race screen,
// not the last lap's. Lane 1: 12.5 m, scale 32, 10 laps in 22.9 s, the last lap 2.0 s.
// Last lap: 12.5 / 2.0 * 3.6 = 22.5 km/h, * 32 = 720.
// Average: 10 * 12.5 = 125 m; 125 / 22.9 * 3.6 = 19.6507 km/h, * 32 = 628.82, shown 629.
TEST_F(RaceListsTest, ScaleSpeedIsTheRaceAverageInBothLayouts) {
  struct Case {
    bool by_lanes;
    std::string line;
  };
  const Case cases[] = {
      {false, "         T207: 125.00m          T130: 19.65            T131: 629"},
      {true, "      T131  629        "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.by_lanes ? "table by lanes" : "lane blocks");
    settings::settings.ResultTableByLanes = c.by_lanes;
    settings::settings.PrintOption4 = true;
    settings::settings.LaneCount = 1;
    drivers::TrackData.LaneLength[1] = 12.5;
    drivers::TrackData.ModelScale = 32;
    Lane(1, 1, 10, "Anna", 22.9);
    // What the lap processing left after the last lap.
    core::Lanes.LaneSpeed[1] = 22.5;
    core::Lanes.LaneScaleSpeed[1] = 720;
    // The final display replaces the last-lap speeds set just above with race averages, which the
    // list then prints: 125 m in 22.9 s, 629 at scale.
    display::ShowFinalDisplay();
    results::HeatList();
    const auto body = Body();
    // The line is searched for, since the two layouts put it at different lines.
    EXPECT_NE(std::find(body.begin(), body.end(), c.line), body.end())
        << testing::PrintToString(body);
  }
}

TEST_F(RaceListsTest, LapListWritesFiveLapsALineAndMarksTrackCallsAndCarriedLaps) {
  Lane(1, 1, 0, "Anna");
  Laps(1, {3.5, 3.6, 3.7, 3.8, 3.9, 4.0, 4.1, 4.2, 4.3, 4.4, 4.5, 4.6});
  // The carried first lap shows dashes instead of a time, and the deducted lap's separator turns
  // from a slash into c.
  core::Laps.Records[1][0].Flags = core::kLapCarriedFirst;
  core::Laps.Records[1][1].Flags = core::kLapDeducted;
  results::CreateResultFile();
  results::WriteLapList(1);
  results::CloseResultFile();
  const auto lines = List();
  // 12 laps at five a line make three lines; the last holds laps 11 and 12.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0],
            std::string(10, ' ') + "--.---/001  3.600c002   3.700/003   3.800/004   3.900/005   ");
  EXPECT_EQ(lines[2], std::string(10, ' ') + "4.500/011   4.600/012   ");
}

TEST_F(RaceListsTest, LapListOfExactlyFiveLapsEndsWithABlankLine) {
  Laps(2, {3.5, 3.6, 3.7, 3.8, 3.9});
  results::CreateResultFile();
  results::WriteLapList(2);
  results::CloseResultFile();
  const auto lines = List();
  // Exactly five laps make one full line and then a line of only the 10-blank indent.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], std::string(10, ' '));
}

TEST_F(RaceListsTest, LapListBlockNamesUpToTwelveCharactersAndListsTheLaps) {
  Lane(1, 1, 0, "Anna Lindqvist");
  Laps(1, {3.5, 3.6});
  results::LapList();
  const auto body = Body();
  ASSERT_EQ(body.size(), 6u);
  // The name is cut to 12 characters.
  EXPECT_EQ(body[0].substr(0, 26), "  1. Anna Lindqvi         ");
  EXPECT_EQ(body[3], std::string(10, ' ') + "3.500/001   3.600/002   ");
  EXPECT_EQ(body[4], "");
}

TEST_F(RaceListsTest, TableOfARaceByLaps) {
  settings::settings.ResultTableByLanes = true;
  settings::settings.LapRaceEndRule = 2;
  Lane(1, 2, 19, "Anna");
  core::Lanes.LapsBehind[1] = 1;
  Lane(2, 1, 20, "Bernd");
  Lane(4, 3, 20, "Carla");
  core::Lanes.GapToLeader[4] = 0.5;
  core::Lanes.LanePosition[4] = 3;
  // Lane 3 drove nothing and its column stays blank; the rows are lanes, names, place (text 121),
  // laps (text 208), gap (text 119) and time (text 132).
  results::HeatList();
  const auto body = Body();
  const std::vector<std::string> expected = {
      "            T1931      T1932      T1933      T1934      ",
      "            Anna       Bernd                 Carla      ",
      "      T121  2          1                     3          ",
      "      T208  19         20                    20         ",
      "      T119  1T189      T209                  0.50s      ",
      "      T132  1:00.00    1:00.00               1:00.00    ",
  };
  EXPECT_EQ(body, expected);
}

TEST_F(RaceListsTest, TableOfATrainingHasNoPositionRow) {
  settings::settings.ResultTableByLanes = true;
  core::Race.LapRaceMode = false;
  core::Race.TrainingMode = true;
  Lane(1, 1, 5, "Anna");
  results::HeatList();
  const auto body = Body();
  ASSERT_EQ(body.size(), 4u);
  // Without the place row, the laps row follows the lane and name rows directly.
  EXPECT_EQ(body[2].substr(0, 12), "      T208  ");
}

TEST_F(RaceListsTest, EightLaneTableHasEightWideColumnsCutAtSeventyFive) {
  settings::settings.ResultTableByLanes = true;
  settings::settings.LaneCount = 8;
  settings::settings.LaneColumnWidth = 8;
  for (int l = 1; l <= 8; ++l) Lane(l, l, 20, "Driver" + std::to_string(l) + "xyz");
  results::HeatList();
  const auto body = Body();
  ASSERT_GE(body.size(), 2u);
  EXPECT_EQ(body[0], std::string(12, ' ') +
                         "T1931   T1932   T1933   T1934   T1935   T1936   T1937   T1938  ");
  // 12 + 8 * 8 = 76 characters, cut to 75; each 11-character name is cut to its column of 8.
  EXPECT_EQ(body[1].size(), 75u);
  EXPECT_EQ(body[1].substr(12, 16), "Driver1xDriver2x");
}

TEST_F(RaceListsTest, TableRowsOfTheDriverFieldsAndTheBestLapDate) {
  settings::settings.ResultTableByLanes = true;
  settings::settings.PrintOption2 = true;
  settings::settings.PrintOption3 = true;
  settings::settings.BestLapDate = true;
  Lane(1, 1, 20, "Anna");
  Lane(2, 2, 20, "Bernd");
  drivers::LaneDriverRecords[2].Field3 = "Scuderia Rossa";
  drivers::LaneDriverRecords[1].Free = {"", " 03.05.", "2026   ", "4.123"};
  results::HeatList();
  const auto body = Body();
  ASSERT_EQ(body.size(), 8u);
  // Four lanes in use: two blank columns after the two that drove.
  EXPECT_EQ(body[5], ui::PadRight("       T198 " + std::string(11, ' ') + "Scuderia Ro", 56));
  EXPECT_EQ(body[6], ui::PadRight("      T294  4.123", 56));
  // The date row shows the year in two digits.
  EXPECT_EQ(body[7], ui::PadRight("      T297  03.05.26", 56));
}

TEST_F(RaceListsTest, LapTableByTimeAndByNumber) {
  settings::settings.ResultTableByLanes = true;
  settings::settings.LaneCount = 2;
  Lane(1, 1, 0, "Anna");
  Lane(2, 2, 0, "Bernd");
  Laps(1, {3.5, 3.25, 3.75});
  Laps(2, {4.0, 4.5});
  core::Laps.Records[2][1].Flags = core::kLapDeducted;
  results::LapsByTime = false;
  results::LapList();
  auto lines = List();
  ASSERT_GE(lines.size(), 3u);
  // By number, each row is a lap: text 189 plus the lap number, a c after a deducted lap, blanks
  // where a lane drove fewer laps.
  EXPECT_EQ(lines[lines.size() - 3], "     T1891  3.500      4.000      ");
  EXPECT_EQ(lines[lines.size() - 2], "     T1892  3.250      4.500c     ");
  EXPECT_EQ(lines[lines.size() - 1], "     T1893  3.750                 ");
  auto& store = core::Laps.Records[1];
  // Lane 1's first three laps are put in time order; lane 2's already are.
  std::sort(store.begin(), store.begin() + 3,
            [](const core::LapRecord& a, const core::LapRecord& b) {
              return platform::FromReal48(a.LapTime) < platform::FromReal48(b.LapTime);
            });
  results::LapsByTime = true;
  results::LapList();
  lines = List();
  // By time, row k holds each lane's k-th time with its lap number.
  EXPECT_EQ(lines[lines.size() - 3], "     1T210  3.250/002  4.000/001  ");
  EXPECT_EQ(lines[lines.size() - 2], "     2T210  3.500/001  4.500c002  ");
  // LapsByTime is global and is set back so later tests start from the lap-number order.
  results::LapsByTime = false;
}

}  // namespace
}  // namespace printout_test
