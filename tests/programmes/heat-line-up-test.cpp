// The line-up before a heat: the box of lanes, the preparation timer with its pause, and
// the practice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/globals.h"
#include "platform/console.h"
#include "platform/printer.h"
#include "programmes/globals.h"
#include "programmes/pages-fixture.h"
#include "series/series-plan.h"
#include "series/series-run.h"
#include "settings/globals.h"

namespace {

using namespace programmes;
using platform::test::ClockMs;
using platform::test::PushKey;
using platform::test::PushKeyAt;

// Each test starts with the printer written to a file, 4 lanes, 3 saved drivers in one group and
// heat 1 prepared.
class HeatLineUpTest : public pages_test::PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    // LPT1 output lands in lpt1.txt in the fixture's directory, where Printouts reads it.
    printer_ = std::filesystem::path(dir_) / "lpt1.txt";
    platform::BindPrinter(1, printer_.string());
    settings::settings.LaneCount = 4;
    pages_test::EnterDrivers(3);
    drivers::SaveDrivers(drivers::CurrentDriverFile());
    MakeGroup();
  }
  void TearDown() override {
    // A hook registered by LookAt is removed here, so it cannot run on into the next test.
    platform::RemoveWakeHook(LookHook);
    series::ResetSeriesPlan();
    PagesTest::TearDown();
  }
  void MakeGroup() {
    std::vector<int> order{1, 2, 3};
    series::BuildGroups(true, order);
    series::PrepareHeat(1);
  }
  // Runs the line-up to its end; returns the seconds it lasted.
  double RunLineUp(bool* went_on = nullptr) {
    // Measured on the virtual clock, so the times of the timer tests are exact and pass with no
    // real waiting.
    const int64_t start = ClockMs();
    const bool result = series::HeatLineUp(1);
    if (went_on != nullptr) *went_on = result;
    return (ClockMs() - start) / 1000.0;
  }
  // What the box shows and whether a lane has power, taken at virtual time `at`.
  static void LookAt(int64_t at) {
    look_at_ = at;
    platform::AddWakeHook(LookHook);
  }
  // Before look_at_ it returns the milliseconds still to go; at or after it, it takes one
  // snapshot, clears look_at_ and from then on returns -1.
  static int LookHook() {
    if (look_at_ < 0) return -1;
    if (ClockMs() < look_at_) return static_cast<int>(look_at_ - ClockMs());
    look_at_ = -1;
    shown.clear();
    // Screen rows 10 to 19 become shown[0] to shown[9].
    for (int row = 10; row <= 19; ++row) shown.push_back(testsupport::Row(row));
    powered = false;
    // powered is true if any of lanes 1 to 4 had its power mark set.
    for (int lane = 1; lane <= 4; ++lane) powered |= core::Race.LanePowerMark[lane];
    return -1;
  }
  // Printouts of the standings in the printer's file.
  int Printouts() {
    // Counts each occurrence of the heading, searching again from one character past the previous
    // hit.
    std::ifstream in(printer_);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int n = 0;
    for (size_t at = text.find(kHeading); at != std::string::npos; at = text.find(kHeading, at + 1))
      ++n;
    return n;
  }
  static inline int64_t look_at_ = -1;
  static inline std::vector<std::string> shown;
  static inline bool powered = false;
  std::filesystem::path printer_;
  static constexpr const char* kHeading = "T215";  // the standings page's heading text
};

TEST_F(HeatLineUpTest, BoxShowsNamesCarriedLapsAndPoints) {
  settings::settings.PointsRanking = true;
  settings::settings.AutoPrintResults = true;
  core::Lanes.CarriedLaps[2] = 12.5;
  core::Lanes.LanePoints[2] = 11;
  core::Race.HeatNumber = 3;
  core::Race.NewGroupFlag = true;
  // A snapshot at the current time shows the box as it is first drawn.
  LookAt(ClockMs());
  PushKeyAt(ClockMs() + 100, platform::test::kEnter);
  bool went_on = false;
  RunLineUp(&went_on);
  EXPECT_TRUE(went_on);
  ASSERT_EQ(shown.size(), 10u);
  EXPECT_NE(shown[0].find(" T224 T220 A "), std::string::npos);
  // Row 1 of the box is the timer's; lane 2 stands on row 3 of the inside (screen row 13).
  EXPECT_EQ(shown[3].substr(10, 60).substr(1, 3), "2: ");
  EXPECT_EQ(shown[3].substr(14, 20), "Driver 2............");
  // Carried laps show with two decimals: 12.5 becomes "12.50 RND".
  EXPECT_EQ(shown[3].substr(35, 9), "12.50 RND");
  EXPECT_EQ(shown[3].substr(61, 5), "11 PT");
  EXPECT_EQ(shown[4].substr(14, 20), "Driver 3............");
  EXPECT_EQ(shown[5].substr(11, 2), "4:");
  EXPECT_EQ(shown[5].substr(14, 20), std::string(20, ' ')) << "lane 4 has no driver";
  EXPECT_NE(shown[8].find("T214"), std::string::npos);
  EXPECT_NE(shown[9].find("T270"), std::string::npos);
}

TEST_F(HeatLineUpTest, EscLeavesWithoutGoingOn) {
  core::Race.HeatNumber = 2;
  PushKey(platform::test::kEsc);
  bool went_on = true;
  RunLineUp(&went_on);
  EXPECT_FALSE(went_on);
}

// The timer runs for 20 s, pauses for 30 s (F1 at 20 s and at 50 s) and then runs its remaining 40
// s, so the line-up ends after 20 + 30 + 40 = 90 seconds.
TEST_F(HeatLineUpTest, PausedPreparationRunsOnForThePause) {
  settings::settings.PreparationTimerOption = true;
  settings::settings.PreparationTime = 60;
  core::Race.HeatNumber = 2;
  const int64_t start = ClockMs();
  PushKeyAt(start + 20000, platform::test::F(1));
  PushKeyAt(start + 50000, platform::test::F(1));
  bool went_on = false;
  const double lasted = RunLineUp(&went_on);
  EXPECT_TRUE(went_on);
  EXPECT_GT(lasted, 90.0);
  EXPECT_LT(lasted, 90.5);
}

// In heat 1 the 5 s preparation time does not end the line-up; only the Enter at 30 s does.
TEST_F(HeatLineUpTest, NoTimerInTheFirstHeat) {
  settings::settings.PreparationTimerOption = true;
  settings::settings.PreparationTime = 5;
  core::Race.HeatNumber = 1;
  PushKeyAt(ClockMs() + 30000, platform::test::kEnter);
  EXPECT_GE(RunLineUp(), 30.0);
}

// The practice would run 500 s from its start at 1 s, but the 30 s preparation time ends it; the
// snapshot at 10 s sees the power on, and afterwards all four lanes are off.
TEST_F(HeatLineUpTest, PracticeStopsWithThePreparationTime) {
  settings::settings.PreparationTimerOption = true;
  settings::settings.PreparationTime = 30;
  settings::settings.PracticeOption = true;
  settings::settings.PracticeTime = 500;
  core::Race.HeatNumber = 2;
  core::Race.NewGroupFlag = true;
  LookAt(ClockMs() + 10000);
  PushKeyAt(ClockMs() + 1000, platform::test::F(2));
  const double lasted = RunLineUp();
  EXPECT_TRUE(powered) << "the practice had the power on";
  EXPECT_GT(lasted, 30.0);
  EXPECT_LT(lasted, 30.5);
  for (int lane = 1; lane <= 4; ++lane) EXPECT_FALSE(core::Race.LanePowerMark[lane]);
}

// A practice started at 1 s ends at about 21 s, so the snapshot at 25 s sees no power; the Enter
// at 40 s ends the line-up.
TEST_F(HeatLineUpTest, PracticeEndsAfterItsTime) {
  settings::settings.PracticeOption = true;
  settings::settings.PracticeTime = 20;
  core::Race.HeatNumber = 2;
  core::Race.NewGroupFlag = true;
  const int64_t start = ClockMs();
  LookAt(start + 25000);
  PushKeyAt(start + 1000, platform::test::F(2));
  PushKeyAt(start + 40000, platform::test::kEnter);
  RunLineUp();
  EXPECT_FALSE(powered) << "off again after 20 s";
}

TEST_F(HeatLineUpTest, NewGroupPrintsTheStandingsAutomaticallyAndOnF3) {
  settings::settings.AutoPrintResults = true;
  core::Race.HeatNumber = 5;
  core::Race.NewGroupFlag = true;
  // The printout reads the keys (Esc stops it): F3 comes after the automatic one.
  PushKeyAt(ClockMs() + 1000, platform::test::F(3));
  PushKeyAt(ClockMs() + 3000, platform::test::kEnter);
  RunLineUp();
  // One printout comes from the automatic print for the new group, one from F3.
  EXPECT_EQ(Printouts(), 2);
}

}  // namespace
