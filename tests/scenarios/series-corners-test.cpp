// The corners of a club night's series against the simulated interface with its own cars:
// a series in runs with part laps, the standings with the heat ranked by points, a part-lap
// entry that takes longer than the result box waits, eight lanes with points and a race by
// laps, a second series after a first, and an event killed after its heats and read back
// at the next start.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "app/start-up.h"
#include "core/globals.h"
#include "drivers/driver-file.h"
#include "drivers/entry-list.h"
#include "drivers/globals.h"
#include "race-scenario.h"
#include "results/evaluation.h"
#include "results/globals.h"
#include "results/race-files.h"
#include "results/race-lists.h"
#include "results/series-state.h"
#include "series/globals.h"
#include "series/series-plan.h"
#include "series/series-run.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "support/expect-screen.h"
#include "support/screen-text.h"
#include "ui/globals.h"
#include "ui/menu-state.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace scenario {
namespace {

constexpr int64_t kAfterTheHeatMs = 10 * 60 * 1000;
constexpr int64_t kGiveUpMs = 12 * 3600 * 1000;

using testsupport::OnScreen;

using testsupport::RowHas;

std::string Box(int text) {
  return " " + ui::Text(text) + " ";
}

// A part-lap form as it opened: the heat and, per lane, the driver with the heats he had
// driven before it.
struct PartLapForm {
  int heat = 0;
  std::map<int, int> heats_before;  // driver -> HeatsDriven
};

class SeriesCorners : public RaceScenario {
 protected:
  void SetUp() override {
    RaceScenario::SetUp();
    Fresh();
    OpenInterface("club,lanes=4,cars=on");
    UseTextNumbers();
    settings::Settings& s = settings::settings;
    s.TimeUnitSeconds = true;
    s.SeriesHeatTarget = 20;
    s.SeriesLimitKind = 3;
    s.HeatResultWait = 2;
    s.PostRaceWait = 1;
    s.StartProcedure = 1;
    s.CountdownSeconds = 1;
    s.ResumeEventOption = false;
    EnterDrivers(5);
    core::Race.SeriesRaceMode = true;
    probes.push_back([this] { Director(); });
  }

  // The series; when the program waits for a key nobody gives, the screen shows where.
  static void RunSeries() {
    try {
      series::RunSeries();
    } catch (...) {
      for (int r = 1; r <= 25; ++r) std::fprintf(stderr, "%s\n", testsupport::Row(r).c_str());
      throw;
    }
  }

  static void UseTextNumbers() {
    for (int n = 0; n < ui::kTextCount; ++n) ui::SetText(n, "T" + std::to_string(n));
  }

  // The forms that open by themselves after the heat about to start read their keys without
  // waiting: they go in now, readable only long after the heat. The points as awarded are
  // taken with Esc; into every field of a part-lap form go 50 hundredths.
  void QueueFormKeys() {
    const int64_t at = test::ClockMs() + kAfterTheHeatMs;
    bool first = true;
    auto push = [&](uint16_t key) {
      if (first) test::PushKeyAt(at, key);
      if (!first) test::PushKey(key);
      first = false;
    };
    if (settings::settings.PointsRanking) push(test::kEsc);
    const int fields = PartLapFields();
    if (fields == 0) return;
    PartLapForm form;
    form.heat = core::Race.HeatNumber;
    for (int lane = 1; lane <= core::LanesInUse(); ++lane) {
      const int driver = settings::settings.LaneDriver[lane];
      if (driver > 0) form.heats_before[driver] = HeatsOf(driver);
    }
    forms_.push_back(form);
    for (int k = 0; k < fields; ++k) {
      push(static_cast<uint16_t>(('5' - '1' + 2) << 8 | '5'));
      test::PushText("0");
      test::PushKey(test::kEnter);
    }
    test::PushKey(test::kEsc);
    form_typed_ = true;
  }

  // The fields of the part-lap form the heat about to start will bring: every lane with a
  // driver when it is asked after every heat; else the lane of the one driver who drives his
  // last heat, or every lane when several do.
  int PartLapFields() const {
    int drivers_on_lanes = 0, at_last_heat = 0;
    for (int lane = 1; lane <= core::LanesInUse(); ++lane) {
      const int driver = settings::settings.LaneDriver[lane];
      if (driver <= 0) continue;
      ++drivers_on_lanes;
      if (HeatsOf(driver) + 1 == heats_per_driver_) ++at_last_heat;
    }
    if (settings::settings.SeriesLimitKind == 2) return drivers_on_lanes;
    if (settings::settings.SeriesLimitKind != 1 || at_last_heat == 0) return 0;
    return at_last_heat == 1 ? 1 : drivers_on_lanes;
  }

  // The result box's time on the screen after a part-lap entry closed.
  void TimeTheBox(bool box_shown) {
    if (box_shown && form_typed_ && !OnScreen(Box(ui::kTextPartLapEntryTitle))) {
      if (box_from_ < 0) box_from_ = test::ClockMs();
      return;
    }
    if (!box_shown && box_from_ >= 0) {
      box_stood_ms_.push_back(test::ClockMs() - box_from_);
      box_from_ = -1;
      form_typed_ = false;
    }
  }

  // The points of the standings with the heat as the viewer shows them.
  void ReadStandingsPoints() {
    for (int row = 1; row <= 25; ++row) {
      const std::string line = testsupport::Row(row);
      const size_t name = line.find("Driver ");
      const size_t pt = line.find(" PT");
      if (name == std::string::npos || pt == std::string::npos) continue;
      const int driver = std::atoi(line.c_str() + name + 7);
      size_t digits = line.find_last_not_of(' ', pt - 1);
      while (digits > 0 && std::isdigit(static_cast<unsigned char>(line[digits - 1]))) --digits;
      shown_points_[driver] = std::atoi(line.c_str() + digits);
    }
  }

  // Answers whatever waits on the screen, as a race director would.
  void Director() {
    // A series that never ends shows where it stands instead of running on.
    if (test::ClockMs() > kTen + kGiveUpMs) {
      for (int r = 1; r <= 25; ++r) std::fprintf(stderr, "%s\n", testsupport::Row(r).c_str());
      throw std::runtime_error("the scenario did not end");
    }
    if (core::Race.RaceLoopActive) return;
    if (restoring_) {  // the start-up: only the results menu of the stored event
      if (save_list_ && test::KeysPending() == 0 && OnScreen(ui::Text(ui::kTextResultLists))) {
        save_list_ = false;
        SaveList1();
      }
      return;
    }
    const bool box_shown = RowHas(10, Box(ui::kTextHeatResultTitle));
    TimeTheBox(box_shown);
    if (f3_pressed_ && shown_points_.empty() && !box_shown && OnScreen("Driver ")) {
      ReadStandingsPoints();
      return;
    }
    if (test::KeysPending() > 0) return;
    if (OnScreen("T308")) {  // a stored event: go on with it
      asked_to_continue_ = true;
      test::PushKey(test::kEnter);
    } else if (RowHas(1, Box(ui::kTextHeatPlanTitle))) {
      test::PushKey(test::kEnter);
    } else if (RowHas(10, " T224 T220 ")) {
      if (on_first_line_up_ && core::Race.HeatNumber == 1) {
        on_first_line_up_();
        on_first_line_up_ = nullptr;
      }
      test::PushKey(test::kEnter);
      QueueFormKeys();
    } else if (box_shown) {
      if (on_result_box_) {
        on_result_box_();
        on_result_box_ = nullptr;
      }
      if (core::Race.HeatNumber == f3_in_heat_ && !f3_pressed_) {
        f3_pressed_ = true;
        test::PushKey(test::F(3));
      }
    } else if (series::Series.SeriesEnded) {
      test::PushKey(test::kEsc);  // the final standings, then the results menu
    }
  }

  // List 1 into ERGEBNIS.001 from the results menu, then out of it.
  static void SaveList1() {
    int64_t at = test::ClockMs();
    for (uint16_t key : {test::kEnter, test::kEnter, test::kDown, test::kDown, test::kEnter,
                         uint16_t('J'), test::kEsc, test::kEsc})
      test::PushKeyAt(at += 200, key);
  }

  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // The ranking lines of a saved list, each driver's name by his number (the next start
  // reads the names from the driver file of the settings).
  std::vector<std::string> RankingLines(const std::string& name) const {
    constexpr size_t kName = 16, kNameWidth = 20;
    std::vector<std::string> lines;
    std::istringstream in(Read(name));
    for (std::string line; std::getline(in, line);) {
      if (line.size() < kName + kNameWidth || !std::isdigit(static_cast<unsigned char>(line[0])))
        continue;
      const std::string field = line.substr(kName, kNameWidth);
      const size_t digit = field.find_first_of("0123456789");
      if (field.find('.') == std::string::npos || digit == std::string::npos) continue;
      lines.push_back(line.substr(0, kName) + "#" + std::to_string(std::atoi(&field[digit])) +
                      line.substr(kName + kNameWidth));
    }
    return lines;
  }

  // Per driver, from the race data file: the lane A values summed, and the heats in order.
  struct Groups {
    std::map<int, double> distance;
    std::map<int, std::vector<int>> heats;
    std::map<std::pair<int, int>, int> points;  // (driver, heat) -> points
  };
  static Groups GroupsOf(int part) {
    Groups g;
    results::EventDataFile file;
    EXPECT_TRUE(results::OpenEventData(part, file));
    results::DataRecord a, c;
    for (int64_t p = 0; file.Read(p, a); ++p) {
      if (a.Kind != results::kLaneData) continue;
      g.distance[a.Key] += a.Value;
      g.heats[a.Key].push_back(a.ExtraB);
      if (file.Read(p + 2, c)) g.points[{a.Key, a.ExtraB}] = c.Count;
      p += 3;
    }
    return g;
  }

  std::vector<PartLapForm> forms_;
  int heats_per_driver_ = 4;
  bool form_typed_ = false;
  int64_t box_from_ = -1;
  std::vector<int64_t> box_stood_ms_;
  int f3_in_heat_ = 0;
  bool f3_pressed_ = false;
  std::map<int, int> shown_points_;
  bool asked_to_continue_ = false;
  bool save_list_ = false;
  bool restoring_ = false;
  std::function<void()> on_first_line_up_;
  std::function<void()> on_result_box_;
};

// Two runs of five drivers on four lanes: each driver drives eight heats, and his part lap
// is asked after the eighth, not after the fourth; the race data file's lane groups add up
// to what the series data file holds.
TEST_F(SeriesCorners, SeriesInRunsAsksThePartLapAtEachDriversLastHeat) {
  settings::Settings& s = settings::settings;
  s.SeriesLimitKind = 1;
  s.RunsCount = 2;
  s.RunsHeatTarget = 20;
  core::Race.SeriesRaceMode = false;
  core::Race.SeriesRunsMode = true;
  heats_per_driver_ = 8;
  RunSeries();
  ASSERT_TRUE(series::Series.SeriesEnded);
  ASSERT_EQ(series::Plan.TotalHeats, 10);
  std::set<int> asked;
  for (const PartLapForm& form : forms_) {
    bool someone_at_his_last = false;
    for (const auto& [driver, before] : form.heats_before) {
      if (before + 1 != 8) continue;
      someone_at_his_last = true;
      asked.insert(driver);
    }
    EXPECT_TRUE(someone_at_his_last) << "asked after heat " << form.heat;
  }
  EXPECT_EQ(asked, (std::set<int>{1, 2, 3, 4, 5}));
  const Groups groups = GroupsOf(1);
  for (int driver = 1; driver <= 5; ++driver) {
    SCOPED_TRACE(driver);
    EXPECT_EQ(HeatsOf(driver), 8);
    const results::DriverResult* r = series::EntryOfDriver(driver);
    ASSERT_NE(r, nullptr);
    EXPECT_NEAR(groups.distance.at(driver), r->TotalDistance, 1e-6);
  }
}

// F3 in the result box of heat 2 ranks by points with the heat's points in them.
TEST_F(SeriesCorners, StandingsWithTheHeatTakeItsPoints) {
  settings::settings.PointsRanking = true;
  f3_in_heat_ = 2;
  RunSeries();
  ASSERT_TRUE(f3_pressed_);
  ASSERT_EQ(shown_points_.size(), 5u);
  const Groups groups = GroupsOf(1);
  for (int driver = 1; driver <= 5; ++driver) {
    int after_heat_2 = 0;
    for (int heat : {1, 2}) {
      const auto it = groups.points.find({driver, heat});
      if (it != groups.points.end()) after_heat_2 += it->second;
    }
    EXPECT_EQ(shown_points_[driver], after_heat_2) << driver;
  }
}

// The part laps typed long after the form opened: the result box then still waits its two
// seconds for a check, a restart or a look at the standings.
TEST_F(SeriesCorners, TheResultBoxWaitsFromTheEndOfThePartLapEntry) {
  settings::settings.SeriesLimitKind = 2;  // the part laps of all lanes after every heat
  RunSeries();
  ASSERT_TRUE(series::Series.SeriesEnded);
  ASSERT_EQ(box_stood_ms_.size(), 8u);
  for (int64_t ms : box_stood_ms_) EXPECT_GE(ms, 1500);
}

// Eight lanes, heats by laps with the race time in the result box, and points: every line
// stays inside the box.
TEST_F(SeriesCorners, EightLanesByLapsWithPointsFitTheResultBox) {
  OpenInterface("club,lanes=8,cars=on");
  settings::Settings& s = settings::settings;
  s.LaneCount = 8;
  for (int lane = 1; lane <= 8; ++lane) s.LaneDriver[lane] = lane;
  s.SeriesLimitKind = 4;
  s.SeriesHeatTarget = 3;
  s.PointsRanking = true;
  EnterDrivers(8);
  on_result_box_ = [] { EXPECT_SCREEN("result-box-8-lanes-laps-points"); };
  RunSeries();
  EXPECT_TRUE(series::Series.SeriesEnded);
  EXPECT_EQ(on_result_box_, nullptr);
}

// The race screen behind the first line-up of a second series: its heats, no totals of the
// first.
TEST_F(SeriesCorners, ASecondSeriesStartsOnAFreshRaceScreen) {
  RunSeries();
  ASSERT_TRUE(series::Series.SeriesEnded);
  on_first_line_up_ = [] { EXPECT_SCREEN("second-series-first-line-up"); };
  RunSeries();
  EXPECT_TRUE(series::Series.SeriesEnded);
  EXPECT_EQ(on_first_line_up_, nullptr);
}

// A series whose heats end with the finish lap, after a qualifying, killed after its last
// heat and read back by the next start: list 1 as before (order, whole laps, best laps),
// the settings file as before, the drivers entered in ranking order, and a new start asks
// before the stored event goes.
TEST_F(SeriesCorners, AnEventReadBackAtTheNextStart) {
  settings::Settings& s = settings::settings;
  s.FinishLapOption = false;
  s.PrintListKind = 3;  // the best-lap column
  // The qualifying's order, slowest first, so that its values and the times disagree.
  for (int i = 1; i <= 5; ++i) {
    results::DriverResults[i].DriverNo = static_cast<uint8_t>(i);
    results::DriverResults[i].QualifyValue = results::Stored(3.0 - 0.125 * i);
  }
  results::QualifyingHeld = true;
  RunSeries();
  ASSERT_TRUE(series::Series.SeriesEnded);
  // List 1 as the results menu writes it at the end of the series.
  results::ResultList();
  results::CloseResultFile();
  const std::vector<std::string> before = RankingLines("ergebnis.tmp");
  results::DeleteResultFile();
  ASSERT_EQ(before.size(), 5u);
  ASSERT_TRUE(settings::CreateSettingsFile());
  std::ofstream(dir_ / "SR_DATEN.001.NEU") << "torn";  // a write the kill cut short

  // The next start in the same folder.
  app::ResetState();
  test::Reset();
  platform::AddWakeHook(ProbeHook);
  if (lnk::PortOpen(1)) lnk::ClosePort(1);
  lnk::BindPort(1, &sim::kSimulatedDevice, "club,lanes=4,cars=on");
  save_list_ = restoring_ = true;
  app::StartUp();
  restoring_ = false;
  EXPECT_FALSE(save_list_) << "no results menu";
  EXPECT_EQ(RankingLines("ERGEBNIS.001"), before) << Read("ERGEBNIS.001");
  for (const std::string& line : RankingLines("ERGEBNIS.001"))
    EXPECT_EQ(line.find("99.000"), std::string::npos) << line;
  // The settings file keeps the race director's finish-lap setting.
  EXPECT_FALSE(settings::settings.FinishLapOption);
  const settings::Settings kept = settings::settings;
  ASSERT_TRUE(settings::LoadSettings());
  EXPECT_FALSE(settings::settings.FinishLapOption);
  settings::settings = kept;
  EXPECT_FALSE(std::filesystem::exists(dir_ / "SR_DATEN.001.NEU"));
  for (int i = 1; i <= 5; ++i) {
    EXPECT_NE(drivers::EventOrder[i], 0) << i;
    EXPECT_EQ(drivers::EventOrder[i], results::DriverResults[i].DriverNo) << i;
  }

  // The series started again: the stored event goes on as its second part.
  UseTextNumbers();
  settings::settings.LaneCount = 4;
  core::Race.SeriesRaceMode = true;
  RunSeries();
  EXPECT_TRUE(asked_to_continue_);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "ZOKDATEN.001"));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "ZOKDATEN.002"));
}

}  // namespace
}  // namespace scenario
