// The line-up before a heat as a whole screen in the shipped texts: the box of lanes with
// the drivers, carried laps and points.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "platform/console.h"
#include "programmes/pages-fixture.h"
#include "series/series-plan.h"
#include "series/series-run.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "support/expect-screen.h"

namespace {

// The screen compared with its stored page the first time the line-up waits.
const char* screen_name = nullptr;
::testing::AssertionResult compared = ::testing::AssertionFailure() << "the line-up never waited";

int CompareOnWait() {
  if (screen_name == nullptr) return -1;
  compared = testsupport::ExpectScreen(screen_name);
  screen_name = nullptr;
  return -1;
}

class HeatLineUpScreen : public pages_test::PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    ASSERT_TRUE(settings::PrepareDataFolder());
    ASSERT_TRUE(settings::LoadLanguage());
    settings::settings.LaneCount = 4;
    pages_test::EnterDrivers(3);
    drivers::DriverTable[1].Name = "Anna Berger";
    drivers::DriverTable[2].Name = "Bernd Carlsen";
    drivers::DriverTable[3].Name = "Carla Dietz";
    drivers::SaveDrivers(drivers::CurrentDriverFile());
    std::vector<int> order{1, 2, 3};
    series::BuildGroups(true, order);
    series::PrepareHeat(1);
    platform::AddWakeHook(CompareOnWait);
  }
  void TearDown() override {
    platform::RemoveWakeHook(CompareOnWait);
    series::ResetSeriesPlan();
    PagesTest::TearDown();
  }
};

TEST_F(HeatLineUpScreen, ThirdHeatWithPoints) {
  settings::settings.PointsRanking = true;
  core::Lanes.CarriedLaps[2] = 12.5;
  core::Lanes.LanePoints[2] = 11;
  core::Race.HeatNumber = 3;
  screen_name = "heat-line-up";
  platform::test::PushKeyAt(platform::test::ClockMs() + 100, platform::test::kEnter);
  EXPECT_TRUE(series::HeatLineUp(1));
  EXPECT_TRUE(compared);
}

}  // namespace
