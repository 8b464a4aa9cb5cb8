// An event read back from its stored parts: the parts combined, the start-up restore, and
// the heat a killed write left behind cut off.
#include <vector>

#include "core/globals.h"
#include "drivers/globals.h"
#include "event-helpers.h"
#include "results/globals.h"
#include "settings/globals.h"
#include "support/screen-text.h"

namespace resultstest {
namespace {

using Restore = ResultsFilesTest;

// Stores one part of an event: the entries with their totals and the part's number.
void StorePart(int part, const std::vector<results::DriverResult>& entries) {
  results::DriverResults = {};
  drivers::ResultEntryCount = static_cast<int>(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) results::DriverResults[i + 1] = entries[i];
  results::EventPartNo = part;
  core::Race.HeatNumber = 1;
  ASSERT_TRUE(results::SaveEventResults(part));
}

std::vector<int> Drivers(int n) {
  std::vector<int> order;
  for (int i = 1; i <= n; ++i) order.push_back(results::DriverResults[i].DriverNo);
  return order;
}

TEST_F(Restore, PartsWithDifferentEntryCountsAreSummedOverTheLargest) {
  StorePart(1, {Entry(1, 0, 30, 300, 200), Entry(2, 0, 31, 300, 10), Entry(5, 0, 50, 300, 1)});
  StorePart(2, {Entry(1, 0, 20, 200, 100), Entry(2, 0, 25, 200, 5), Entry(3, 0, 40, 200, 7),
                Entry(4, 0, 1, 200, 0)});
  StorePart(3, {Entry(2, 0, 10, 100, 1), Entry(1, 0, 10, 100, 1)});
  results::EventPartNo = 3;
  EXPECT_EQ(results::LargestEntryCount(), 4);
  EXPECT_EQ(drivers::ResultEntryCount, 2);  // put back
  results::CombineEventParts();
  // The stored part 2 is the base; driver 5, missing from it, is not in the total.
  EXPECT_EQ(Drivers(4), (std::vector<int>{2, 1, 3, 4}));
  EXPECT_EQ(results::DriverResults[1].TotalDistance, 66);
  EXPECT_EQ(results::DriverResults[1].TotalTime, 600);
  EXPECT_EQ(results::DriverResults[2].TotalDistance, 60);
  EXPECT_EQ(results::DriverResults[2].Points, (200 + 100 + 1) % 256);  // points wrap
  EXPECT_EQ(results::DriverResults[3].TotalDistance, 40);
  EXPECT_EQ(results::EventPartNo, 3);
  EXPECT_EQ(drivers::ResultEntryCount, 2);  // the part read last
}

TEST_F(Restore, APartThatCannotBeReadAddsNothing) {
  StorePart(1, {Entry(1, 0, 30, 300), Entry(2, 0, 31, 300)});
  StorePart(2, {Entry(1, 0, 20, 200), Entry(2, 0, 25, 200)});
  StorePart(3, {Entry(1, 0, 10, 100), Entry(2, 0, 10, 100)});
  Write("SR_DATEN.002", Contents("SR_DATEN.002").substr(0, 100));
  results::EventPartNo = 3;
  for (int k = 0; k < 2; ++k) platform::test::PushKey(platform::test::kEnter);
  results::CombineEventParts();
  EXPECT_EQ(results::DriverResults[1].DriverNo, 2);
  EXPECT_EQ(results::DriverResults[1].TotalDistance, 41);
  EXPECT_EQ(results::DriverResults[2].TotalDistance, 40);
}

int menus_run = 0;
bool series_mode_in_menu = false;

TEST_F(Restore, OnePartIsRankedAndOfferedInTheResultsMenu) {
  menus_run = 0;
  results::restoreHooks.ResultsMenu = [] {
    ++menus_run;
    series_mode_in_menu = core::Race.SeriesRaceMode && results::Event.ShownFromStorage;
  };
  EnterDrivers(4);
  settings::settings.SeriesLimitKind = 3;
  for (int h = 1; h <= 3; ++h) ASSERT_TRUE(StoreHeat(h));
  ResetEvent();
  platform::SetDataDir(dir_);
  results::restoreHooks.ResultsMenu = [] {
    ++menus_run;
    series_mode_in_menu = core::Race.SeriesRaceMode && results::Event.ShownFromStorage;
  };
  results::RestoreStoredEvent();
  EXPECT_EQ(menus_run, 1);
  EXPECT_TRUE(series_mode_in_menu);
  EXPECT_FALSE(core::Race.SeriesRaceMode);
  EXPECT_FALSE(results::Event.ShownFromStorage);
  EXPECT_TRUE(results::Event.FinishLapRanking);  // series to the heat target, kind 4
  EXPECT_EQ(core::Race.HeatNumber, 3);
  EXPECT_EQ(drivers::ResultEntryCount, 4);
  // Lane 4 drives the farthest in every heat.
  EXPECT_EQ(Drivers(4), (std::vector<int>{4, 3, 2, 1}));
  EXPECT_EQ(results::DriverResults[1].TotalDistance, DistanceAfter(3, 4));
}

TEST_F(Restore, TheHighestPartIsFoundAndAllBelowCombined) {
  for (int k : {1, 2, 3, 4, 5}) {
    StorePart(k, {Entry(1, 0, k, 10), Entry(2, 0, 2 * k, 10)});
  }
  for (int k : {3, 5}) Write(results::EventDataName(k), "");
  ResetEvent();
  platform::SetDataDir(dir_);
  results::RestoreStoredEvent();
  EXPECT_EQ(results::EventPartNo, 5);
  EXPECT_EQ(results::DriverResults[1].DriverNo, 2);
  EXPECT_EQ(results::DriverResults[1].TotalDistance, 30);
  EXPECT_EQ(results::DriverResults[2].TotalDistance, 15);
}

TEST_F(Restore, NothingStoredNothingOffered) {
  menus_run = 0;
  results::restoreHooks.ResultsMenu = [] { ++menus_run; };
  results::RestoreStoredEvent();
  // A race data file whose first heat never reached the series data file holds no heat.
  EnterDrivers(4);
  RunHeat(1);
  ASSERT_TRUE(results::WriteEventData());
  results::RestoreStoredEvent();
  EXPECT_EQ(menus_run, 0);
  EXPECT_FALSE(Exists("ZOKDATEN.001"));
}

TEST_F(Restore, AHeatTheSeriesDataFileDoesNotCountIsCutOff) {
  EnterDrivers(4);
  for (int h = 1; h <= 2; ++h) ASSERT_TRUE(StoreHeat(h));
  const std::string stored = Contents("ZOKDATEN.001");
  // Heat 3 reached the race data file, a record of it only half, but not the series data.
  RunHeat(3);
  AccumulateHeat(3);
  ASSERT_TRUE(results::WriteEventData());
  Write("ZOKDATEN.001", Contents("ZOKDATEN.001").substr(0, stored.size() + 5 * 12 + 7));
  EXPECT_EQ(results::CutUnstoredHeats(1), 2);
  const std::string cut = Contents("ZOKDATEN.001");
  ASSERT_EQ(cut.size(), stored.size());
  const size_t head = 10 * 12;  // the head was rewritten with heat 3's totals
  EXPECT_EQ(cut.substr(head), stored.substr(head));
  EXPECT_EQ(results::CutUnstoredHeats(1), 2);  // a second pass changes nothing
  EXPECT_EQ(Contents("ZOKDATEN.001"), cut);
}

// Three heats of drivers 1..4 on lanes 1..4 stored, then the totals replaced by a table
// where drivers 3 and 4 share a distance: the qualifying puts 4 first, the time 3.
void StoreTiedEvent() {
  EnterDrivers(4);
  for (int h = 1; h <= 3; ++h) ASSERT_TRUE(StoreHeat(h));
  const std::vector<results::DriverResult> tied = {Entry(4, 4.0, 30, 120), Entry(3, 5.0, 30, 100),
                                                   Entry(2, 6.0, 35, 110), Entry(1, 7.0, 40, 130)};
  for (size_t i = 0; i < tied.size(); ++i) results::DriverResults[i + 1] = tied[i];
  ASSERT_TRUE(results::SaveEventResults(1));
}

TEST_F(Restore, ARestoredEventIsReadWholeAndLeavesTheSettingsAlone) {
  settings::settings.SeriesLimitKind = 3;  // heats end with the finish lap
  StoreTiedEvent();
  Write("SR_DATEN.001.NEU", "torn");  // a write the kill cut short
  ResetEvent();
  platform::SetDataDir(dir_);
  settings::settings.FinishLapOption = false;
  results::RestoreStoredEvent();

  EXPECT_FALSE(Exists("SR_DATEN.001.NEU"));
  EXPECT_TRUE(Exists("SR_DATEN.001"));
  // Ranked by the finish-lap rule, for this event only: the setting stays off.
  EXPECT_EQ(Drivers(4), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_FALSE(settings::settings.FinishLapOption);
  EXPECT_TRUE(results::Event.WholeLaps);
  // The order a following programme starts with.
  EXPECT_EQ(drivers::EventOrder[1], 1);
  EXPECT_EQ(drivers::EventOrder[4], 4);
  EXPECT_EQ(drivers::EventOrder[5], 0);
  EXPECT_TRUE(results::Event.Restored);
  // Each driver's best lap comes back from his lane groups: the first heat holds it.
  for (int d = 1; d <= 4; ++d) {
    SCOPED_TRACE(d);
    const results::DriverBest& best = results::Event.DriverBestTable[d];
    EXPECT_EQ(best.BestLap, results::Stored(2.5 + d * 0.125));
    EXPECT_EQ(best.EventPart, 1);
    EXPECT_EQ(best.Heat, 1);
    EXPECT_EQ(best.Lane, d);
  }
  EXPECT_EQ(results::Event.DriverBestTable[5].BestLap, core::kNoBestLap);
}

TEST_F(Restore, AFasterLapOfALaterHeatOrPartReplacesTheBest) {
  EnterDrivers(4);
  ASSERT_TRUE(StoreHeat(1));
  RunHeat(2);
  core::Lanes.BestLapTime[2] = 2.0;
  AccumulateHeat(2);
  ASSERT_TRUE(results::WriteEventData() && results::SaveEventResults(1));
  results::EventPartNo = 2;
  RunHeat(1);
  core::Lanes.BestLapTime[3] = 1.5;
  ASSERT_TRUE(results::WriteEventData() && results::SaveEventResults(2));
  ResetEvent();
  platform::SetDataDir(dir_);
  results::RestoreStoredEvent();
  ASSERT_EQ(results::EventPartNo, 2);
  const auto& table = results::Event.DriverBestTable;
  EXPECT_EQ(table[1].BestLap, results::Stored(2.625));
  EXPECT_EQ(table[2].BestLap, results::Stored(2.0));
  EXPECT_EQ(table[2].Heat, 2);
  EXPECT_EQ(table[3].BestLap, results::Stored(1.5));
  EXPECT_EQ(table[3].EventPart, 2);
}

TEST_F(Restore, WithoutTheFinishLapTheQualifyingSplitsEqualDistances) {
  settings::settings.SeriesLimitKind = 1;
  StoreTiedEvent();
  ResetEvent();
  platform::SetDataDir(dir_);
  results::RestoreStoredEvent();
  EXPECT_EQ(Drivers(4), (std::vector<int>{1, 2, 4, 3}));
  EXPECT_FALSE(results::Event.FinishLapRanking);
  EXPECT_FALSE(results::Event.WholeLaps);
}

TEST(RanksByFinishLap, TheStoredKindAndTheLimitKindDecide) {
  struct Case {
    int kind, limit;
    bool finish_lap;
  };
  for (const Case& c : std::vector<Case>{{4, 3, true},
                                         {7, 3, true},
                                         {5, 4, true},
                                         {4, 2, false},
                                         {8, 4, false},  // a series by laps stores kind 8
                                         {9, 4, false},
                                         {3, 3, false}}) {
    EXPECT_EQ(results::RanksByFinishLap(c.kind, c.limit), c.finish_lap) << c.kind << " " << c.limit;
  }
}

}  // namespace
}  // namespace resultstest
