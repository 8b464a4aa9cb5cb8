// After a race by laps run from the menus, the race director takes the results menu: list 1
// to the screen, to the printer (a file) and into a file, list 2 and list 3 into files. The
// saved files are compared line by line with the expected ones.
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/globals.h"
#include "drivers/driver-file.h"
#include "drivers/globals.h"
#include "drivers/track-file.h"
#include "menus/menu.h"
#include "platform/printer.h"
#include "programmes/globals.h"
#include "programmes/menu-tree.h"
#include "programmes/programme-pages.h"
#include "race-scenario.h"
#include "results/globals.h"
#include "results/printout.h"
#include "results/race-files.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/globals.h"
#include "ui/screenfile.h"

namespace scenario {
namespace {

using core::Lanes;

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

class ResultOutput : public RaceScenario {
 protected:
  void SetUp() override {
    RaceScenario::SetUp();
    ASSERT_TRUE(settings::PrepareDataFolder());
    ASSERT_TRUE(settings::LoadSettings());
    ASSERT_TRUE(settings::LoadLanguage());
    settings::Settings& s = settings::settings;
    s.InterfaceKind = 2;
    s.StartProcedure = 1;
    s.CountdownSeconds = 3;
    s.RandomCountdown = false;
    s.LapRaceEndRule = 1;
    s.DriverFieldMode = 0;
    s.PostRaceWait = 30;
    s.HeatResultWait = 10;
    s.PrinterPort = 1;
    s.LinesPerPage = 20;
    for (int lane = 1; lane <= 8; ++lane) s.LaneDriver[lane] = 0;
    ASSERT_TRUE(settings::SaveSettings());
    drivers::LoadTrack(s.CurrentTrack);
    for (int lane = 1; lane <= 8; ++lane) drivers::TrackData.LaneLength[lane] = 12.5;
    ASSERT_TRUE(drivers::SaveTrack());
    drivers::EnsureDriverFile(1);
    platform::BindPrinter(1, (dir_ / "lpt1.txt").string());
    results::EventTitle = "Clubabend";
    ui::menu.MenuChoice[1] = 1;
    menus::BuildMenuTable();
    programmes::PaintProgrammeLabels();
    menus::PaintMainFrame();
  }
  void TearDown() override {
    platform::BindPrinter(1, "");
    RaceScenario::TearDown();
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static std::string Expected(const std::string& name) {
    std::ifstream in(std::string(KARVELON_TEST_DATA) + "/scenarios/expected/" + name,
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void Push(std::initializer_list<uint16_t> keys) {
    for (uint16_t key : keys) test::PushKey(key);
  }
  // A race by laps from the menus: 5 laps, driver 1 on lane 1 (5 laps), driver 2 on lane 2
  // (4 laps), and the keys that follow it; Later pushes more keys after those.
  void RaceByLapsFromTheMenus() {
    using test::kDown;
    using test::kEnter;
    using test::kEsc;
    using test::kUp;
    Push({kDown, kDown, kEnter, kDown, kEnter});
    test::PushText("5");
    Push({kEnter, kDown, kEnter, kEnter});
    test::PushText("1");
    Push({kEnter, kEnter});
    test::PushText("2");
    Push({kEnter, kEsc, kUp, kUp, kEnter});
    const uint32_t base = (sim::InterfaceClock() + 6000) / 1000 * 1000;
    for (uint32_t at : {0u, 3000u, 5750u, 8500u, 11000u, 13750u}) sim::QueuePass(1, base + at);
    for (uint32_t at : {250u, 3250u, 6250u, 9500u, 12500u, 15500u}) sim::QueuePass(2, base + at);
    // After the race: the post-race wait, the track record and the personal bests boxes.
    at_ = test::ClockMs() + 25000;
    Later({kEnter, kEnter, kEnter});
  }
  void Later(std::initializer_list<uint16_t> keys) {
    for (uint16_t key : keys) test::PushKeyAt(at_ += 100, key);
  }
  static void CycleThroughTheKeys() {
    while (test::KeysPending() > 0) programmes::MenuCycle();
    programmes::MenuCycle();
  }
  int64_t at_ = 0;
};

TEST_F(ResultOutput, RaceByLapsListsToScreenPrinterAndFiles) {
  using test::kDown;
  using test::kEnter;
  using test::kEsc;
  RaceByLapsFromTheMenus();
  const auto later = [&](std::initializer_list<uint16_t> keys) { Later(keys); };
  // The results menu: the lists; list 1 to the screen (Esc leaves the viewer), to the
  // printer, into a file (J takes ERGEBNIS.001).
  later({kEnter, kEnter, kEnter, kEsc});
  later({kEnter, kDown, kEnter});
  later({kEnter, kDown, kDown, kEnter, 'J'});
  // List 2 into ERGEBNIS.002.
  later({kDown, kEnter, kDown, kDown, kEnter, 'J'});
  // List 3, laps by lap time, into ERGEBNIS.003.
  later({kDown, kEnter, kDown, kEnter, kDown, kDown, kEnter, 'J'});
  // Back, and out of the results menu.
  later({kEsc, kEsc});
  CycleThroughTheKeys();

  ASSERT_EQ(Lanes.LapCount[1], 5);
  ASSERT_EQ(Lanes.LapCount[2], 4);
  EXPECT_EQ(ui::menu.MenuLevel, 3);
  EXPECT_FALSE(std::filesystem::exists(dir_ / results::kResultFile));
  for (const char* name : {"ERGEBNIS.001", "ERGEBNIS.002", "ERGEBNIS.003"}) {
    const auto saved = LinesOf(Read(name));
    const auto expected = LinesOf(Expected(name));
    ASSERT_EQ(saved.size(), expected.size()) << name;
    for (size_t k = 0; k < saved.size(); ++k)
      EXPECT_EQ(saved[k], expected[k]) << name << " line " << k + 1;
  }
  // The printer got list 1 (as UTF-8) with four blanks before each line and a numbered
  // footer; line 9 is the programme line.
  const auto printed = LinesOf(Read("lpt1.txt"));
  const auto list1 = LinesOf(Expected("ERGEBNIS.001"));
  ASSERT_GT(printed.size(), list1.size());
  EXPECT_EQ(printed[9], "    " + list1[8]);
  EXPECT_NE(Read("lpt1.txt").find("SEITE 1\n\f"), std::string::npos);
}

// F10 in the main menu recalls the lists of what ran last: nothing before anything ran, the
// race after a race (also with the standings of an earlier series on disk), the series'
// standings after a series. List 1 is taken as the results menu writes it.
enum class Last { kNothing, kRace, kSeries };
struct RecallCase {
  const char* name;
  Last last;
  std::vector<std::string> in_order;  // what list 1 holds, in this order; none: no recall
  const char* absent;
};

void PrintTo(const RecallCase& c, std::ostream* os) {
  *os << c.name;
}

class F10Recall : public ResultOutput, public ::testing::WithParamInterface<RecallCase> {};

TEST_P(F10Recall, ListsOfWhatRanLast) {
  const RecallCase& c = GetParam();
  if (c.last != Last::kNothing) {
    // The standings of a series earlier in the evening: driver 3 ahead of driver 2.
    drivers::ResultEntryCount = 2;
    results::DriverResults[1] = results::DriverResult{3, 0, 30.5, 600, 3, 0};
    results::DriverResults[2] = results::DriverResult{2, 0, 28.25, 600, 3, 0};
    core::Race.RaceKind = 4;
    ASSERT_TRUE(results::SaveEventResults(1));
  }
  if (c.last == Last::kRace) {
    RaceByLapsFromTheMenus();
    Later({test::kEsc, test::kEsc});  // out of the lists and the results menu after the race
    CycleThroughTheKeys();
  } else if (c.last == Last::kSeries) {
    // What the last heat left on the lanes.
    core::Lanes.LapCount[1] = 12;
    core::Lanes.LapCount[2] = 11;
  }
  std::string list;
  probes.push_back([&] {
    if (std::filesystem::exists(dir_ / results::kResultFile)) list = Read(results::kResultFile);
  });
  const std::string before = test::ScreenText();
  at_ = test::ClockMs();
  if (c.in_order.empty()) {
    Later({test::F(10)});
  } else {
    // List 1 to the screen's output menu, then back out of the results menu.
    Later({test::F(10), test::kEnter, test::kEnter, test::kEsc, test::kEsc, test::kEsc});
  }
  CycleThroughTheKeys();
  if (c.in_order.empty()) {
    EXPECT_EQ(list, "");
    EXPECT_EQ(test::ScreenText(), before);
    return;
  }
  size_t from = 0;
  for (const std::string& text : c.in_order) {
    const size_t found = list.find(text, from);
    EXPECT_NE(found, std::string::npos) << text << " in\n" << list;
    if (found != std::string::npos) from = found;
  }
  EXPECT_EQ(list.find(c.absent), std::string::npos) << list;
}

INSTANTIATE_TEST_SUITE_P(
    MainMenu, F10Recall,
    ::testing::Values(
        RecallCase{"NothingRunYet", Last::kNothing, {}, ""},
        RecallCase{"ARaceAfterASeries",
                   Last::kRace,
                   {"Rundenrennen 5 Runden", "1. Fahrer1", "2. Fahrer2"},
                   "30.50"},
        RecallCase{"ASeries", Last::kSeries, {"Serie", "1  30.50", "2  28.25"}, "Rundenrennen"}),
    [](const ::testing::TestParamInfo<RecallCase>& info) { return info.param.name; });

}  // namespace
}  // namespace scenario
