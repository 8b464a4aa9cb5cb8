#include "app/race-hooks.h"

#include "core/globals.h"
#include "core/race-hooks.h"
#include "core/race-state.h"
#include "display/race-screen.h"
#include "drivers/driver-best.h"
#include "programmes/globals.h"
#include "programmes/programme-pages.h"
#include "race/globals.h"
#include "race/race-records.h"
#include "results/globals.h"
#include "results/race-lists.h"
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

// List 1 of a single race or training goes to the page as its results menu opens. A series'
// list 1 reads the stored parts again as it is written, so it goes only when the race
// director writes it (and with the automatic outputs).
static void ResultsMenuWithPage() {
  if (!core::Race.SeriesRaceMode && !core::Race.SeriesRunsMode)
    web::PublishResults(results::RaceResultLines());
  programmes::ResultsMenu();
}

void InstallWebHook() {
  core::raceHooks.FollowRace = web::FollowRace;
  programmes::programmeHooks.ResultsMenu = ResultsMenuWithPage;
  results::listHooks.ResultListWritten = web::PublishResults;
}

}  // namespace app
