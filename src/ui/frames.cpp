// The page frame and the bottom lines.
#include "ui/frames.h"
#include "ui/text-ids.h"

#include "ui/globals.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/texts.h"

namespace ui {

static void BottomLine(std::string_view text) {
  // Row 25 lies outside the page window, so the write uses the full screen and the caller's window
  // comes back after it.
  ui::WindowState state = ui::SaveWindowState();
  ui::FullScreen();
  ui::InverseOn();
  ui::WriteAt(1, 25, ui::PadRight(text, 79));
  ui::InverseOff();
  ui::RestoreWindowState(state);
}

void BottomLineRace() {
  // The hint is written first, and the race text then overwrites it from column 30.
  ui::BottomLineHint();
  ui::WindowState state = ui::SaveWindowState();
  ui::FullScreen();
  ui::InverseOn();
  ui::WriteAt(30, 25, ui::Text(kTextRaceBottomLine));
  ui::InverseOff();
  ui::RestoreWindowState(state);
}

void BottomLinePower() {
  BottomLine(ui::Text(kTextPowerOnBottomLine));
}

void BottomLineMenu() {
  BottomLine(ui::Text(kTextMenuBottomLine));
}

void PageFrame(std::string_view title) {
  const ui::ColourPair main = ui::palette.page;
  ui::FullScreen();
  ui::SetColours(main.fg, main.bg, true);
  ui::DrawFrame(1, 1, 80, 24, ui::kFrameSingle, false, title, "");
  // The sides run on into the bottom line.
  ui::WriteAt(1, 24, "\xB3");
  ui::WriteAt(80, 24, "\xB3");
  BottomLineRace();
  // The window leaves the frame's sides and top row outside.
  ui::SetWindow(2, 2, 79, 24);
  // Sets the main colours again after the bottom line's inverse writing.
  ui::SetColours(main.fg, main.bg, false);
}

}  // namespace ui
