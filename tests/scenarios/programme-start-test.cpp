// Starting a programme from its page: the menu screen put aside and brought back, the
// results only after a race that counts, and timed trainings with pauses.
#include "core/globals.h"
#include "menus/menu.h"
#include "programmes/globals.h"
#include "programmes/programme-pages.h"
#include "race-scenario.h"
#include "results/globals.h"
#include "settings/globals.h"
#include "support/screen-text.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/screenfile.h"
#include "ui/text-ids.h"
#include "ui/texts.h"
#include "web/web.h"

namespace scenario {
namespace {

using core::Lanes;
using core::Race;

class ProgrammeStart : public RaceScenario {
 protected:
  // The results menu is open (its level and its first item); Esc leaves it.
  int results_menus = 0;
  void LeaveResultsMenus() {
    probes.push_back([this] {
      if (ui::menu.MenuLevel == 5 && ui::menu.MenuChoice[5] == 1 && test::KeysPending() == 0) {
        ++results_menus;
        test::PushKey(test::kEsc);
      }
    });
  }
  void SetUp() override {
    RaceScenario::SetUp();
    results_menus = 0;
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
    results_menus = 0;
    LeaveResultsMenus();
    results::FinishingOrder = {};
    web::PublishResults({});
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
    EXPECT_EQ(results::FinishingOrder.FinishLane[1] != 0, c.results == 1);
    // List 1 of a race that counts is on the live page.
    EXPECT_EQ(*web::ResultsText() != "", c.results == 1);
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
  // Esc in the second pause, as its box stands on the screen.
  ui::SetText(ui::kTextPauseCountdown, "Pause");
  probes.push_back([pauses = 0, shown = false]() mutable {
    const bool box =
        testsupport::Row(21).find(ui::Text(ui::kTextPauseCountdown)) != std::string::npos;
    if (box && !shown && ++pauses == 2) test::PushKey(test::kEsc);
    shown = box;
  });
  LeaveResultsMenus();
  const auto saved = ui::menu.MenuChoice;
  programmes::TrainingWithPauses();
  EXPECT_NE(results::FinishingOrder.FinishLane[1], 0);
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
