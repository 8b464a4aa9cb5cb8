// Starting a programme from its page: the menu screen put aside and brought back, the
// results only after a race that counts, and timed trainings with pauses.
#include "core/globals.h"
#include "programmes/globals.h"
#include "programmes/menu.h"
#include "programmes/programme-pages.h"
#include "race-scenario.h"
#include "settings/globals.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/screenfile.h"

namespace scenario {
namespace {

using core::Lanes;
using core::Race;

int finishing_orders = 0;
int results_menus = 0;

class ProgrammeStart : public RaceScenario {
 protected:
  void SetUp() override {
    RaceScenario::SetUp();
    finishing_orders = results_menus = 0;
    programmes::programmeHooks.BuildFinishingOrder = [] { ++finishing_orders; };
    programmes::programmeHooks.ResultsMenu = [] { ++results_menus; };
    settings::settings.TimeUnitSeconds = true;
    // A programme page at level 3 whose start item was activated.
    ui::menu.MenuChoice = {0, 1, 1, 1, 1};
    ui::menu.MenuLevel = 4;
  }
};

struct CountCase {
  const char* name;
  bool training, time_race;
  bool with_laps;
  int results;
};

TEST_F(ProgrammeStart, ResultsFollowOnlyARaceThatCounts) {
  const CountCase cases[] = {
      {"training without a lap", true, false, false, 0},
      {"training with laps", true, false, true, 1},
      {"time race with a lap", false, true, true, 1},
      {"time race without a lap", false, true, false, 0},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    finishing_orders = results_menus = 0;
    ui::menu.MenuChoice = {0, 1, 1, 1, 1};
    ui::menu.MenuLevel = 4;
    Race.TrainingMode = c.training;
    settings::settings.TrainingTimed = c.training;
    settings::settings.TrainingTime = 10;  // seconds
    Race.TimeRaceMode = c.time_race;
    settings::settings.TimeRaceTime = 10;
    ui::WriteAt(5, 5, "menu screen");
    const std::string before = test::ScreenText();
    const uint32_t now = sim::InterfaceClock();
    if (c.with_laps) Laps(1, now + 2000, 3000, 3);
    programmes::RunProgramme(false);
    EXPECT_EQ(Lanes.LapCount[1], c.with_laps ? 2 : 0);
    EXPECT_EQ(programmes::RaceCountsAsRun(), c.results == 1);
    EXPECT_EQ(results_menus, c.results);
    EXPECT_EQ(finishing_orders, c.results);
    EXPECT_EQ(test::ScreenText(), before);
    EXPECT_FALSE(std::filesystem::exists(ui::ScreenFileName("H_MENU")));
    EXPECT_EQ(ui::menu.MenuLevel, 3);
    EXPECT_EQ(ui::menu.MenuChoice[4], 0);
    EXPECT_EQ(ui::menu.MenuChoice[3], 1);
    EXPECT_FALSE(ui::menu.RepaintBox);
  }
}

TEST_F(ProgrammeStart, OnlyLanesInUseCount) {
  Race.LapRaceMode = true;
  settings::settings.LaneCount = 2;
  Lanes.LapCount[3] = 4;
  EXPECT_FALSE(programmes::RaceCountsAsRun());
  Lanes.LapCount[2] = 1;
  EXPECT_TRUE(programmes::RaceCountsAsRun());
  Race.LapRaceMode = false;
  EXPECT_FALSE(programmes::RaceCountsAsRun());  // no programme that counts
}

// Two timed trainings of 5 s with a pause of 3 s between; Esc in the second pause.
TEST_F(ProgrammeStart, TimedTrainingsWithPausesShowNoResultsBetween) {
  Race.TrainingMode = true;
  settings::settings.TrainingTimed = true;
  settings::settings.TrainingTime = 5;
  settings::settings.TrainingPause = 3;
  const uint32_t now = sim::InterfaceClock();
  Laps(1, now + 1500, 2500, 30);  // laps in both trainings and the pause between
  programmes::programmeHooks.BuildFinishingOrder = [] {
    if (++finishing_orders == 2) test::PushKey(test::kEsc);  // the key of the next pause
  };
  const auto saved = ui::menu.MenuChoice;
  programmes::TrainingWithPauses();
  EXPECT_EQ(finishing_orders, 2);
  EXPECT_EQ(results_menus, 0);
  EXPECT_FALSE(programmes::SkipEvaluation);
  EXPECT_FALSE(ui::keys.KeyEsc);
  EXPECT_EQ(ui::menu.MenuLevel, 3);
  EXPECT_EQ(ui::menu.MenuChoice[4], 0);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(ui::menu.MenuChoice[k], saved[k]) << k;
  EXPECT_GT(Lanes.LapCount[1], 0);  // the second training counted its own laps
}

}  // namespace
}  // namespace scenario
