// A heat series against the simulated interface: the plan, heat after heat with the
// line-up and the result box, the totals, the files written after every heat, a restarted
// and an aborted heat.
#include <filesystem>
#include <map>
#include <set>

#include "core/globals.h"
#include "drivers/driver-file.h"
#include "drivers/entry-list.h"
#include "drivers/globals.h"
#include "programmes/globals.h"
#include "race-scenario.h"
#include "results/evaluation.h"
#include "results/globals.h"
#include "results/race-files.h"
#include "results/series-state.h"
#include "series/globals.h"
#include "series/series-plan.h"
#include "series/series-run.h"
#include "settings/globals.h"
#include "support/screen-text.h"
#include "ui/globals.h"
#include "ui/menu-state.h"

namespace scenario {
namespace {

struct Answers {
  int restart_in_heat = 0;  // F2 and the restart in the result box of this heat
  bool restarted = false;
  std::vector<int> heats_seen;  // the heat of every result box shown
  int result_boxes = 0;
};
Answers answers;

using testsupport::RowHas;

// Answers whatever box waits on the screen, as a race director would.
int Director() {
  if (test::KeysPending() > 0) return -1;
  if (RowHas(1, " T177 ")) {  // the plan
    test::PushKey(test::kEnter);
  } else if (RowHas(10, " T224 T220 ")) {  // the line-up
    test::PushKey(test::kEnter);
  } else if (RowHas(10, " T25 ")) {  // the result box
    const int heat = core::Race.HeatNumber;
    if (heat == answers.restart_in_heat && !answers.restarted) {
      answers.restarted = true;
      test::PushKey(test::F(2));
      test::PushKey(test::kEnter);  // the first line: restart
    }
  } else if (series::Series.SeriesEnded) {  // the final standings, then the results menu
    test::PushKey(test::kEsc);
  }
  return -1;
}

class SeriesRun : public RaceScenario {
 protected:
  void SetUp() override {
    RaceScenario::SetUp();
    Fresh();
    OpenInterface("club,lanes=4,cars=on");
    platform::AddWakeHook(Director);
    answers = Answers{};
    for (int n = 0; n < ui::kTextCount; ++n) ui::SetText(n, "T" + std::to_string(n));
    settings::Settings& s = settings::settings;
    s.TimeUnitSeconds = true;
    s.SeriesHeatTarget = 20;
    s.SeriesLimitKind = 3;
    s.HeatResultWait = 2;
    s.PostRaceWait = 1;
    s.StartProcedure = 1;
    s.CountdownSeconds = 1;
    EnterDrivers(5);
    core::Race.SeriesRaceMode = true;
  }
  void TearDown() override {
    platform::RemoveWakeHook(Director);
    RaceScenario::TearDown();
  }
  // The lanes each driver drove on, from the race data file.
  static std::map<int, std::multiset<int>> LanesDriven() {
    std::map<int, std::multiset<int>> lanes;
    results::EventDataFile file;
    EXPECT_TRUE(results::OpenEventData(1, file));
    for (int64_t p = 0; p < file.Records(); ++p) {
      results::DataRecord r;
      if (!file.Read(p, r) || r.Kind != results::kLaneData) continue;
      lanes[r.Key].insert(r.ExtraA % results::kDistanceMarkOffset);
      p += 3;  // lane records B, C and D
    }
    return lanes;
  }
};

TEST_F(SeriesRun, FiveDriversOnFourLanesDriveEveryLaneOnce) {
  series::RunSeries();
  EXPECT_EQ(series::Plan.GroupCount, 2);
  EXPECT_EQ(series::Plan.TotalHeats, 8);
  EXPECT_TRUE(series::Series.SeriesEnded);
  // The results are ranked and the entry list follows the ranking.
  std::set<int> order;
  for (int i = 1; i <= 5; ++i) {
    const results::DriverResult& r = results::DriverResults[i];
    EXPECT_EQ(r.HeatsDriven, 4) << "driver " << int(r.DriverNo);
    EXPECT_GT(r.TotalDistance, 0);
    EXPECT_EQ(drivers::EventOrder[i], r.DriverNo);
    order.insert(r.DriverNo);
    if (i > 1) {
      EXPECT_LE(r.TotalDistance, results::DriverResults[i - 1].TotalDistance);
    }
  }
  EXPECT_EQ(order, (std::set<int>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "SR_DATEN.001"));
  const auto lanes = LanesDriven();
  for (int driver = 1; driver <= 5; ++driver)
    EXPECT_EQ(lanes.at(driver), (std::multiset<int>{1, 2, 3, 4})) << "driver " << driver;
  EXPECT_LT(results::Event.SeriesBestLap, core::kNoBestLap);
  EXPECT_GT(results::Event.SeriesMostLaps, 0);
  EXPECT_EQ(series::Series.EventPartCount, 1);
  // The lane drivers are back as they were.
  for (int lane = 1; lane <= 4; ++lane) EXPECT_EQ(settings::settings.LaneDriver[lane], lane);
}

TEST_F(SeriesRun, RestartedHeatIsNotCounted) {
  answers.restart_in_heat = 2;
  series::RunSeries();
  EXPECT_TRUE(answers.restarted);
  EXPECT_TRUE(series::Series.SeriesEnded);
  for (int driver = 1; driver <= 5; ++driver) EXPECT_EQ(HeatsOf(driver), 4) << driver;
  const auto lanes = LanesDriven();
  for (int driver = 1; driver <= 5; ++driver)
    EXPECT_EQ(lanes.at(driver), (std::multiset<int>{1, 2, 3, 4})) << "driver " << driver;
}

}  // namespace
}  // namespace scenario
