// Ranking of the event table, the finishing order of a race, the merge of a running heat and
// the sorting of a lane's laps.
#include <vector>

#include "core/globals.h"
#include "drivers/globals.h"
#include "results-fixture.h"
#include "results/globals.h"
#include "settings/globals.h"

namespace resultstest {
namespace {

using results::DriverResult;
using results::RankedResults;

// The four switches a case can set, in this order; a brace list such as {true, true} sets the
// leading ones and leaves the rest false, and {} leaves all four off.
struct Mode {
  bool qualifying = false, by_distance = false, points = false, finish_lap = false;
};

// Writes the case's mode into the globals that RankResults reads. It runs after ResetEvent, so
// each case starts from the defaults and only these four values change.
void Apply(const Mode& m) {
  core::Race.SingleLaneMode = m.qualifying;
  settings::settings.QualifyByDistance = m.by_distance;
  settings::settings.PointsRanking = m.points;
  settings::settings.FinishLapOption = m.finish_lap;
}

// The driver numbers of RankedResults[1..n].
std::vector<int> Order(int n) {
  // RankedResults counts from 1 and slot 0 is never read, so Order(2) gives the driver numbers in
  // places 1 and 2.
  std::vector<int> order;
  for (int i = 1; i <= n; ++i) order.push_back(RankedResults[i].DriverNo);
  return order;
}

// With exchanged set, driver 2 is expected in place 1 after ranking; without it, the entries stay
// as stored.
struct PairCase {
  const char* name;
  Mode mode;
  DriverResult first, second;  // driver 1, then driver 2
  bool exchanged;
};

// With only two entries, one comparison decides, so each case shows a single rule. Entry takes
// driver, qualifying, distance, time and points. For example, in "points equal: distance" both
// drivers have 5 points, and distance 41 beats 40, so driver 2 moves up.
TEST_F(ResultsTest, EachRuleDecidesThePair) {
  const PairCase cases[] = {
      {"best lap: the smaller first", {true}, Entry(1, 10.5, 0, 0), Entry(2, 10.2, 0, 0), true},
      {"best lap never set (0) ranks ahead", {true}, Entry(1, 0, 0, 0), Entry(2, 9.8, 0, 0), false},
      {"no lap completed (99.0) ranks last", {true}, Entry(1, 99, 0, 0), Entry(2, 12, 0, 0), true},
      {"best lap: no tie-break", {true}, Entry(1, 10, 5, 9), Entry(2, 10, 6, 1), false},
      {"by distance: the larger first",
       {true, true},
       Entry(1, 10.5, 0, 0),
       Entry(2, 12.25, 0, 0),
       true},
      {"by distance: equal, the better best lap",
       {true, true},
       Entry(1, 12, 0, 9.9),
       Entry(2, 12, 0, 9.8),
       true},
      {"points before distance",
       {false, false, true},
       Entry(1, 0, 50, 0, 10),
       Entry(2, 0, 40, 0, 12),
       true},
      {"points equal: distance",
       {false, false, true},
       Entry(1, 0, 40, 0, 5),
       Entry(2, 0, 41, 0, 5),
       true},
      {"points and distance equal: time",
       {false, false, true},
       Entry(1, 0, 40, 300, 5),
       Entry(2, 0, 40, 299, 5),
       true},
      {"points and distance, qualifying left out",
       {false, false, true},
       Entry(1, 9, 40, 300, 5),
       Entry(2, 10, 40, 301, 5),
       false},
      {"distance: the larger first", {}, Entry(1, 0, 40, 0), Entry(2, 0, 41, 0), true},
      {"equal distance: the qualifying before the time",
       {},
       Entry(1, 10.3, 40, 290),
       Entry(2, 10.1, 40, 300),
       true},
      {"equal distance, by distance: larger qualifying",
       {false, true},
       Entry(1, 20, 40, 290),
       Entry(2, 21, 40, 300),
       true},
      {"equal distance, finish lap: only the time",
       {false, false, false, true},
       Entry(1, 10.1, 40, 300),
       Entry(2, 10.3, 40, 299),
       true},
      {"equal distance and qualifying: time",
       {},
       Entry(1, 10, 40, 299),
       Entry(2, 10, 40, 300),
       false},
      {"all keys equal: never exchanged",
       {},
       Entry(1, 10, 40, 300, 3),
       Entry(2, 10, 40, 300, 3),
       false},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case resets the whole event, so a mode or entry from the case before cannot decide this
    // one.
    ResetEvent();
    Apply(c.mode);
    RankedResults[1] = c.first;
    RankedResults[2] = c.second;
    results::RankResults(2);
    EXPECT_EQ(Order(2), (c.exchanged ? std::vector<int>{2, 1} : std::vector<int>{1, 2}));
  }
}

TEST_F(ResultsTest, ADifferenceTheFilesCannotHoldIsATie) {
  RankedResults[1] = Entry(1, 10.3, 40, 0);
  RankedResults[2] = Entry(2, 10.1, 40, 0);
  // The distance is written raw, without Stored. RankResults must treat it as equal to 40, so the
  // default rule passes to the qualifying, where the smaller 10.1 wins.
  RankedResults[2].TotalDistance = 40 - 1e-13;  // past Stored, below real48 precision
  results::RankResults(2);
  EXPECT_EQ(Order(2), (std::vector<int>{2, 1}));  // the qualifying decided
}

TEST_F(ResultsTest, TiesKeepTheOrderTheExchangeSortGives) {
  // Not a stable sort: A and B tie, C passes A first and leaves A behind B.
  RankedResults[1] = Entry(1, 0, 10, 100);
  RankedResults[2] = Entry(2, 0, 10, 100);
  RankedResults[3] = Entry(3, 0, 20, 100);
  results::RankResults(3);
  // A stable sort would give {3, 1, 2}. The exchange sort moves C up past A and then past B, and A
  // ends up behind B, so this order is fixed by the algorithm and not by any key.
  EXPECT_EQ(Order(3), (std::vector<int>{3, 2, 1}));
}

TEST_F(ResultsTest, RankingLeavesEntriesBeyondNAlone) {
  RankedResults[1] = Entry(1, 0, 10, 0);
  RankedResults[2] = Entry(2, 0, 20, 0);
  RankedResults[3] = Entry(3, 0, 30, 0);
  // Only places 1 and 2 are ranked: 20 goes before 10, and entry 3 stays in place 3 even though
  // its distance of 30 is the largest.
  results::RankResults(2);
  EXPECT_EQ(Order(3), (std::vector<int>{2, 1, 3}));
  results::RankResults(500);  // out of range: held at 80, empty entries rank last
  // With the count held at 80, all three entries are ranked together with the empty ones, which
  // sort below them. By distance 30, 20, 10 this gives 3, 2, 1.
  EXPECT_EQ(Order(3), (std::vector<int>{3, 2, 1}));
}

TEST_F(ResultsTest, CopiesBetweenTheTables) {
  // Every field of entry i holds i, so it is easy to see which source entry ended up where.
  for (int i = 1; i <= 5; ++i) results::DriverResults[i] = Entry(i, i, i, i, i);
  RankedResults[7] = Entry(9, 1, 1, 1);
  // Only the first three table entries are copied. Places 4 and 5 come out as driver 0 because of
  // the clearing checked below.
  results::CopyToRanking(3);
  EXPECT_EQ(Order(5), (std::vector<int>{1, 2, 3, 0, 0}));
  EXPECT_EQ(RankedResults[7].DriverNo, 0);  // the whole copy is cleared first
  std::swap(RankedResults[1], RankedResults[3]);
  // HeatsDriven is changed only in the ranking, so reading it back below shows that the whole
  // entry is copied back, not just the driver number.
  RankedResults[1].HeatsDriven = 4;
  // Copying back two places writes ranking places 1 and 2 over table entries 1 and 2. Entry 3
  // keeps its own driver 3, so driver 3 now appears twice in the table.
  results::CopyRankingBack(2);
  EXPECT_EQ(results::DriverResults[1].DriverNo, 3);
  EXPECT_EQ(results::DriverResults[1].HeatsDriven, 4);
  EXPECT_EQ(results::DriverResults[2].DriverNo, 2);
  EXPECT_EQ(results::DriverResults[3].DriverNo, 3);  // beyond n: untouched
}

struct FinishCase {
  const char* name;
  bool training;
  // Index 0 is unused so that each array lines up with the 1-based lanes and places.
  int position[5];  // lanes 1..4
  int laps[5];
  int driver[5];  // expected FinishDriver[1..4]
  int lane[5];    // expected FinishLane[1..4]
};

// ResetEvent puts driver l on lane l, so the expected drivers and lanes are the same. In "by
// position", lanes 1 to 4 hold positions 3, 1, 4, 2. Place 1 is then lane 2, place 2 is lane 4,
// place 3 is lane 1 and place 4 is lane 3.
TEST_F(ResultsTest, FinishingOrderFromTheLanePositions) {
  const FinishCase cases[] = {
      {"by position", false, {0, 3, 1, 4, 2}, {0, 5, 9, 2, 7}, {0, 2, 4, 1, 3}, {0, 2, 4, 1, 3}},
      {"a lane without laps leaves its place empty",
       false,
       {0, 2, 1, 3, 4},
       {0, 5, 9, 0, 0},
       {0, 2, 1, 0, 0},
       {0, 2, 1, 0, 0}},
      {"lanes level on first keep both entries in lane order",
       false,
       {0, 1, 1, 3, 4},
       {0, 5, 5, 4, 3},
       {0, 1, 2, 3, 4},
       {0, 1, 2, 3, 4}},
      {"lanes level on third take the third and the skipped fourth entry",
       false,
       {0, 3, 1, 3, 2},
       {0, 4, 6, 4, 5},
       {0, 2, 4, 1, 3},
       {0, 2, 4, 1, 3}},
      {"training: lane order",
       true,
       {0, 4, 3, 2, 1},
       {0, 1, 0, 2, 3},
       {0, 1, 2, 3, 4},
       {0, 1, 2, 3, 4}},
  };
  for (const FinishCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetEvent();
    core::Race.TrainingMode = c.training;
    for (int l = 1; l <= 4; ++l) {
      core::Lanes.LanePosition[l] = static_cast<uint8_t>(c.position[l]);
      core::Lanes.LapCount[l] = static_cast<int16_t>(c.laps[l]);
    }
    // A place that no lane fills must come back as 0, not keep this earlier value. The second case
    // checks this for place 4.
    results::FinishingOrder.FinishDriver[4] = 7;  // left from an earlier race
    results::BuildFinishingOrder();
    for (int p = 1; p <= 4; ++p) {
      EXPECT_EQ(results::FinishingOrder.FinishDriver[p], c.driver[p]) << p;
      EXPECT_EQ(results::FinishingOrder.FinishLane[p], c.lane[p]) << p;
      // In training, the lane positions are also cleared.
      if (c.training) {
        EXPECT_EQ(core::Lanes.LanePosition[p], 0) << p;
      }
    }
  }
}

TEST_F(ResultsTest, MergeRunningHeatPutsTheHeatIntoTheCopy) {
  // Three entries take part in the merge; each heat driver is found by driver number, not by lane.
  drivers::ResultEntryCount = 3;
  results::DriverResults[1] = Entry(11, 0, 20, 180, 7);
  results::DriverResults[2] = Entry(12, 0, 18, 170, 4);
  results::DriverResults[3] = Entry(13, 9.5, 30, 200, 2);
  results::DriverResults[2].HeatsDriven = 2;
  // The series put drivers 12 and 13 on the lanes for the heat.
  settings::settings.LaneDriver[1] = 12;
  settings::settings.LaneDriver[2] = 13;
  settings::settings.LaneCount = 2;
  // Driver 12 sits on lane 1, so his heat adds 9.25 distance and 60 time.
  core::Lanes.LaneDistance[1] = 9.25;
  core::Lanes.CarriedLaps[1] = 18;
  core::Lanes.LaneRaceTime[1] = 60;
  // Driver 13 sits on lane 2, so his heat adds 8 distance and 61.5 time.
  core::Lanes.LaneDistance[2] = 8;
  core::Lanes.CarriedLaps[2] = 30;
  core::Lanes.LaneRaceTime[2] = 61.5;

  core::Race.HeatNumber = 3;
  // Driver 12 is table entry 2: 18 + 9.25 = 27.25 and 170 + 60 = 230. Driver 13 gives 30 + 8 = 38
  // and 200 + 61.5 = 261.5. HeatsDriven and Points are not changed by the heat.
  results::MergeRunningHeat(3, true);
  EXPECT_EQ(RankedResults[1].TotalDistance, 20);  // not in the heat
  EXPECT_EQ(RankedResults[2].TotalDistance, 27.25);
  EXPECT_EQ(RankedResults[2].TotalTime, 230);
  EXPECT_EQ(RankedResults[2].HeatsDriven, 2);
  EXPECT_EQ(RankedResults[2].Points, 4);
  EXPECT_EQ(RankedResults[3].TotalDistance, 38);
  EXPECT_EQ(RankedResults[3].TotalTime, 261.5);
  EXPECT_EQ(results::DriverResults[2].TotalDistance, 18);  // the table itself stays

  core::Race.HeatNumber = 1;  // a best lap left in the time by the qualifying goes
  results::MergeRunningHeat(3, true);
  // In heat 1 the stored time of 200 is dropped, and the lane's 61.5 stands alone.
  EXPECT_EQ(RankedResults[3].TotalTime, 61.5);

  // Passing false copies the table without the heat, so driver 13's stored 200 comes back.
  results::MergeRunningHeat(3, false);
  EXPECT_EQ(RankedResults[3].TotalTime, 200);
}

// Ranked by points, the standings with the heat take the heat's points too (the lanes hold
// them once they are awarded); without points the lanes hold the totals, which stay out.
TEST_F(ResultsTest, MergeRunningHeatTakesTheHeatsPointsWhenPointsRank) {
  drivers::ResultEntryCount = 3;
  results::DriverResults[1] = Entry(11, 0, 27, 180, 27);
  results::DriverResults[2] = Entry(12, 0, 20, 170, 26);
  results::DriverResults[3] = Entry(13, 0, 20, 170, 3);
  settings::settings.LaneCount = 2;
  settings::settings.LaneDriver[1] = 12;
  settings::settings.LaneDriver[2] = 13;
  core::Lanes.LanePoints[1] = 7;
  core::Lanes.LanePoints[2] = 4;
  core::Race.HeatNumber = 5;
  // With points, driver 12 gets 26 + 7 = 33 and passes driver 11's 27. Without points, the lane
  // points stay out, and the ranking falls back to distance, where driver 11's 27 beats 20.
  for (bool points : {true, false}) {
    SCOPED_TRACE(points);
    settings::settings.PointsRanking = points;
    results::MergeRunningHeat(3, true);
    EXPECT_EQ(RankedResults[1].Points, 27);
    EXPECT_EQ(RankedResults[2].Points, points ? 33 : 26);
    EXPECT_EQ(RankedResults[3].Points, points ? 7 : 3);
    results::RankResults(3);
    EXPECT_EQ(RankedResults[1].DriverNo, points ? 12 : 11);
  }
}

// A series that ends its heats with the finish lap ranks equal distances by time alone, as
// its restore does, whatever the race-by-time setting says.
TEST_F(ResultsTest, TheEventsFinishLapRuleSplitsEqualDistancesByTime) {
  drivers::ResultEntryCount = 2;
  // Both drivers have distance 30. The qualifying (3.0 before 4.0) favours driver 1, while the
  // time (190 before 200) favours driver 2.
  results::DriverResults[1] = Entry(1, 3.0, 30, 200);
  results::DriverResults[2] = Entry(2, 4.0, 30, 190);
  struct Case {
    bool setting, event;
    int first;
  };
  for (const Case& c : {Case{false, false, 1}, Case{true, false, 2}, Case{false, true, 2}}) {
    settings::settings.FinishLapOption = c.setting;
    results::Event.FinishLapRanking = c.event;
    // Passing false fills the ranking from the table alone, so only the two flags change between
    // cases.
    results::MergeRunningHeat(2, false);
    results::RankResults(2);
    EXPECT_EQ(RankedResults[1].DriverNo, c.first) << c.setting << c.event;
  }
}

TEST_F(ResultsTest, SortLapListByTimeAndByNumber) {
  // The laps are numbered 1 to 5 in records 0 to 4. Sorted by time they run 1.75 (lap 5), 2.25,
  // 2.25, 3.5 (lap 1), 4.0 (lap 3).
  const double times[] = {3.5, 2.25, 4.0, 2.25, 1.75};
  for (int k = 0; k < 5; ++k) {
    core::Laps.Records[2][k].LapTime = platform::ToReal48(times[k]);
    core::Laps.Records[2][k].LapNumber = static_cast<int16_t>(k + 1);
  }
  // Record 5 lies past the count of 5, so its faster time must not move it, and its lap number
  // stays 0.
  core::Laps.Records[2][5].LapTime = platform::ToReal48(0.5);  // beyond n
  results::SortLapList(2, 5, true);
  std::vector<int> numbers;
  for (int k = 0; k < 6; ++k) numbers.push_back(core::Laps.Records[2][k].LapNumber);
  EXPECT_EQ(numbers, (std::vector<int>{5, 4, 2, 1, 3, 0}));  // the equal laps 2 and 4 swapped
  results::SortLapList(2, 5, false);
  numbers.clear();
  for (int k = 0; k < 5; ++k) numbers.push_back(core::Laps.Records[2][k].LapNumber);
  // Sorting by number restores 1 to 5, and each time moves with its record, so record 1 holds lap
  // 2's 2.25 again.
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(platform::FromReal48(core::Laps.Records[2][1].LapTime), 2.25);
}

TEST_F(ResultsTest, SortLapListOrdersByTheStoredValue) {
  // Values that differ in the last mantissa bit, across exponents, zero and below zero.
  const double values[] = {2.0,  1.9999999999, 0.0, 3.0,  -0.5, 2.0000000001, 0.001,  1e-30,
                           -2.0, 1000.0,       1.5, 0.75, 99.0, 1.9999999999, 65536.0};
  const int n = static_cast<int>(std::size(values));
  for (int k = 0; k < n; ++k) core::Laps.Records[3][k].LapTime = platform::ToReal48(values[k]);
  results::SortLapList(3, n, true);
  // Each stored value is checked against the one after it, so the test passes only if the list
  // never goes down, including at the duplicate 1.9999999999 and the negative values.
  for (int k = 1; k < n; ++k) {
    EXPECT_LE(platform::FromReal48(core::Laps.Records[3][k - 1].LapTime),
              platform::FromReal48(core::Laps.Records[3][k].LapTime))
        << k;
  }
}

TEST_F(ResultsTest, SortLapListStaysInsideTheStore) {
  // The store holds three records per lane, written below as lap numbers 3, 2, 1.
  core::AllocateLapStore(3);
  for (int k = 0; k < 3; ++k) core::Laps.Records[1][k].LapNumber = static_cast<int16_t>(3 - k);
  // The count is held at the three records, which are sorted to 1, 2, 3 without going past the
  // store.
  results::SortLapList(1, 1000, false);  // a lap count above the capacity
  EXPECT_EQ(core::Laps.Records[1][0].LapNumber, 1);
  EXPECT_EQ(core::Laps.Records[1][2].LapNumber, 3);
  results::SortLapList(0, 3, true);  // no such lane: nothing happens
  // Like lane 0, the test only needs this call to return.
  results::SortLapList(9, 3, true);
}

}  // namespace
}  // namespace resultstest
