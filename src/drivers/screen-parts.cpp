/*
 * Reads the colours from the settings at each call, so a colour change shows on the next draw.
 * DrawKeyBar narrows the window to the bar, clears it in inverse, writes the labels and returns to
 * the full screen, leaving the list colours set.
 */
#include "drivers/screen-parts.h"

#include "platform/console.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/ask-choice.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace drivers {

using settings::settings;

void NextKey() {
  ui::PollKeys();
  // A poll comes before the first wait, so a key already pending returns at once without idling.
  while (!ui::keys.KeyReady) {
    platform::Idle(250);
    ui::PollKeys();
  }
}

void DrawKeyBar(int first_row, std::initializer_list<KeyLabel> labels) {
  ui::FullScreen();
  ListColours();
  ui::SetWindow(1, first_row, 80, 25);
  ui::InverseOn();
  platform::ClearWindow();
  for (const KeyLabel& label : labels) ui::WriteAt(label.x, label.y, label.text);
  ui::InverseOff();
  ui::FullScreen();
}

std::string FKey(int n, int text) {
  return "<F" + std::to_string(n) + "> " + ui::Text(text);
}

bool ConfirmLoss(int action_text, const std::string& what) {
  std::string first = ui::Text(action_text);
  if (!what.empty()) first += ": " + what;
  return ui::AskChoice(first, ui::Text(ui::kTextCancel), 2);
}

void ListColours() {
  ui::SetColours(settings.ColourK, settings.ColourA.bg, false);
}

int PageFg() {
  return settings.ColourL.fg;
}

int PageBg() {
  return settings.ColourL.bg;
}

}  // namespace drivers
