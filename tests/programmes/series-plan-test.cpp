// The heat plan: groups, heat counts, lane rotation, the order of the groups, the waiting
// list and the points of a heat.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "core/globals.h"
#include "display/globals.h"
#include "display/race-screen.h"
#include "drivers/globals.h"
#include "programmes/globals.h"
#include "programmes/pages-fixture.h"
#include "series/globals.h"
#include "series/series-plan.h"
#include "settings/globals.h"

namespace {

using namespace series;
using pages_test::EnterDrivers;
using platform::test::PushKey;

// Fixture for the heat plan tests: it builds plans through the series functions and then reads and
// writes series::Plan directly, so TearDown resets the plan and no test starts with groups, sizes
// or run counts left by the one before.
class SeriesPlanTest : public pages_test::PagesTest {
 protected:
  void SetUp() override { PagesTest::SetUp(); }
  void TearDown() override {
    series::ResetSeriesPlan();
    PagesTest::TearDown();
  }
  // n drivers on the given lanes, grouped fresh as the plan screen does it.
  void MakePlan(int n, int lanes) {
    // LaneCount is set before BuildGroups runs, because group sizes follow the lane count: 10
    // drivers on 4 lanes give groups of 4, 4 and 2.
    settings::settings.LaneCount = lanes;
    EnterDrivers(n);
    // The steps follow the plan screen's order: groups first, then InitPlan, then CountHeats,
    // whose heat counts and TotalHeats the tests check.
    series::BuildGroups(true, Order());
    series::InitPlan();
    series::CountHeats();
  }
  // EventOrder is 1-based, so the copy starts at index 1 and takes ResultEntryCount entries; with
  // 3 drivers that is EventOrder[1..3].
  std::vector<int> Order() {
    return {drivers::EventOrder.begin() + 1,
            drivers::EventOrder.begin() + 1 + drivers::ResultEntryCount};
  }
  // Groups are 1-based too, so the loop runs from 1 through GroupCount.
  static std::vector<int> Sizes() {
    std::vector<int> sizes;
    for (int g = 1; g <= series::Plan.GroupCount; ++g) sizes.push_back(series::Plan.Group[g].Size);
    return sizes;
  }
  // With count equal to the lane count, these are the drivers on lanes 1..count, with 0 for an
  // empty lane.
  static std::vector<int> Slots(int g, int count) {
    std::vector<int> s;
    for (int k = 1; k <= count; ++k) s.push_back(series::Plan.Group[g].Slot[k]);
    return s;
  }
  // Runs the series as the heat loop does, without racing: returns, per heat, the group and
  // the drivers on lanes 1..lanes.
  std::vector<std::pair<int, std::vector<int>>> RunAllHeats(int first_group) {
    std::vector<std::pair<int, std::vector<int>>> heats;
    // first_group lets a test start the loop on the last group, which is how the group order below
    // is checked.
    series::Plan.CurrentGroup = first_group;
    const int lanes = settings::settings.LaneCount;
    // The 300-heat cap only bounds the loop; each case here ends much earlier through SeriesOver.
    for (int heat = 1; heat <= 300; ++heat) {
      core::Race.HeatNumber = static_cast<uint8_t>(heat);
      const int g = series::Plan.CurrentGroup;
      // The slots are recorded before HeatsRun is raised and the group rotated, so each entry is
      // the heat as it was driven.
      heats.push_back({g, Slots(g, lanes)});
      ++series::Plan.Group[g].HeatsRun;
      // RotateGroup returns the group of the next heat; the duel preview test shows it also moves
      // the slots of g on by one pair.
      series::Plan.CurrentGroup = series::RotateGroup(g);
      // SeriesOver is given the number of the coming heat; it turns true only once every group has
      // run all its heats.
      if (series::SeriesOver(heat + 1)) break;
    }
    return heats;
  }
};

// Each group takes one driver per lane and the last takes the rest. OneGroupOption caps a group at
// 15 (20 drivers give 15 and 5). SeriesRunsMode puts all 12 in one group. On 2 lanes, 15 groups of
// 2 hold 30 drivers, so the 16th takes the other 10.
TEST_F(SeriesPlanTest, GroupsFillUpToTheLimit) {
  struct Case {
    int drivers, lanes;
    bool one_group, runs;
    std::vector<int> sizes;
  };
  const std::vector<Case> cases = {
      {10, 4, false, false, {4, 4, 2}},
      {8, 4, false, false, {4, 4}},
      {3, 4, false, false, {3}},
      {1, 2, false, false, {1}},
      {20, 4, true, false, {15, 5}},
      {12, 4, false, true, {12}},
      {7, 8, false, false, {7}},
      // 16 groups at most: the last one takes the rest up to its 15 slots.
      {40, 2, false, false, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.drivers << " drivers on " << c.lanes << " lanes");
    // The cases share one fixture, so each one resets the plan before building.
    series::ResetSeriesPlan();
    settings::settings.OneGroupOption = c.one_group;
    core::Race.SeriesRunsMode = c.runs;
    settings::settings.LaneCount = c.lanes;
    EnterDrivers(c.drivers);
    series::BuildGroups(true, Order());
    EXPECT_EQ(Sizes(), c.sizes);
  }
}

// Group 1 gets a hand-set size, and BuildGroups(false) keeps it while refilling the rest at 4 per
// group. With 10 drivers, size 1 gives 1, 4, 4 and the leftover 1; size 8 leaves 2 for one last
// group.
TEST_F(SeriesPlanTest, SizeSetByHandKeepsTheOthersAndRefillsTheLast) {
  MakePlan(10, 4);
  ASSERT_EQ(Sizes(), (std::vector<int>{4, 4, 2}));
  struct Case {
    int size_a;
    std::vector<int> sizes;
  };
  for (const Case& c : std::vector<Case>{{3, {3, 4, 3}}, {1, {1, 4, 4, 1}}, {8, {8, 2}}}) {
    SCOPED_TRACE(c.size_a);
    // A fresh build comes first in each case, so the previous case's hand-set size does not carry
    // over.
    series::BuildGroups(true, Order());
    // All flags are cleared before group 1 is marked, so only that group counts as set by hand.
    series::Plan.SizeSetByHand.fill(false);
    series::Plan.SizeSetByHand[1] = true;
    series::Plan.Group[1].Size = c.size_a;
    series::BuildGroups(false, Order());
    EXPECT_EQ(Sizes(), c.sizes);
    // Every driver once, in entry order.
    std::vector<int> all;
    for (int g = 1; g <= series::Plan.GroupCount; ++g)
      for (int k = 1; k <= series::Plan.Group[g].Size; ++k)
        all.push_back(series::Plan.Group[g].Slot[k]);
    EXPECT_EQ(all, Order());
  }
}

// One group of 3 on 4 lanes needs 4 heats, one per lane. Each heat leaves one lane at 0, and over
// the four heats each driver sits on every lane.
TEST_F(SeriesPlanTest, ThreeDriversOnFourLanesDriveEveryLaneOnce) {
  MakePlan(3, 4);
  EXPECT_EQ(series::Plan.GroupCount, 1);
  EXPECT_EQ(series::Plan.TotalHeats, 4);
  const auto heats = RunAllHeats(1);
  ASSERT_EQ(heats.size(), 4u);
  std::map<int, std::set<int>> lanes_of;
  for (const auto& [group, lanes] : heats) {
    EXPECT_EQ(std::count(lanes.begin(), lanes.end(), 0), 1) << "one lane stays empty";
    for (int lane = 1; lane <= 4; ++lane)
      if (lanes[lane - 1] > 0) lanes_of[lanes[lane - 1]].insert(lane);
  }
  for (int driver = 1; driver <= 3; ++driver)
    EXPECT_EQ(lanes_of[driver], (std::set<int>{1, 2, 3, 4})) << "driver " << driver;
}

// 10 drivers on 4 lanes form 3 groups of 4 heats each, 12 in all. Without alternation a group runs
// all its heats before the next, counting down from group 3.
TEST_F(SeriesPlanTest, TenDriversOnFourLanesRunGroupCFirst) {
  MakePlan(10, 4);
  EXPECT_EQ(series::Plan.TotalHeats, 12);
  const auto heats = RunAllHeats(series::Plan.GroupCount);
  std::vector<int> groups;
  for (const auto& h : heats) groups.push_back(h.first);
  EXPECT_EQ(groups, (std::vector<int>{3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1}));
}

// With AlternateGroups the group changes after every heat, cycling 3, 2, 1 four times.
TEST_F(SeriesPlanTest, AlternatingGroupsChangeAfterEveryHeat) {
  settings::settings.AlternateGroups = true;
  MakePlan(10, 4);
  const auto heats = RunAllHeats(series::Plan.GroupCount);
  ASSERT_EQ(heats.size(), 12u);
  std::vector<int> groups;
  for (const auto& h : heats) groups.push_back(h.first);
  EXPECT_EQ(groups, (std::vector<int>{3, 2, 1, 3, 2, 1, 3, 2, 1, 3, 2, 1}));
}

// Plain rotation moves each driver one slot up and the last slot to the first: 1,2,3,4 becomes
// 4,1,2,3. Zigzag with 4 moves slot 1 to 3, 3 to 4, 4 to 2 and 2 to 1, giving 2,4,1,3.
TEST_F(SeriesPlanTest, RotationMovesTheDriversAroundTheirRing) {
  struct Case {
    bool zigzag;
    int drivers;
    std::vector<int> after_one;
  };
  // A..E are drivers 1..5.
  const std::vector<Case> cases = {
      {false, 4, {4, 1, 2, 3}},    {true, 4, {2, 4, 1, 3}},
      {false, 5, {5, 1, 2, 3, 4}}, {true, 5, {2, 4, 1, 5, 3}},  // 1 -> 3 -> 5 -> 4 -> 2 -> 1
      {true, 2, {2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "zigzag " << c.zigzag << ", " << c.drivers);
    series::ResetSeriesPlan();
    settings::settings.ZigzagRotation = c.zigzag;
    settings::settings.OneGroupOption = true;
    // OneGroupOption keeps all five drivers in group 1 even on 4 lanes, and min() gives 2 drivers
    // only 2 lanes.
    MakePlan(c.drivers, std::min(c.drivers, 4));
    series::RotateSlots(1);
    EXPECT_EQ(Slots(1, c.drivers), c.after_one);
  }
}

TEST_F(SeriesPlanTest, ZigzagSeriesStillPutsEveryDriverOnEveryLane) {
  settings::settings.ZigzagRotation = true;
  for (const int n : {2, 3, 4}) {
    series::ResetSeriesPlan();
    MakePlan(n, 4);
    std::map<int, std::set<int>> lanes_of;
    for (const auto& [group, lanes] : RunAllHeats(1))
      for (int lane = 1; lane <= 4; ++lane)
        if (lanes[lane - 1] > 0) lanes_of[lanes[lane - 1]].insert(lane);
    for (int driver = 1; driver <= n; ++driver)
      EXPECT_EQ(lanes_of[driver], (std::set<int>{1, 2, 3, 4})) << n << " drivers, " << driver;
  }
}

// In duel mode every ordered pair drives once, so 3 drivers need 3*3-3 = 6 heats.
TEST_F(SeriesPlanTest, DuelOfThreeRunsEveryPairOnBothLanes) {
  core::Race.DuelMode = true;
  MakePlan(3, 2);
  EXPECT_EQ(series::Plan.TotalHeats, 6);
  const auto heats = RunAllHeats(1);
  std::vector<std::vector<int>> pairs;
  for (const auto& h : heats) pairs.push_back(h.second);
  // A-B, B-C, C-A, A-C, B-A, C-B
  EXPECT_EQ(pairs, (std::vector<std::vector<int>>{{1, 2}, {2, 3}, {3, 1}, {1, 3}, {2, 1}, {3, 2}}));
}

TEST_F(SeriesPlanTest, DuelPreviewShowsTheNextPair) {
  core::Race.DuelMode = true;
  MakePlan(3, 2);
  // Slots 1-2 hold the current pair and slots 3-4 the next; PrepareHeat names the next pair as
  // waiting.
  EXPECT_EQ(Slots(1, 4), (std::vector<int>{1, 2, 2, 3}));
  series::PrepareHeat(1);
  EXPECT_EQ(display::Display.WaitingGroups, (std::vector<std::string>{"Driver 2", "Driver 3"}));
  core::Race.HeatNumber = 1;
  series::RotateGroup(1);
  // With HeatNumber 1, the rotation moves both pairs on by one: the old next pair is now current.
  EXPECT_EQ(Slots(1, 4), (std::vector<int>{2, 3, 3, 1}));
}

TEST_F(SeriesPlanTest, LargerDuelsMeetEveryOtherDriverOnceOnEachLane) {
  core::Race.DuelMode = true;
  for (const int n : {2, 4, 5, 6, 7}) {
    SCOPED_TRACE(n);
    series::ResetSeriesPlan();
    MakePlan(n, 2);
    // n*n-n ordered pairs: 42 heats for 7 drivers.
    EXPECT_EQ(series::Plan.TotalHeats, n * n - n);
    std::set<std::pair<int, int>> seen;
    for (const auto& h : RunAllHeats(1)) {
      EXPECT_NE(h.second[0], h.second[1]);
      seen.insert({h.second[0], h.second[1]});
    }
    // As many distinct (lane 1, lane 2) pairs as heats means no pairing repeats.
    EXPECT_EQ(static_cast<int>(seen.size()), n * n - n);
  }
}

TEST_F(SeriesPlanTest, SeriesInRunsCutsToFifteenAndCountsRuns) {
  core::Race.SeriesRunsMode = true;
  settings::settings.RunsCount = 3;
  MakePlan(18, 4);
  EXPECT_EQ(drivers::ResultEntryCount, 15);
  EXPECT_EQ(series::Plan.GroupCount, 1);
  EXPECT_EQ(series::Plan.Group[1].Size, 15);
  // 18 entries are cut to 15 in one group, and 45 is 15 drivers times RunsCount 3.
  EXPECT_EQ(series::Plan.TotalHeats, 45);
}

// The waiting list names the drivers in the order in which the rotation brings them onto a
// lane; checked against the rotation itself.
TEST_F(SeriesPlanTest, WaitingListIsTheOrderOfDriving) {
  settings::settings.OneGroupOption = true;
  for (const bool zigzag : {false, true}) {
    for (const int n : {5, 6, 7, 9, 12}) {
      SCOPED_TRACE(testing::Message() << "zigzag " << zigzag << ", " << n << " drivers");
      series::ResetSeriesPlan();
      settings::settings.ZigzagRotation = zigzag;
      MakePlan(n, 4);
      const std::vector<int> waiting = series::WaitingDrivers(1);
      std::vector<int> driving_order;
      // Slot.begin()+1 to +5 covers slots 1..4, the drivers already on a lane at the start.
      std::set<int> on_lanes(series::Plan.Group[1].Slot.begin() + 1,
                             series::Plan.Group[1].Slot.begin() + 5);
      for (int heat = 0; heat < n; ++heat) {
        series::RotateSlots(1);
        for (int lane = 1; lane <= 4; ++lane) {
          const int d = series::Plan.Group[1].Slot[lane];
          // insert().second is true only the first time a driver reaches a lane, so each driver is
          // listed once, in arrival order.
          if (d > 0 && on_lanes.insert(d).second) driving_order.push_back(d);
        }
      }
      // The waiting list holds at most kWaitingNames names, so the expected order is cut to that
      // length.
      driving_order.resize(std::min<size_t>(driving_order.size(), series::kWaitingNames));
      EXPECT_EQ(waiting, driving_order);
    }
  }
}

TEST_F(SeriesPlanTest, WaitingListWithAlternatingGroupsShowsTheNextGroup) {
  settings::settings.AlternateGroups = true;
  MakePlan(10, 4);
  // Groups are 1-4, 5-8 and 9-10. With alternation group 2 follows group 3, and group 3 follows
  // group 1, so the waiting list names the group that comes next.
  EXPECT_EQ(series::WaitingDrivers(3), (std::vector<int>{5, 6, 7, 8}));
  EXPECT_EQ(series::WaitingDrivers(1), (std::vector<int>{9, 10}));
}

TEST_F(SeriesPlanTest, PrepareHeatPutsTheGroupOnTheLanes) {
  settings::settings.OneGroupOption = true;
  MakePlan(6, 4);
  series::PrepareHeat(1);
  for (int lane = 1; lane <= 4; ++lane) EXPECT_EQ(settings::settings.LaneDriver[lane], lane);
  // Plain rotation brings slot 6 onto lane 1 first, then slot 5, so driver 6 is named before
  // driver 5.
  EXPECT_EQ(display::Display.WaitingGroups, (std::vector<std::string>{"Driver 6", "Driver 5"}));
}

TEST_F(SeriesPlanTest, EndTestWaitsForEveryGroup) {
  MakePlan(10, 4);
  EXPECT_FALSE(series::SeriesOver(2));
  series::Plan.Group[1].HeatsRun = 4;
  series::Plan.Group[2].HeatsRun = 4;
  // With groups 1 and 2 done and group 3 at none, the series is not over.
  EXPECT_FALSE(series::SeriesOver(9));
  series::Plan.Group[3].HeatsRun = 4;
  EXPECT_TRUE(series::SeriesOver(13));
}

// Points by place: first gets lanes+3, second lanes, third lanes-2, then one less per place down
// to 1. With 4 lanes that is 7, 4, 2, 1.
TEST_F(SeriesPlanTest, PointsByPosition) {
  struct Case {
    int lanes;
    std::vector<int> points;
  };
  const std::vector<Case> cases = {
      {4, {7, 4, 2, 1}},
      {6, {9, 6, 4, 3, 2, 1}},
      {8, {11, 8, 6, 5, 4, 3, 2, 1}},
      {2, {5, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lanes);
    settings::settings.LaneCount = c.lanes;
    for (int lane = 1; lane <= c.lanes; ++lane) {
      // Lane l finished in position lanes + 1 - l.
      core::Lanes.LapCount[lane] = static_cast<int16_t>(10 + lane);
      core::Lanes.LanePosition[lane] = static_cast<uint8_t>(c.lanes + 1 - lane);
      core::Lanes.LaneIdle[lane] = false;
    }
    series::AwardPoints();
    for (int p = 1; p <= c.lanes; ++p)
      EXPECT_EQ(core::Lanes.LanePoints[c.lanes + 1 - p], c.points[p - 1]) << "position " << p;
  }
}

TEST_F(SeriesPlanTest, LaneWithoutLapsOrIdleGetsNoPoints) {
  settings::settings.LaneCount = 4;
  // Index 0 is unused. Lane 2 has no laps and lane 4 is idle, so both get 0. Lane 3 in third place
  // gets 2.
  const int laps[] = {0, 12, 0, 11, 9};
  const bool idle[] = {false, false, false, false, true};
  for (int lane = 1; lane <= 4; ++lane) {
    core::Lanes.LapCount[lane] = static_cast<int16_t>(laps[lane]);
    core::Lanes.LanePosition[lane] = static_cast<uint8_t>(lane);
    core::Lanes.LaneIdle[lane] = idle[lane];
    // The 99 shows that AwardPoints overwrites every lane, including with 0.
    core::Lanes.LanePoints[lane] = 99;
  }
  series::AwardPoints();
  EXPECT_EQ(core::Lanes.LanePoints[1], 7);
  EXPECT_EQ(core::Lanes.LanePoints[2], 0);
  EXPECT_EQ(core::Lanes.LanePoints[3], 2);
  EXPECT_EQ(core::Lanes.LanePoints[4], 0);
}

TEST_F(SeriesPlanTest, EditPointsTakesTheTypedValues) {
  settings::settings.LaneCount = 3;
  // Lanes start at 5, 4 and 3. Lane 3 ending at 0 shows that Esc keeps the value typed before it.
  for (int lane = 1; lane <= 3; ++lane) core::Lanes.LanePoints[lane] = 6 - lane;
  // Lane 1: 9, lane 2 kept, lane 3: 0, then Esc.
  platform::test::PushText("9");
  PushKey(platform::test::kEnter);
  PushKey(platform::test::kPgDn);
  PushKey(platform::test::kBackspace);
  platform::test::PushText("0");
  PushKey(platform::test::kEsc);
  series::EditPoints();
  EXPECT_EQ(core::Lanes.LanePoints[1], 9);
  EXPECT_EQ(core::Lanes.LanePoints[2], 4);
  EXPECT_EQ(core::Lanes.LanePoints[3], 0);
}

TEST_F(SeriesPlanTest, PickGroupMovesOverOpenGroupsOnly) {
  // 14 drivers on 4 lanes give groups of 4, 4, 4 and 2. With group 2 finished, NextOpenGroup skips
  // it both ways and wraps from 1 back to 4.
  MakePlan(14, 4);  // A B C D
  series::Plan.Group[2].HeatsRun = series::Plan.Group[2].HeatCount;
  EXPECT_EQ(series::NextOpenGroup(1, 1), 3);
  EXPECT_EQ(series::NextOpenGroup(1, -1), 4);
  EXPECT_EQ(series::NextOpenGroup(3, -1), 1);
  series::Plan.CurrentGroup = 1;
  EXPECT_EQ(series::FirstPickCursor(1), 1);
  EXPECT_EQ(series::FirstPickCursor(5), 3);
  // HeatNumber 5 puts the cursor where FirstPickCursor(5) puts it, on group 3, before the queued
  // keys move it.
  core::Race.HeatNumber = 5;
  PushKey(platform::test::kDown);
  PushKey(platform::test::kDown);
  PushKey(platform::test::kEnter);
  EXPECT_EQ(series::PickGroup(), 1);  // from C: D, then around to A
}

TEST_F(SeriesPlanTest, PlanScreenSetsAGroupSizeByHand) {
  settings::settings.LaneCount = 4;
  EnterDrivers(10);
  // The keys are queued before HeatPlanScreen reads them in order. Group A set to 3 leaves 7
  // drivers, refilled as 4 and 3.
  platform::test::PushKey(platform::test::F(1));
  platform::test::PushText("A");  // message 44: which group
  platform::test::PushText("3");
  PushKey(platform::test::kEnter);
  PushKey(platform::test::kEnter);  // leave the plan
  series::HeatPlanScreen(Order());
  EXPECT_EQ(Sizes(), (std::vector<int>{3, 4, 3}));
  EXPECT_TRUE(series::Plan.SizeSetByHand[1]);
  EXPECT_FALSE(series::Series.PlanAborted);
}

TEST_F(SeriesPlanTest, PlanScreenReordersAGroup) {
  settings::settings.LaneCount = 4;
  EnterDrivers(4);
  PushKey(platform::test::F(2));
  PushKey(platform::test::kDown);  // driver 2
  PushKey(platform::test::F(3));
  platform::test::PushText("4");
  PushKey(platform::test::kEnter);  // the number box
  PushKey(platform::test::kEnter);  // apply the order
  PushKey(platform::test::kEnter);  // leave the plan
  series::HeatPlanScreen(Order());
  // The result shows drivers 2 and 4 exchanged, the others left in place.
  EXPECT_EQ(Slots(1, 4), (std::vector<int>{1, 4, 3, 2}));
}

TEST_F(SeriesPlanTest, PlanScreenEscCanLeaveTheSeries) {
  settings::settings.LaneCount = 4;
  EnterDrivers(5);
  PushKey(platform::test::kEsc);
  PushKey(platform::test::kDown);
  PushKey(platform::test::kEnter);  // the second line: leave
  // Esc opens a choice whose second line leaves the series, which sets PlanAborted.
  series::HeatPlanScreen(Order());
  EXPECT_TRUE(series::Series.PlanAborted);
}

}  // namespace
