// One race or training of the programme whose page runs: the menu screen is put aside, the
// race runs, a race that counts goes to the results, and the menu comes back.
#include "core/globals.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "display/race-screen.h"
#include "programmes/globals.h"
#include "programmes/menu.h"
#include "programmes/programme-pages.h"
#include "race/race-run.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/frames.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/screenfile.h"

namespace programmes {

namespace {

constexpr const char* kMenuScreen = "H_MENU";

void Call(void (*hook)()) {
  if (hook != nullptr) hook();
}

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
  ui::PollKeys();
  if (SkipEvaluation) {
    Call(programmeHooks.BuildFinishingOrder);
  } else if (counts) {
    Call(programmeHooks.BuildFinishingOrder);
    Call(programmeHooks.ResultsMenu);
  }
  ui::LoadScreenFile(kMenuScreen, true);
  ui::menu.RepaintBox = false;
  if (ui::menu.MenuLevel > 1) {
    ui::menu.MenuChoice[ui::menu.MenuLevel] = 0;
    --ui::menu.MenuLevel;
  }
}

}  // namespace programmes
