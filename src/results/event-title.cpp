// The event title over every page, edited and shown from the results menu, and the list on
// the screen.
#include <string>

#include "results/file-viewer.h"
#include "results/globals.h"
#include "results/printout.h"
#include "results/race-files.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace results {

// Edits the title in a one-row window on row 2, columns 3 to 78, and keeps the window state so
// that it can be restored afterwards. Only Esc ends the editing: every other exit key re-enters
// the field with the text typed so far.
void EditEventTitle() {
  const ui::WindowState window = ui::SaveWindowState();
  ui::SetWindow(3, 2, 78, 2);
  ui::ShowCursor();
  std::string title = EventTitle;
  for (;;) {
    const ui::InputResult r =
        ui::InputField(0, 1, 75, ui::kFieldText, false, false, true, "", title, "");
    title = r.text;
    if (r.exit_key == ui::kMkEsc) break;
  }
  ui::HideCursor();
  ui::RestoreWindowState(window);
  // The field is 75 columns wide, but the title keeps at most kEventTitleLength characters; the
  // cut comes after the window is restored.
  EventTitle = title.substr(0, kEventTitleLength);
}

// Draws the title in a box in the page colours, then restores the saved window so that later
// output is not confined to the box.
void ShowEventTitle() {
  const ui::WindowState window = ui::SaveWindowState();
  const ui::ColourPair menu = ui::palette.page;
  ui::OpenBox(2, 1, 79, 3, menu.fg, menu.bg, " " + ui::Text(ui::kTextEventTitle) + " ");
  ui::WriteAt(1, 1, EventTitle);
  ui::RestoreWindowState(window);
}

void ViewResultFile(bool with_timer) {
  ui::FullScreen();
  ui::SetColours(settings::settings.ColourK, settings::settings.ColourA.bg, false);
  ViewFile(kResultFile, with_timer);
  ui::HideCursor();
}

}  // namespace results
