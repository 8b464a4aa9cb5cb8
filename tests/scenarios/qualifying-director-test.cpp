// A race director runs a qualifying from the menus: five drivers entered on the series page,
// a qualifying by best lap on lane 2 against the simulated interface with its own cars, the
// qualifying list printed to a file; then QUALI.DAT, the printout and the series page's
// driver list in qualifying order.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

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
#include "results/race-files.h"
#include "results/standings.h"
#include "series/globals.h"
#include "series/qualifying.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "support/screen-text.h"
#include "ui/globals.h"
#include "ui/menu-state.h"
#include "ui/texts.h"

namespace scenario {
namespace {

using test::kDown;
using test::kEnter;
using test::kEsc;
using ui::menu;

constexpr int kLane = 2;

class QualifyingDirector : public RaceScenario {
 protected:
  void SetUp() override {
    RaceScenario::SetUp();
    ASSERT_TRUE(settings::PrepareDataFolder());
    ASSERT_TRUE(settings::LoadSettings());
    ASSERT_TRUE(settings::LoadLanguage());
    settings::Settings& s = settings::settings;
    s.InterfaceKind = 2;  // the series programmes need the club interface
    s.TimeUnitSeconds = true;
    s.QualifyingTime = 20;
    s.QualifyingLane = kLane;
    s.QualifyByDistance = false;
    s.PostRaceWait = 2;
    s.DriverFieldMode = 0;
    s.KeepLanesPowered = false;
    s.PrinterPort = 1;
    for (int lane = 1; lane <= 8; ++lane) s.LaneDriver[lane] = 0;
    ASSERT_TRUE(settings::SaveSettings());
    drivers::LoadTrack(s.CurrentTrack);
    drivers::TrackData.RecordLapTime = 1.0;  // no track record to confirm
    drivers::EnsureDriverFile(1);
    printer_ = dir_ / "lpt1.txt";
    platform::BindPrinter(1, printer_.string());
    // The cars of the simulated interface drive whenever their lane has power.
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

  // Enter in the ready box and in the result box, Enter to print the list at the end; the
  // best lap each driver had when his result box stood.
  void Answer() {
    using series::qualifying;
    if (core::Race.RaceLoopActive || test::KeysPending() > 0 || !in_qualifying_) return;
    const int s = menu.MenuChoice[5];
    if (qualifying.k > drivers::ResultEntryCount) {
      if (!asked_) test::PushKey(kEnter);
      asked_ = true;
      return;
    }
    if (!series::BoxDrawn || (s != 1 && s != 3)) return;
    if (s == 3) best_[series::QualifyingDriver()] = core::Lanes.BestLapTime[kLane];
    test::PushKey(kEnter);
  }

  std::string Read(const std::filesystem::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void Push(std::initializer_list<uint16_t> keys) {
    for (uint16_t key : keys) test::PushKey(key);
  }

  std::filesystem::path printer_;
  std::map<int, double> best_;
  bool in_qualifying_ = false;
  bool asked_ = false;
};

TEST_F(QualifyingDirector, FiveDriversQualifyByBestLap) {
  // Races, series (item 3); item 1: the driver screen, five drivers entered with Enter.
  Push({kDown, kDown, kDown, kEnter, kEnter});
  Push({kEnter, kEnter, kEnter, kEnter, kEnter, kEsc});
  // Item 2: the qualifying page; its item 1 starts the qualifying.
  Push({kDown, kEnter, kEnter});
  while (test::KeysPending() > 1) programmes::MenuCycle();
  ASSERT_EQ(drivers::ResultEntryCount, 5);
  ASSERT_EQ(menu.MenuLevel, 4);
  in_qualifying_ = true;
  programmes::MenuCycle();  // takes the last Enter and runs the whole qualifying
  in_qualifying_ = false;
  for (int i = 0; i < 3; ++i) programmes::MenuCycle();

  // Every driver drove and has a best lap; the order is by best lap.
  ASSERT_EQ(best_.size(), 5u);
  std::vector<std::pair<double, int>> by_time;
  for (const auto& [driver, best] : best_) {
    EXPECT_LT(best, 10.0) << driver;
    by_time.push_back({best, driver});
  }
  std::stable_sort(by_time.begin(), by_time.end());
  std::vector<int> order;
  for (const auto& [best, driver] : by_time) order.push_back(driver);
  EXPECT_EQ(std::vector<int>(drivers::EventOrder.begin() + 1, drivers::EventOrder.begin() + 6),
            order);
  EXPECT_TRUE(results::QualifyingHeld);

  // QUALI.DAT: the five in that order with their best laps as real48.
  std::string expected;
  for (const auto& [best, driver] : by_time) {
    uint8_t bytes[results::kRecordSize];
    results::EncodeRecord(
        {results::kQualified, static_cast<uint8_t>(driver), results::Stored(best), 0, 0, 0}, bytes);
    expected.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
  }
  EXPECT_EQ(Read(dir_ / "QUALI.DAT"), expected);

  // The printout: the qualifying lines in that order.
  const std::string printed = Read(printer_);
  size_t at = 0;
  for (size_t n = 1; n <= order.size(); ++n) {
    const std::string line =
        results::QualifyingLine(static_cast<int>(n), drivers::DriverName(order[n - 1]),
                                results::Stored(by_time[n - 1].first));
    const size_t found = printed.find(line, at);
    EXPECT_NE(found, std::string::npos) << line;
    if (found != std::string::npos) at = found;
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "ergebnis.tmp"));

  // Back on the series page, item 2; its driver list shows the qualifying order.
  EXPECT_EQ(menu.MenuLevel, 3);
  EXPECT_EQ(menu.MenuChoice[3], 2);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(
        testsupport::Cols(9 + i, 33, 55),
        ui::PadRight(ui::PadRight(std::to_string(i), 3) + drivers::DriverName(order[i - 1]), 23))
        << i;
  }
}

}  // namespace
}  // namespace scenario
