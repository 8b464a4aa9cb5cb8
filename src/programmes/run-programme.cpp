// One race or training of the programme whose page runs: the menu screen is put aside, the
// race runs, a race that counts goes to the results, and the menu comes back.
#include "core/globals.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "display/race-screen.h"
#include "menus/menu.h"
#include "programmes/globals.h"
#include "programmes/programme-pages.h"
#include "race/race-run.h"
#include "results/evaluation.h"
#include "results/globals.h"
#include "results/race-lists.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/frames.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/screenfile.h"
#include "web/web.h"

namespace programmes {

namespace {

constexpr const char* kMenuScreen = "H_MENU";

}  // namespace

bool RaceCountsAsRun() {
  const core::RaceState& r = core::Race;
  if (!r.TrainingMode && !r.TimeRaceMode && !r.LapRaceMode) return false;
  for (int lane = 1; lane <= core::LanesInUse(); ++lane)
    if (core::Lanes.LapCount[lane] > 0) return true;
  return false;
}

void RunProgramme(bool startSequence) {
  ui::SaveScreenFile(kMenuScreen, true);
  core::Race.RaceKind = core::ComputeRaceKind();
  core::Race.HeatNumber = 1;
  core::ResetRaceState();
  display::DrawRaceScreen();
  ui::BottomLineRace();
  ui::SetColours(settings::settings.ColourL.fg, display::RaceBackground(), false);
  race::RunRace(startSequence, false);
  const bool counts = RaceCountsAsRun();
  if (counts) results::RaceRanLast = true;
  ui::PollKeys();
  if (SkipEvaluation) {
    results::BuildFinishingOrder();
  } else if (counts) {
    results::BuildFinishingOrder();
    // List 1 of a race or training goes to the live page as its results menu opens.
    web::PublishResults(results::RaceResultLines());
    ResultsMenu();
  }
  ui::LoadScreenFile(kMenuScreen, true);
  ui::menu.RepaintBox = false;
  if (ui::menu.MenuLevel > 1) {
    ui::menu.MenuChoice[ui::menu.MenuLevel] = 0;
    --ui::menu.MenuLevel;
  }
}

}  // namespace programmes
