/*
 * Fills the hook records of lower folders with calls into the race screen, the link, the menu
 * tree, the results menu and the track file. The link wrappers read the race's COM port on each
 * call rather than when wired. WireModules sets every hook except the live page's, which
 * WireWebPage adds on its own.
 */
#include "app/wiring.h"

#include "core/globals.h"
#include "core/race-hooks.h"
#include "core/race-state.h"
#include "display/race-screen.h"
#include "drivers/track-record.h"
#include "link/lap-counter-link.h"
#include "programmes/menu-tree.h"
#include "programmes/programme-pages.h"
#include "results/globals.h"
#include "results/race-files.h"
#include "series/globals.h"
#include "settings/globals.h"
#include "ui/globals.h"
#include "web/web.h"

namespace app {

namespace {

void RankingHook() {
  display::UpdateRanking(core::Race.LargePanels);
}

// The port is taken from core::Race at each call, so a port found after wiring is still the one
// switched.
void LinkPower(int lane, bool on) {
  lnk::SwitchLanePower(core::Race.ComPort, lane, on);
}

void LinkClock() {
  lnk::RequestClock(core::Race.ComPort);
}

// The results menu below the series page, levels 1 to 5.
constexpr int kRestoreMenu[] = {0, 1, 3, 1, 1, 1};

// Clears every level first so no deeper choice is left over, then sets levels 1 to 5 from
// kRestoreMenu (index 0 unused) before opening the results menu.
void OfferRestoredResults() {
  ui::menu.MenuChoice = {};
  for (int level = 1; level <= 5; ++level) ui::menu.MenuChoice[level] = kRestoreMenu[level];
  programmes::ResultsMenu();
}

bool FirstTrackFile(const std::string& path) {
  return drivers::WriteFirstTrackFile(path, "Bahn 1", 2.0);
}

}  // namespace

void WireModules() {
  core::raceHooks.RepaintLanePanel = display::RepaintLanePanel;
  core::raceHooks.UpdateRanking = RankingHook;
  core::raceHooks.ClearLapTimeTexts = display::ClearLapTimeTexts;
  // The lanes are switched through the link from the first tick of a race, in tests too.
  core::raceHooks.SwitchLanePower = LinkPower;
  core::raceHooks.RequestClock = LinkClock;
  series::seriesHooks.ResultsMenu = programmes::ResultsMenu;
  series::seriesHooks.MenuStep = programmes::MenuStep;
  results::restoreHooks.ResultsMenu = OfferRestoredResults;
  settings::firstStartHooks.WriteFirstTrackFile = FirstTrackFile;
}

void WireWebPage() {
  core::raceHooks.FollowRace = web::FollowRace;
}

}  // namespace app
