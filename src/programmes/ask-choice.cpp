// The two-line choice box in the middle of the screen.
#include <algorithm>
#include <array>
#include <string>

#include "platform/console.h"
#include "programmes/menu.h"
#include "settings/settings.h"
#include "ui/input.h"
#include "ui/message.h"
#include "ui/screen.h"

namespace programmes {

namespace {

void PaintChoiceLines(std::string_view first, std::string_view second, int width, int chosen) {
  for (int line = 1; line <= 2; ++line) {
    const std::string text = " " + std::string(line == 1 ? first : second);
    if (line == chosen) ui::InverseOn();
    ui::WriteAt(1, line, ui::PadRight(text, width));
    if (line == chosen) ui::InverseOff();
  }
}

// The lines alternate on Up and Down until Enter.
int ChooseLine(std::string_view first, std::string_view second, int width) {
  int chosen = 1;
  PaintChoiceLines(first, second, width, chosen);
  for (;;) {
    ui::PollKeys();
    if (ui::keys.KeyEnter) return chosen;
    if (ui::keys.KeyUp || ui::keys.KeyDown) {
      chosen = 3 - chosen;
      PaintChoiceLines(first, second, width, chosen);
    }
    if (!ui::keys.KeyReady) platform::Idle(50);
  }
}

}  // namespace

// The screen is held in memory rather than in a screen file: the restore cannot fail.
bool AskChoice(std::string_view first, std::string_view second) {
  std::array<uint8_t, platform::kImageBytes> image{};
  platform::ReadScreen(image.data());
  const ui::WindowState window = ui::SaveWindowState();
  const int fg = ui::CurrentFg(), bg = ui::CurrentBg();

  const int length = static_cast<int>(std::max(first.size(), second.size()));
  int x1 = (74 - length) / 2, x2 = x1 + length + 4;
  if (x2 > 78) {
    x1 = 74 - length;
    x2 = 78;
  }
  ui::OpenBox(x1, 11, x2, 14, settings::settings.ColourL.fg, settings::settings.ColourN, "");
  const int chosen = ChooseLine(first, second, length + 2);

  ui::keys = ui::KeyFlags{};
  platform::WriteScreen(image.data());
  ui::RestoreWindowState(window);
  ui::SetColours(fg, bg, false);
  return chosen == 1;
}

}  // namespace programmes
