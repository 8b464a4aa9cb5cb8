// The qualifying run against the simulated interface, its keys given by a probe while the
// program waits: the boxes, F2, Esc with the stop question, the intermediate standings, the
// final ranking with QUALI.DAT and the series' new starting order.
#include <deque>
#include <fstream>
#include <iterator>
#include <set>

#include "core/globals.h"
#include "drivers/driver-file.h"
#include "drivers/entry-list.h"
#include "drivers/globals.h"
#include "menus/menu.h"
#include "menus/stop-question.h"
#include "programmes/globals.h"
#include "programmes/programme-pages.h"
#include "race-scenario.h"
#include "results/evaluation.h"
#include "results/globals.h"
#include "results/race-files.h"
#include "results/series-state.h"
#include "series/globals.h"
#include "series/qualifying.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "support/expect-screen.h"
#include "support/screen-text.h"
#include "ui/globals.h"
#include "ui/screenfile.h"

namespace scenario {
namespace {

using core::Lanes;
using core::Race;
using series::qualifying;
using test::kDown;
using test::kEnter;
using test::kEsc;
using ui::menu;

constexpr int kQualifyingLane = 2;

class Qualifying : public RaceScenario {
 protected:
  void SetUp() override {
    RaceScenario::SetUp();
    settings::Settings& s = settings::settings;
    s.TimeUnitSeconds = true;
    s.QualifyingTime = 12;
    s.QualifyingLane = kQualifyingLane;
    s.QualifyByDistance = false;
    s.PostRaceWait = 1;
    s.DriverFieldMode = 0;
    s.KeepLanesPowered = false;
    for (int n = 0; n < ui::kTextCount; ++n) ui::SetText(n, "T" + std::to_string(n));
    // The qualifying page with its item 1 activated: races, series, item 2, item 1.
    menu.MenuChoice = {0, 1, 3, 2, 1, 1, 0, 0, 0, 0, 0};
    menu.MenuLevel = 5;
    menu.MenuItemCount = 7;
    Race.SeriesRaceMode = Race.SingleLaneMode = true;
    ready_.clear();
    result_.clear();
    runs_.clear();
    end_keys_.clear();
    standings_after_.clear();
    probes.push_back([this] { Drive(); });
  }

  // Drivers 1..n, named "Driver n", entered in the order given.
  static void Enter(const std::vector<int>& order, int drivers_in_file = 0) {
    const int n = std::max(static_cast<int>(order.size()), drivers_in_file);
    drivers::DriverCount = n;
    for (int i = 1; i <= n; ++i) {
      drivers::DriverTable[i] = drivers::DriverRecord{};
      drivers::DriverTable[i].Number = static_cast<uint8_t>(i);
      drivers::DriverTable[i].Name = "Driver " + std::to_string(i);
    }
    drivers::EventOrder.fill(0);
    for (size_t i = 0; i < order.size(); ++i) drivers::EventOrder[i + 1] = order[i];
    drivers::ResultEntryCount = static_cast<int>(order.size());
  }

  // One run: passes at these ms after the run started (the first starts the clock of laps).
  void Run(std::vector<uint32_t> passes) { runs_.push_back(std::move(passes)); }
  // Laps of a constant time: count + 1 passes from 500 ms on.
  void RunLaps(uint32_t lap_ms, int count) {
    std::vector<uint32_t> at;
    for (int i = 0; i <= count; ++i) at.push_back(500 + static_cast<uint32_t>(i) * lap_ms);
    Run(at);
  }

  // The probe: passes once a run has started, keys while a box or the last question waits.
  void Drive() {
    if (Race.RaceLoopActive) {
      if (!run_started_ && !runs_.empty()) {
        const uint32_t now = sim::InterfaceClock();
        for (uint32_t at : runs_.front()) sim::QueuePass(kQualifyingLane, now + at);
        runs_.pop_front();
      }
      run_started_ = true;
      return;
    }
    const bool run_ended = run_started_;
    run_started_ = false;
    const int s = menu.MenuChoice[5];
    // By distance the part-lap form opens as soon as the run is over: a key ends the wait
    // after the run, then the form and the result box take theirs.
    if (run_ended && settings::settings.QualifyByDistance) {
      Push({kEnter});
      Next(result_);
      return;
    }
    if (s == 4 && std::filesystem::exists(dir_ / "ergebnis.tmp")) {
      standings_after_.insert(qualifying.k);
    }
    if (test::KeysPending() > 0) return;
    if (qualifying.k > drivers::ResultEntryCount) {
      Push(end_keys_.empty() ? std::vector<uint16_t>{kDown, kEnter} : end_keys_);
      end_keys_ = {kEnter};  // not asked twice; a second ask would take this
      return;
    }
    if (!series::BoxDrawn) return;
    if (s == 1) Next(ready_);
    if (s == 3) Next(result_);
  }
  // What the race director types at a box: keys, or anything a function pushes.
  struct Keys {
    Keys(std::initializer_list<uint16_t> keys) : words(keys) {}
    explicit Keys(std::function<void()> f) : push(std::move(f)) {}
    std::vector<uint16_t> words;
    std::function<void()> push;
  };
  static void Next(std::deque<Keys>& q) {
    if (q.empty()) return Push({kEnter});
    const Keys keys = q.front();
    q.pop_front();
    if (keys.push) keys.push();
    Push(keys.words);
  }
  static void Push(const std::vector<uint16_t>& keys) {
    for (uint16_t key : keys) test::PushKey(key);
  }

  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static std::vector<int> Order() {
    std::vector<int> out;
    for (int i = 1; i <= drivers::ResultEntryCount; ++i)
      out.push_back(results::DriverResults[i].DriverNo);
    return out;
  }
  static std::vector<int> EventOrder() {
    std::vector<int> out;
    for (int i = 1; i <= drivers::ResultEntryCount; ++i) out.push_back(drivers::EventOrder[i]);
    return out;
  }

  std::deque<Keys> ready_, result_;
  std::deque<std::vector<uint32_t>> runs_;
  std::vector<uint16_t> end_keys_;
  std::set<int> standings_after_;
  bool run_started_ = false;
};

// Five drivers by best lap: the order they set, QUALI.DAT, the intermediate standings after
// drivers 3 and 4, the series page asked to repaint, the lane drivers back.
TEST_F(Qualifying, FiveDriversByBestLap) {
  Enter({1, 2, 3, 4, 5});
  settings::settings.LaneDriver = {0, 4, 3, 2, 1, 0, 0, 0, 0};
  RunLaps(3250, 3);  // driver 1: 3.25
  RunLaps(3000, 3);  // driver 2: 3.00
  Run({});           // driver 3: no lap, 99.0
  RunLaps(3500, 3);  // driver 4: 3.50
  RunLaps(2750, 3);  // driver 5: 2.75
  series::RunQualifying();

  EXPECT_EQ(Order(), (std::vector<int>{5, 2, 1, 4, 3}));
  EXPECT_EQ(EventOrder(), (std::vector<int>{5, 2, 1, 4, 3}));
  EXPECT_EQ(results::DriverResults[1].QualifyValue, 2.75);
  EXPECT_EQ(results::DriverResults[5].QualifyValue, 99.0);
  EXPECT_TRUE(results::QualifyingHeld);
  EXPECT_EQ(standings_after_, (std::set<int>{3, 4}));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "ergebnis.tmp"));

  std::string expected;
  for (const results::DriverResult& r : std::vector<results::DriverResult>(
           results::DriverResults.begin() + 1, results::DriverResults.begin() + 6)) {
    uint8_t bytes[results::kRecordSize];
    results::EncodeRecord({results::kQualified, r.DriverNo, r.QualifyValue, 0, 0, 0}, bytes);
    expected.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
  }
  EXPECT_EQ(Read("QUALI.DAT"), expected);

  EXPECT_EQ(menu.MenuLevel, 3);
  EXPECT_EQ(menu.MenuChoice[3], 2);
  EXPECT_EQ(menu.MenuChoice[4], 0);
  EXPECT_EQ(menu.MenuChoice[5], 0);
  EXPECT_TRUE(series::SeriesPageRepaint);
  EXPECT_EQ(settings::settings.LaneDriver, (std::array<int, 9>{0, 4, 3, 2, 1, 0, 0, 0, 0}));
  EXPECT_FALSE(std::filesystem::exists(ui::ScreenFileName("H_MENU")));
}

// A new track record in the first run: its box stands until it is taken, and once it is
// gone its keys (print the driver list, change the name) are no longer offered under the
// result box and the next ready box, where F2 repeats a run.
TEST_F(Qualifying, TheTrackRecordsKeysGoWithItsBox) {
  Enter({1, 2});
  ASSERT_TRUE(settings::PrepareDataFolder());  // the track file the record goes to
  drivers::TrackData.RecordLapTime = 10.0;
  RunLaps(3000, 3);  // driver 1: 3.00, the new record
  RunLaps(3500, 3);  // driver 2: 3.50
  auto no_record_keys = [](const char* box) {
    for (int row : {14, 15}) {
      EXPECT_EQ(testsupport::Row(row).find("T271"), std::string::npos) << box << " row " << row;
      EXPECT_EQ(testsupport::Row(row).find("T272"), std::string::npos) << box << " row " << row;
    }
  };
  result_.emplace_back([&] {
    no_record_keys("result box");
    EXPECT_SCREEN("qualifying-result-after-record");
    test::PushKey(kEnter);
  });
  ready_.emplace_back(Keys{kEnter});
  ready_.emplace_back([&] {
    no_record_keys("ready box");
    test::PushKey(kEnter);
  });
  series::RunQualifying();
  EXPECT_EQ(drivers::TrackData.RecordLapTime, 3.0);
  EXPECT_EQ(Order(), (std::vector<int>{1, 2}));
  EXPECT_TRUE(ready_.empty());
}

// Two drivers: no intermediate list.
TEST_F(Qualifying, TwoDriversShowNoIntermediateList) {
  Enter({2, 1});
  RunLaps(3000, 2);
  RunLaps(2900, 2);
  series::RunQualifying();
  EXPECT_TRUE(standings_after_.empty());
  EXPECT_EQ(Order(), (std::vector<int>{1, 2}));
}

// F2 in the result box: the same driver again; the new run's result replaces the first.
TEST_F(Qualifying, RestartReplacesTheStoredResult) {
  Enter({1, 2});
  RunLaps(3000, 2);  // driver 1: 3.00
  RunLaps(3600, 2);  // driver 1 again: 3.60
  RunLaps(3300, 2);  // driver 2: 3.30
  result_ = {{test::F(2)}};
  series::RunQualifying();
  EXPECT_EQ(Order(), (std::vector<int>{2, 1}));
  EXPECT_NEAR(results::DriverResults[2].QualifyValue, 3.6, 1e-9);
  EXPECT_NEAR(results::DriverResults[1].QualifyValue, 3.3, 1e-9);
}

// Esc in the ready box of driver 2, then continue: the result box of driver 2 with the lane's
// values as they stand (driver 1's run); Enter goes on with driver 3.
TEST_F(Qualifying, EscInTheReadyBoxThenContinue) {
  Enter({1, 2, 3});
  RunLaps(3000, 2);
  RunLaps(3100, 2);
  ready_ = {{kEnter}, {kEsc, kEnter}};
  std::string box;
  probes.insert(probes.begin(), [&] {
    if (box.empty() && qualifying.k == 2 && menu.MenuChoice[5] == 3 && series::BoxDrawn)
      box = testsupport::Cols(9, 20, 60);
  });
  series::RunQualifying();
  EXPECT_NE(box.find("Driver 2 3.000s"), std::string::npos) << box;
  // Driver 2 did not drive: his value 0 ranks ahead of every time.
  EXPECT_EQ(Order(), (std::vector<int>{2, 1, 3}));
}

// Esc, then stop: the values so far stay, nothing is ranked, stored or reordered.
TEST_F(Qualifying, StoppedBeforeTheLastDriver) {
  Enter({3, 1, 2});
  RunLaps(3000, 2);
  RunLaps(2900, 2);
  result_ = {{kEnter}, {kEsc, kDown, kEnter}};
  series::RunQualifying();
  EXPECT_FALSE(results::QualifyingHeld);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "QUALI.DAT"));
  EXPECT_EQ(EventOrder(), (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(menu.MenuLevel, 4);
  EXPECT_EQ(menu.MenuChoice[4], 1);
  EXPECT_EQ(menu.MenuChoice[5], 0);
  EXPECT_FALSE(series::SeriesPageRepaint);
  // Driver 1 drove second and is ahead of driver 3 among the two who drove.
  EXPECT_EQ(results::DriverResults[1].DriverNo, 1);
  EXPECT_NEAR(results::DriverResults[1].QualifyValue, 2.9, 1e-9);
  EXPECT_EQ(results::DriverResults[2].DriverNo, 3);
}

// By distance: the part lap asked at once; the larger distance first, equal distances by the
// best lap.
TEST_F(Qualifying, ByDistanceWithPartLaps) {
  settings::settings.QualifyByDistance = true;
  Enter({1, 2, 3});
  RunLaps(3000, 3);  // 3 laps, best 3.0
  RunLaps(2900, 3);  // 3 laps, best 2.9
  RunLaps(2800, 3);  // 3 laps, best 2.8
  // The part-lap form opens at once: the distance typed over "3.00", then Esc.
  auto part = [](const std::string& text) {
    return Keys([text] {
      test::PushText(text);
      Push({kEsc, kEnter});
    });
  };
  result_ = {part("3.50"), part("3.25"), part("3.25")};
  series::RunQualifying();
  EXPECT_EQ(Order(), (std::vector<int>{1, 3, 2}));
  EXPECT_EQ(results::DriverResults[1].QualifyValue, 3.5);
  EXPECT_EQ(results::DriverResults[2].TotalTime, results::Stored(2.8));
}

}  // namespace
}  // namespace scenario
