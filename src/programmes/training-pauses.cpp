// Timed training with pauses (club interface): a training, a pause counted down on the
// screen, the next training, until Esc in a pause.
#include "core/race-clock.h"
#include "core/race-state.h"
#include "menus/menu.h"
#include "platform/console.h"
#include "programmes/globals.h"
#include "programmes/programme-pages.h"
#include "race/menu-idle-hook.h"
#include "race/start-sequence.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/message.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace programmes {

namespace {

constexpr int kToneHz = 800;
constexpr int kIdleMs = 10;

// The clock gives the time of day, so a negative difference means midnight has passed: a start of
// 86399.5 and a reading of 0.5 give 1.0.
double Elapsed(double start) {
  double elapsed = core::ReadClock() - start;
  if (elapsed < 0) elapsed += core::kSecondsPerDay;
  return elapsed;
}

}  // namespace

// Runs until Esc or Enter; Enter is raised by the loop itself once the pause is over.
void PauseCountdown() {
  const settings::Settings& s = settings::settings;
  const int fg = ui::CurrentFg(), bg = ui::CurrentBg();
  ui::OpenBox(5, 20, 75, 22, s.ColourL.fg, s.ColourL.bg, "");
  ui::WriteAt(
      2, 1,
      ui::Text(ui::kTextPauseCountdown) + std::string(13, ' ') + ui::Text(ui::kTextTimeRemaining));
  const double start = core::ReadClock();
  std::string shown;
  bool tone = false;
  do {
    ui::PollKeys();
    const double elapsed = Elapsed(start);
    // Forcing Enter ends the loop even with no key pressed.
    if (elapsed > s.TrainingPause) ui::keys.KeyEnter = true;
    const double remaining = s.TrainingPause - elapsed;
    // Remaining time is clamped at 0, so an overrun shows zero rather than a negative time.
    const std::string text = ui::FormatRaceTime(remaining > 0 ? remaining : 0, 1);
    // The time is rewritten only when its text changes.
    if (text != shown) {
      ui::WriteAt(60, 1, ui::PadRight(text, 8));
      shown = text;
    }
    // Level 10 always takes F4 and F5, so the lanes can be powered during the pause.
    race::MenuIdleHook(10);
    // The tone is switched only when the due state changes; a SignalToneMs of 0 keeps it silent.
    const bool due = s.SignalToneMs > 0 && race::PauseToneDue(remaining);
    if (due != tone) {
      if (due) {
        platform::ToneOn(kToneHz);
      } else {
        platform::ToneOff();
      }
      tone = due;
    }
    if (!ui::keys.KeyReady) platform::Idle(kIdleMs);
  } while (!ui::keys.KeyEsc && !ui::keys.KeyEnter);
  ui::SetColours(fg, bg, false);
  menus::ClearArea(5, 20, 75, 22);
  ui::SetWindow(2, 2, 79, 24);
  // The tone is switched off again in case the loop ended inside a tone window.
  platform::ToneOff();
  // Enter is cleared so it does not act in the menu, while Esc is kept for TrainingWithPauses.
  ui::keys.KeyEnter = false;
  ui::keys.KeyF[10] = false;
}

// SkipEvaluation stays set for every run of the series and is cleared only at the end.
void TrainingWithPauses() {
  const auto saved_choice = ui::menu.MenuChoice;
  const int saved_level = ui::menu.MenuLevel;
  SkipEvaluation = true;
  do {
    RunProgramme(false);
    // Each run closes a level of the menu; the next run starts from the same place.
    ui::menu.MenuChoice = saved_choice;
    ui::menu.MenuLevel = static_cast<uint8_t>(saved_level);
    PauseCountdown();
  } while (!ui::keys.KeyEsc);
  // Esc is consumed here, then the choice at the saved level is cleared and the level lowered by
  // one, which closes the entry the training was started from.
  ui::keys.KeyEsc = false;
  ui::menu.MenuChoice = saved_choice;
  ui::menu.MenuChoice[saved_level] = 0;
  ui::menu.MenuLevel = static_cast<uint8_t>(saved_level - 1);
  SkipEvaluation = false;
}

}  // namespace programmes
