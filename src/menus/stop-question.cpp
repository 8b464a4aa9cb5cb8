/*
 * Asks in a small box whether to continue or stop, saving the window, colours and screen around
 * the question. The answer then rewrites the menu entries, either to resume at a given step or to
 * return to a choice on an outer level. The pressed keys are cleared afterwards, so the caller
 * does not act on them.
 */
#include "menus/stop-question.h"

#include <string>

#include "platform/console.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/menu-state.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace menus {

namespace {

void DrawLines(int chosen) {
  for (int line = 1; line <= 2; ++line) {
    if (line == chosen) ui::InverseOn();
    ui::WriteAt(1, line,
                ui::PadRight(" " + ui::Text(line == 1 ? ui::kTextContinue : ui::kTextStop), 20));
    if (line == chosen) ui::InverseOff();
  }
}

void NextKey() {
  ui::PollKeys();
  // Idles 250 ms between polls until a key is ready.
  while (!ui::keys.KeyReady) {
    platform::Idle(250);
    ui::PollKeys();
  }
}

// True for the first line (continue).
bool AskGoOn() {
  const ui::ColourPair colours = ui::palette.page;
  ui::OpenBox(28, 11, 51, 14, colours.fg, colours.bg, "");
  int chosen = 1;
  for (;;) {
    DrawLines(chosen);
    NextKey();
    // Only Enter ends the question; every other key besides Up and Down is ignored.
    if (ui::keys.KeyEnter) break;
    // 3 - chosen flips 1 to 2 and 2 to 1.
    if (ui::keys.KeyUp || ui::keys.KeyDown) chosen = 3 - chosen;
  }
  return chosen == 1;
}

}  // namespace

bool StopQuestion(int level, int resumeStep, int outerLevel, int outerChoice) {
  const ui::WindowState window = ui::SaveWindowState();
  const int fg = ui::CurrentFg(), bg = ui::CurrentBg();
  ui::PushScreen();
  const bool go_on = AskGoOn();
  ui::PopScreen();
  ui::RestoreWindowState(window);
  ui::SetColours(fg, bg, false);
  auto& choice = ui::menu.MenuChoice;
  // Continue makes resumeStep the entry at level and closes the level below. Stop closes the two
  // levels under outerLevel and selects outerChoice there.
  if (go_on) {
    choice[level] = static_cast<uint8_t>(resumeStep);
    choice[level + 1] = 0;
    ui::menu.MenuLevel = static_cast<uint8_t>(level);
  } else {
    choice[outerLevel + 2] = 0;
    choice[outerLevel + 1] = 0;
    choice[outerLevel] = static_cast<uint8_t>(outerChoice);
    ui::menu.MenuLevel = static_cast<uint8_t>(outerLevel);
  }
  ui::keys = ui::KeyFlags{};
  return go_on;
}

}  // namespace menus
