// The lists of a heat series: heat rows per driver, the driver and heat lines, a driver
// with more than six heats, the lap blocks and the lane table.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/globals.h"
#include "drivers/globals.h"
#include "event-helpers.h"
#include "results/globals.h"
#include "results/race-lists.h"
#include "results/series-lists.h"
#include "settings/globals.h"
#include "ui/texts.h"

namespace {

using namespace resultstest;

class SeriesListsTest : public ResultsFilesTest {
 protected:
  void SetUp() override {
    ResultsFilesTest::SetUp();
    for (int n = 0; n < ui::kTextCount; ++n) ui::SetText(n, "T" + std::to_string(n));
  }
  void TearDown() override {
    ui::ClearTexts();
    ResultsFilesTest::TearDown();
  }
  static std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    EXPECT_TRUE(results::ReadResultFile(lines, 80));
    return lines;
  }
  // The heat and lane of every heat line on the given lane, in the order of the list.
  static std::vector<std::string> HeatRows(const std::vector<std::string>& lines, int lane) {
    std::vector<std::string> rows;
    const std::string mark = "T193: " + std::to_string(lane) + " ";
    for (const std::string& line : lines)
      if (line.rfind("     T238: ", 0) == 0 && line.find(mark) != std::string::npos)
        rows.push_back(line.substr(5, 18));
    return rows;
  }
};

TEST_F(SeriesListsTest, HeatRowsFollowTheKindOfSeries) {
  struct Case {
    int kind, heat, lanes, entries, runs;
    bool duel;
    int rows;
  };
  const std::vector<Case> cases = {
      {4, 9, 4, 5, 0, false, 4}, {5, 3, 4, 5, 0, false, 3},   {6, 7, 2, 3, 0, false, 4},
      {6, 3, 2, 3, 0, false, 1}, {7, 20, 4, 6, 3, false, 12}, {7, 5, 4, 6, 3, false, 5},
      {8, 9, 4, 5, 0, false, 4}, {8, 7, 2, 3, 0, true, 4},    {9, 30, 2, 4, 10, false, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " heat " << c.heat);
    core::Race.RaceKind = static_cast<uint8_t>(c.kind);
    core::Race.HeatNumber = static_cast<uint8_t>(c.heat);
    core::Race.DuelMode = c.duel;
    settings::settings.LaneCount = c.lanes;
    settings::settings.RunsCount = c.runs;
    drivers::ResultEntryCount = c.entries;
    EXPECT_EQ(results::HeatRowCount(), c.rows);
  }
}

TEST_F(SeriesListsTest, DriverLineEndsWithTheGapOrThePoints) {
  results::RankedResults[1] = Entry(1, 0, 42.5, 300.25, 20);
  results::RankedResults[2] = Entry(2, 0, 42.5, 301.5, 17);
  results::RankedResults[3] = Entry(3, 0, 40.25, 299, 9);
  results::CreateResultFile();
  results::WriteDriverSummaryLine(2, "Driver 2");
  results::WriteDriverSummaryLine(3, "Driver 3");
  settings::settings.PointsRanking = true;
  results::WriteDriverSummaryLine(3, "Driver 3");
  results::CloseResultFile();
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "  2. Driver 2             T156: 42.50  T45: 5:01.50     + 1.250 s");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "  3. Driver 3             T156: 40.25  T45: 4:59.00     - 2.25 T18");
  EXPECT_EQ(lines[4], "  3. Driver 3             T156: 40.25  T45: 4:59.00    9 PT");
}

TEST_F(SeriesListsTest, HeatLineShowsTheSlotWithMarkAndPoints) {
  core::Lanes.LaneDistance[2] = 12.5;
  core::Lanes.DistanceMark[2] = true;
  core::Lanes.BestLapTime[2] = 3.25;
  core::Lanes.BestLapNumber[2] = 7;
  core::Lanes.LaneRaceTime[2] = 61.5;
  core::Lanes.LanePoints[2] = 4;
  results::SlotHeat[2] = 3;
  results::SlotLane[2] = 2;
  settings::settings.PointsRanking = true;
  results::CreateResultFile();
  results::WriteHeatLine(2);
  results::CloseResultFile();
  EXPECT_EQ(Lines().at(0),
            "     T238: 3  T193: 2  T189: 12.50/eT46: 3.250/007    T45: 1:01.50  4 PT");
}

// A series in runs: every driver drives eight heats on four lanes, so his rows run over the
// six lane slots and a second page is read.
TEST_F(SeriesListsTest, DriverWithMoreThanSixHeatsGetsEveryRowInOrder) {
  EnterDrivers(4);
  for (int heat = 1; heat <= 8; ++heat) ASSERT_TRUE(StoreHeat(heat));
  core::Race.SeriesRaceMode = false;
  core::Race.SeriesRunsMode = true;
  core::Race.RaceKind = core::kKindSeriesRuns;
  core::Race.HeatNumber = 9;
  settings::settings.RunsCount = 2;
  results::RankedResults = results::DriverResults;
  results::SeriesListFile(false);
  const auto lines = Lines();
  std::vector<std::string> expected;
  for (int heat = 1; heat <= 8; ++heat)
    expected.push_back(ui::PadRight("T238: " + std::to_string(heat), 9) + "T193: 3  ");
  // Driver 3 drove every heat on lane 3.
  EXPECT_EQ(HeatRows(lines, 3), expected);
}

// An event of parts 1 and 10 only: the eight parts between have no race data file. The list
// says so once and goes on; nobody has to press a key for every part and driver.
TEST_F(SeriesListsTest, MissingPartsAreToldOncePerList) {
  EnterDrivers(4);
  for (int heat = 1; heat <= 2; ++heat) ASSERT_TRUE(StoreHeat(heat));
  Write("ZOKDATEN.010", Contents("ZOKDATEN.001"));
  results::EventPartNo = 10;
  ASSERT_TRUE(results::SaveEventResults(10));
  core::Race.RaceKind = core::kKindSeries;
  core::Race.HeatNumber = 3;
  for (bool with_laps : {false, true}) {
    SCOPED_TRACE(with_laps ? "with laps" : "heats");
    platform::test::Reset();
    platform::test::PushKey(platform::test::kEnter);
    results::EventPartNo = 10;
    ASSERT_NO_THROW(results::SeriesListFile(with_laps)) << "a key asked for again";
    EXPECT_EQ(platform::test::KeysPending(), 0u) << "the missing parts were told";
    // Parts 1 and 10 still list their heats.
    EXPECT_EQ(HeatRows(Lines(), 3).size(), 4u);
  }
}

TEST_F(SeriesListsTest, LapListAddsTheLapsUnderEveryHeat) {
  EnterDrivers(4);
  for (int heat = 1; heat <= 2; ++heat) ASSERT_TRUE(StoreHeat(heat));
  core::Race.RaceKind = core::kKindSeries;
  core::Race.HeatNumber = 3;
  results::SeriesListFile(true);
  const auto lines = Lines();
  // Driver 1, heat 1: HeatLaps(1, 1) = 3 laps of 3.000, 3.125, 3.250.
  bool found = false;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i].find("T238: 1") == std::string::npos ||
        lines[i].find("T193: 1") == std::string::npos)
      continue;
    EXPECT_EQ(lines[i + 1], "          3.000/001   3.125/002   3.250/003   ");
    found = true;
    break;
  }
  EXPECT_TRUE(found);
}

// List 3 of a stored series with many laps of every kind of lap time, by lap time and by
// lap number, with two and three decimals: the same file as the list written before its
// lap texts were made faster.
TEST_F(SeriesListsTest, LapListKeepsItsTextWhateverTheLapTimes) {
  EnterDrivers(kHeatDrivers);
  core::AllocateLapStore(200);
  for (int heat = 1; heat <= 3; ++heat) {
    RunHeat(heat);
    for (int l = 1; l <= kHeatDrivers; ++l) {
      const int laps = 37 + heat * 11 + l;
      core::Lanes.LapCount[l] = static_cast<int16_t>(laps);
      for (int k = 0; k < laps; ++k) {
        core::LapRecord& r = core::Laps.Records[l][k];
        // Ties at the third and the fourth decimal, and times on either side of them.
        r.LapTime = platform::ToReal48(2.5 + (k * 37 % 101) * 0.0005 + (heat * 4 + l) * 0.00001);
        r.LapNumber = static_cast<int16_t>(k + 1);
        r.Heat = static_cast<uint8_t>(heat);
      }
    }
    AccumulateHeat(heat);
    ASSERT_TRUE(results::WriteEventData() && results::SaveEventResults(results::EventPartNo));
  }
  core::Race.RaceKind = core::kKindSeries;
  core::Race.HeatNumber = 4;
  for (int decimals : {2, 3}) {
    for (bool by_time : {false, true}) {
      settings::settings.LapTimeDecimals = decimals;
      results::LapsByTime = by_time;
      results::SeriesListFile(true);
      const std::string name = "series-list3-" + std::to_string(decimals) +
                               (by_time ? "-by-time" : "-by-number") + ".txt";
      std::ifstream in(std::string(KARVELON_TEST_DATA) + "/results/expected/" + name);
      std::vector<std::string> expected;
      for (std::string line; std::getline(in, line);) expected.push_back(line);
      const auto lines = Lines();
      ASSERT_EQ(lines.size(), expected.size()) << name;
      for (size_t i = 0; i < lines.size(); ++i)
        ASSERT_EQ(lines[i], expected[i]) << name << " " << i + 1;
    }
  }
  results::LapsByTime = false;
}

TEST_F(SeriesListsTest, LaneTableHasTheDistanceOfEveryLane) {
  EnterDrivers(4);
  for (int heat = 1; heat <= 2; ++heat) ASSERT_TRUE(StoreHeat(heat));
  results::CreateResultFile();
  results::WriteLaneTable();
  results::CloseResultFile();
  const auto lines = Lines();
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[2].substr(0, 20), "_  T162  ___________");
  EXPECT_EQ(lines[2].size(), 75u);
  // Ranked by distance, driver 4 leads; he drove lane 4, and the later heat stands there.
  EXPECT_EQ(lines[5],
            ui::PadRight("  1. ", 12) + std::string(33, ' ') + ui::PadRight(" 13.00", 11));
  EXPECT_EQ(lines[8],
            ui::PadRight("  4. ", 12) + ui::PadRight(" 12.25", 11) + std::string(33, ' '));
}

TEST_F(SeriesListsTest, NoLaneTableInADuelOnTwoLanes) {
  settings::settings.LaneCount = 2;
  core::Race.DuelMode = true;
  results::CreateResultFile();
  results::WriteLaneTable();
  results::CloseResultFile();
  EXPECT_TRUE(Lines().empty());
}

}  // namespace
