// The race engine reaches the screen through its hooks.
#include "core/race-hooks.h"
#include "core/race-state.h"
#include "display/race-screen.h"

namespace display {

static void RankingHook() {
  UpdateRanking(core::Race.LargePanels);
}

void InstallRaceHooks() {
  core::raceHooks.RepaintLanePanel = RepaintLanePanel;
  core::raceHooks.UpdateRanking = RankingHook;
  core::raceHooks.ClearLapTimeTexts = ClearLapTimeTexts;
}

}  // namespace display
