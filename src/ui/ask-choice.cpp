/*
 * Shows two texts in a box on rows 11 to 14, and Up or Down moves the inverse highlight between
 * them until Enter is pressed. The screen beneath is kept in the screen file MODUS. When that file
 * cannot be written, it goes on the screen stack instead, and it is put back the same way. The
 * window and colours saved before the box opened are then restored.
 */
#include "ui/ask-choice.h"

#include <algorithm>
#include <string>

#include "platform/console.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/screenfile.h"
#include "ui/texts.h"

namespace ui {

static void DrawLines(std::string_view first, std::string_view second, int width, int chosen) {
  for (int line = 1; line <= 2; ++line) {
    if (line == chosen) ui::InverseOn();
    ui::WriteAt(1, line, ui::PadRight(" " + std::string(line == 1 ? first : second), width));
    if (line == chosen) ui::InverseOff();
  }
}

static void NextKey() {
  ui::PollKeys();
  while (!ui::keys.KeyReady) {
    platform::Idle(250);
    ui::PollKeys();
  }
}

// The widest line that leaves the box inside the screen.
constexpr size_t kMaxLine = 70;

bool AskChoice(std::string_view first, std::string_view second, int start) {
  first = first.substr(0, kMaxLine);
  second = second.substr(0, kMaxLine);
  const bool in_file = ui::SaveScreenFile("MODUS", true);
  if (!in_file) ui::PushScreen();
  const ui::WindowState window = ui::SaveWindowState();
  const int fg = ui::CurrentFg(), bg = ui::CurrentBg();
  const int longer = static_cast<int>(std::max(first.size(), second.size()));
  // The box is centred on the longer text: a 20-character line gives columns 27 to 51.
  int x1 = (74 - longer) / 2, x2 = x1 + longer + 4;
  if (x2 > 78) x1 = 74 - longer, x2 = 78;
  ui::OpenBox(x1, 11, x2, 14, palette.page.fg, palette.chooser_bg, "");
  int chosen = start == 2 ? 2 : 1;
  for (;;) {
    DrawLines(first, second, longer + 2, chosen);
    NextKey();
    if (ui::keys.KeyEnter) break;
    if (ui::keys.KeyUp || ui::keys.KeyDown) chosen = 3 - chosen;
  }
  // Clears the key flags so the Enter that closed the box is not seen by the caller.
  ui::keys = ui::KeyFlags{};
  if (in_file) {
    ui::LoadScreenFile("MODUS", true);
  } else {
    ui::PopScreen();
  }
  ui::RestoreWindowState(window);
  ui::SetColours(fg, bg, false);
  return chosen == 1;
}

}  // namespace ui
