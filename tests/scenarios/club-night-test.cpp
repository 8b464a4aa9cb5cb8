// A club night from the menus against the simulated interface with its own cars: six
// drivers entered on the series page, a qualifying by best lap, then the series of all its
// heats with the part laps entered after every heat, and lists 1 and 2 saved from the
// results menu. The saved files are compared line by line with the expected ones, and list
// 1's distances with the heats as the result boxes showed them.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "core/globals.h"
#include "drivers/driver-file.h"
#include "drivers/entry-list.h"
#include "drivers/globals.h"
#include "drivers/track-file.h"
#include "menus/menu.h"
#include "menus/stop-question.h"
#include "platform/printer.h"
#include "programmes/globals.h"
#include "programmes/menu-tree.h"
#include "programmes/programme-pages.h"
#include "race-scenario.h"
#include "results/evaluation.h"
#include "results/globals.h"
#include "results/printout.h"
#include "results/race-files.h"
#include "results/series-lists.h"
#include "results/series-state.h"
#include "results/standings.h"
#include "series/globals.h"
#include "series/qualifying.h"
#include "series/series-plan.h"
#include "series/series-run.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "support/screen-text.h"
#include "ui/globals.h"
#include "ui/menu-state.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace scenario {
namespace {

using test::kDown;
using test::kEnter;
using test::kEsc;
using ui::menu;

constexpr int kDrivers = 6;
constexpr int64_t kAfterTheHeatMs = 10 * 60 * 1000;

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

using testsupport::OnScreen;

// The hundredths entered for a driver in a heat: different for every driver and heat, never
// with a leading 0.
int PartLapOf(int driver, int heat) {
  return 10 + driver * 13 + heat;
}

class ClubNight : public RaceScenario {
 protected:
  void SetUp() override {
    RaceScenario::SetUp();
    ASSERT_TRUE(settings::PrepareDataFolder());
    ASSERT_TRUE(settings::LoadSettings());
    ASSERT_TRUE(settings::LoadLanguage());
    settings::Settings& s = settings::settings;
    s.InterfaceKind = 2;
    s.TimeUnitSeconds = true;
    s.QualifyingTime = 20;
    s.QualifyingLane = 1;
    s.QualifyByDistance = false;
    s.SeriesHeatTarget = 20;
    // Overtime shown: every heat starts with the start sequence, and after every heat the
    // part laps of all lanes are asked.
    s.SeriesLimitKind = 2;
    s.PointsRanking = false;
    s.StandingsBeforeHeat = false;
    s.PostRaceWait = 2;
    s.HeatResultWait = 3;
    s.StartProcedure = 1;
    s.CountdownSeconds = 1;
    s.RandomCountdown = false;
    s.DriverFieldMode = 0;
    s.KeepLanesPowered = false;
    s.LinesPerPage = 60;
    for (int lane = 1; lane <= 8; ++lane) s.LaneDriver[lane] = 0;
    ASSERT_TRUE(settings::SaveSettings());
    drivers::LoadTrack(s.CurrentTrack);
    drivers::TrackData.RecordLapTime = 1.0;  // no track record to confirm
    for (int lane = 1; lane <= 8; ++lane) drivers::TrackData.LaneLength[lane] = 12.5;
    ASSERT_TRUE(drivers::SaveTrack());
    drivers::EnsureDriverFile(1);
    results::EventTitle = "Clubabend";
    platform::BindPrinter(1, (dir_ / "lpt1.txt").string());
    OpenInterface("club,lanes=4,seed=5,lap=3.2,slow=0");
    menu.MenuChoice[1] = 1;
    menus::BuildMenuTable();
    programmes::PaintProgrammeLabels();
    menus::PaintMainFrame();
    probes.push_back([this] { Answer(); });
  }
  void TearDown() override {
    platform::BindPrinter(1, "");
    RaceScenario::TearDown();
  }

  void Answer() {
    if (core::Race.RaceLoopActive || test::KeysPending() > 0) return;
    if (in_qualifying_) return AnswerQualifying();
    if (!in_series_) return;
    if (testsupport::Row(1).find(ui::Text(ui::kTextHeatPlanTitle)) != std::string::npos) {
      test::PushKey(kEnter);
    } else if (OnScreen(ui::Text(ui::kTextLineUpHint))) {
      test::PushKey(kEnter);
      EnterPartLaps();
    } else if (OnScreen(ui::Text(ui::kTextHeatResultTitle) + " ")) {
      RecordHeat();
    } else if (OnScreen(ui::Text(ui::kTextResultLists)) && !lists_asked_) {
      lists_asked_ = true;
      SaveLists();
    } else if (OnScreen("<Esc> = Ende") && series::Series.SeriesEnded) {
      test::PushKey(kEsc);  // the final standings
    }
  }

  // The qualifying's ready and result boxes, and the print question at its end.
  void AnswerQualifying() {
    using series::qualifying;
    const int s = menu.MenuChoice[5];
    if (qualifying.k > drivers::ResultEntryCount) {
      if (!print_answered_) test::PushKey(kEnter);
      print_answered_ = true;
      return;
    }
    if (!series::BoxDrawn || (s != 1 && s != 3)) return;
    test::PushKey(kEnter);
  }

  // In the line-up: the keys of the part-lap form that opens by itself after the heat,
  // one field for every lane with a driver, in lane order. The form reads its keys without
  // waiting, so they go in now, readable only long after the heat.
  void EnterPartLaps() {
    const int heat = core::Race.HeatNumber;
    bool first = true;
    for (int lane = 1; lane <= 4; ++lane) {
      const int driver = settings::settings.LaneDriver[lane];
      if (driver <= 0) continue;
      std::string digits = std::to_string(PartLapOf(driver, heat));
      if (first) {
        // The first key with the PC's scan code of its digit (1..9 are 2..10).
        const auto c = static_cast<uint16_t>(digits[0]);
        test::PushKeyAt(test::ClockMs() + kAfterTheHeatMs,
                        static_cast<uint16_t>((c - '1' + 2) << 8 | c));
        digits.erase(0, 1);
        first = false;
      }
      test::PushText(digits);
      test::PushKey(kEnter);
      ++entered_[driver];
    }
    test::PushKey(kEsc);
  }

  // The distances of the heat as its result box shows them (after its part laps).
  void RecordHeat() {
    const int heat = core::Race.HeatNumber;
    last_recorded_heat_ = heat;
    for (int lane = 1; lane <= 4; ++lane) {
      const int driver = settings::settings.LaneDriver[lane];
      if (driver > 0) heat_distance_[{heat, driver}] = core::Lanes.LaneDistance[lane];
    }
  }

  // Lists 1 and 2 into files (ERGEBNIS.001 and .002), then out of the results menu.
  void SaveLists() {
    int64_t at = test::ClockMs();
    for (uint16_t key : {kEnter, kEnter, kDown, kDown, kEnter, uint16_t('J'), kDown, kEnter, kDown,
                         kDown, kEnter, uint16_t('J'), kEsc, kEsc})
      test::PushKeyAt(at += 200, key);
  }

  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static std::string Expected(const std::string& name) {
    std::ifstream in(std::string(KARVELON_TEST_DATA) + "/scenarios/expected/club-night/" + name,
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void Push(std::initializer_list<uint16_t> keys) {
    for (uint16_t key : keys) test::PushKey(key);
  }

  bool in_qualifying_ = false;
  bool in_series_ = false;
  bool print_answered_ = false;
  bool lists_asked_ = false;
  int last_recorded_heat_ = 0;
  std::map<int, int> entered_;                           // driver -> part laps entered
  std::map<std::pair<int, int>, double> heat_distance_;  // (heat, driver) -> distance
};

// A menu cycle; when the program waits for a key the script does not have, the screen
// shows where it stood.
void Cycle() {
  try {
    programmes::MenuCycle();
  } catch (...) {
    for (int r = 1; r <= 25; ++r) fprintf(stderr, "%s\n", testsupport::Row(r).c_str());
    throw;
  }
}

TEST_F(ClubNight, QualifyingSeriesAndListsFromTheMenus) {
  // Races, series; item 1: six drivers entered.
  Push({kDown, kDown, kDown, kEnter, kEnter});
  for (int i = 0; i < kDrivers; ++i) Push({kEnter});
  Push({kEsc});
  // Item 2, the qualifying page; its item 1 starts the qualifying.
  Push({kDown, kEnter, kEnter});
  while (test::KeysPending() > 1) Cycle();
  ASSERT_EQ(drivers::ResultEntryCount, kDrivers);
  in_qualifying_ = true;
  Cycle();
  in_qualifying_ = false;
  for (int i = 0; i < 3; ++i) Cycle();
  ASSERT_TRUE(results::QualifyingHeld);
  const std::vector<int> qualified(drivers::EventOrder.begin() + 1,
                                   drivers::EventOrder.begin() + 1 + kDrivers);

  // Back on the series page at item 2: item 3 starts the series.
  Push({kDown, kEnter});
  while (test::KeysPending() > 1) Cycle();
  in_series_ = true;
  Cycle();
  in_series_ = false;
  for (int i = 0; i < 3; ++i) Cycle();

  // Two groups in qualifying order (A the first four, B the last two, B first), every heat.
  ASSERT_TRUE(series::Series.SeriesEnded);
  EXPECT_EQ(series::Plan.TotalHeats, 8);
  ASSERT_EQ(last_recorded_heat_, 8);
  // Every driver drove four heats, each with the part lap entered after it.
  ASSERT_EQ(entered_.size(), static_cast<size_t>(kDrivers));
  for (const auto& [driver, count] : entered_) EXPECT_EQ(count, 4) << driver;
  for (const auto& [key, distance] : heat_distance_) {
    const auto [heat, driver] = key;
    EXPECT_NEAR(distance - std::floor(distance), PartLapOf(driver, heat) / 100.0, 1e-9)
        << driver << " in heat " << heat;
  }

  // The saved lists as expected.
  for (const char* name : {"ERGEBNIS.001", "ERGEBNIS.002"}) {
    // KARVELON_REWRITE_EXPECTED=1 writes the saved lists as the expected ones (check the
    // difference by eye before it is committed).
    if (std::getenv("KARVELON_REWRITE_EXPECTED") != nullptr) {
      std::ofstream(std::string(KARVELON_TEST_DATA) + "/scenarios/expected/club-night/" + name,
                    std::ios::binary)
          << Read(name);
    }
    const auto saved = LinesOf(Read(name));
    const auto expected = LinesOf(Expected(name));
    ASSERT_FALSE(expected.empty()) << name;
    ASSERT_EQ(saved.size(), expected.size()) << name;
    for (size_t k = 0; k < saved.size(); ++k)
      EXPECT_EQ(saved[k], expected[k]) << name << " line " << k + 1;
  }

  // List 1's distances are the sums of the heats as their result boxes showed them.
  std::map<int, double> total;
  for (const auto& [key, distance] : heat_distance_) total[key.second] += distance;
  const std::string list1 = Read("ERGEBNIS.001");
  for (int driver : qualified) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", total[driver]);
    const std::string name = drivers::DriverName(driver);
    const size_t at = list1.find(name + ".");
    ASSERT_NE(at, std::string::npos) << name;
    const size_t line_start = list1.rfind('\n', at) + 1;
    EXPECT_NE(list1.substr(line_start, at - line_start).find(text), std::string::npos)
        << name << " " << text << "\n"
        << list1.substr(line_start, list1.find('\n', at) - line_start);
  }
}

}  // namespace
}  // namespace scenario
