#include "app/race-hooks.h"

#include "core/race-hooks.h"
#include "core/race-state.h"
#include "display/race-screen.h"
#include "drivers/driver-best.h"
#include "race/race-records.h"
#include "web/web.h"

namespace app {

static void RankingHook() {
  display::UpdateRanking(core::Race.LargePanels);
}

void InstallScreenHooks() {
  core::raceHooks.RepaintLanePanel = display::RepaintLanePanel;
  core::raceHooks.UpdateRanking = RankingHook;
  core::raceHooks.ClearLapTimeTexts = display::ClearLapTimeTexts;
}

void InstallDriverHooks() {
  core::raceHooks.DriverBest = drivers::LaneDriverBest;
  race::recordHooks.StoreFormatRecords = race::StoreFormatRecords;
}

void InstallWebHook() {
  core::raceHooks.FollowRace = web::FollowRace;
}

}  // namespace app
