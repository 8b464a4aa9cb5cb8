// Every call up the folder order is wired before anything runs: a hook left at its default
// would make a race silently draw nothing, power no lane or lose the results menu.
#include <gtest/gtest.h>

#include "app/reset-state.h"
#include "app/wiring.h"
#include "core/globals.h"
#include "core/race-hooks.h"
#include "results/globals.h"
#include "results/race-files.h"
#include "series/globals.h"
#include "settings/globals.h"

namespace {

TEST(Wiring, EveryHookIsSetByWireModulesAndTheLivePageOnlyOnRequest) {
  app::ResetState();
  const core::RaceHooks defaults = core::DefaultRaceHooks();
  const core::RaceHooks& race = core::raceHooks;
  EXPECT_NE(race.RepaintLanePanel, defaults.RepaintLanePanel);
  EXPECT_NE(race.UpdateRanking, defaults.UpdateRanking);
  EXPECT_NE(race.ClearLapTimeTexts, defaults.ClearLapTimeTexts);
  EXPECT_NE(race.SwitchLanePower, defaults.SwitchLanePower);
  EXPECT_NE(race.RequestClock, defaults.RequestClock);
  EXPECT_NE(series::seriesHooks.ResultsMenu, nullptr);
  EXPECT_NE(series::seriesHooks.MenuStep, nullptr);
  EXPECT_NE(results::restoreHooks.ResultsMenu, nullptr);
  EXPECT_NE(settings::firstStartHooks.WriteFirstTrackFile, nullptr);

  EXPECT_EQ(race.FollowRace, defaults.FollowRace) << "the live page follows only with --web";
  app::WireWebPage();
  EXPECT_NE(race.FollowRace, defaults.FollowRace);
  app::ResetState();
  EXPECT_EQ(core::raceHooks.FollowRace, defaults.FollowRace);
}

}  // namespace
