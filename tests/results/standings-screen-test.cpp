// The standings page of a series in the file viewer, as a whole screen in the shipped texts.
#include <string>

#include "drivers/globals.h"
#include "platform/console.h"
#include "results-fixture.h"
#include "results/globals.h"
#include "results/standings.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "support/expect-screen.h"

namespace resultstest {
namespace {

// The screen compared with its stored page the first time the viewer waits for a key.
const char* screen_name = nullptr;
::testing::AssertionResult compared = ::testing::AssertionFailure() << "the viewer never waited";

int CompareOnWait() {
  if (screen_name == nullptr) return -1;
  compared = testsupport::ExpectScreen(screen_name);
  screen_name = nullptr;
  return -1;
}

class StandingsScreen : public ResultsFilesTest {
 protected:
  void SetUp() override {
    ResultsFilesTest::SetUp();
    ASSERT_TRUE(settings::PrepareDataFolder());
    ASSERT_TRUE(settings::LoadLanguage());
    drivers::DriverCount = 4;
    const char* names[] = {"", "Anna Berger", "Bernd Carlsen", "Carla Dietz", "Dirk Engel"};
    for (int i = 1; i <= 4; ++i) {
      drivers::DriverTable[i] = drivers::DriverRecord{};
      drivers::DriverTable[i].Number = static_cast<uint8_t>(i);
      drivers::DriverTable[i].Name = names[i];
    }
    platform::AddWakeHook(CompareOnWait);
  }
  void TearDown() override {
    platform::RemoveWakeHook(CompareOnWait);
    drivers::DriverCount = 0;
    ResultsFilesTest::TearDown();
  }
};

TEST_F(StandingsScreen, FinalStandingsOfASeries) {
  drivers::ResultEntryCount = 4;
  results::DriverResults[1] = Entry(1, 0, 41.25, 600.0);
  results::DriverResults[2] = Entry(2, 0, 42.5, 600.0);
  results::DriverResults[3] = Entry(3, 0, 42.5, 601.234);
  results::DriverResults[4] = Entry(4, 0, 39.0, 600.0);
  screen_name = "standings-final";
  platform::test::PushKeyAt(platform::test::ClockMs() + 100, platform::test::kEsc);
  results::ShowStandings(false, true);
  EXPECT_TRUE(compared);
}

}  // namespace
}  // namespace resultstest
