// The information page: product, maker, version with the settings revision, and date.
#include <string>

#include "menus/page-kit.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "setup/page-list.h"
#include "setup/settings-pages.h"
#include "ui/globals.h"
#include "ui/menu-state.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"
#include "ui/title-texts.h"

namespace setup {

using ui::menu;

constexpr const char* kVersion = "42c";

static const int kInfoMark = 0;

static std::string VersionLine() {
  return ui::Text(ui::kTextVersion) + " " + kVersion +
         ui::PadLeft(ui::IntToText(settings::settings.SettingsRevision), 2, '0') + " " +
         ui::Text(ui::kTextDateWord) + " " + ui::VersionDate;
}

static void PaintInfo() {
  const int fg = settings::settings.ColourL.fg, bg = settings::settings.ColourM;
  ui::FullScreen();
  ui::SetColours(fg, bg, false);
  ui::DrawFrame(37, 11, 78, 22, ui::kFrameSingle, false, "", "");
  ui::SetColours(fg, bg, false);
  ui::SetWindow(38, 12, 77, 21);
  ui::SetColours(fg, bg, true);
  ui::WriteAt(1, 1, ui::CentreText(ui::ProductTitle, 38));
  for (int line = 0; line < ui::kMakerLines; ++line) {
    ui::WriteAt(1, 3 + line, ui::CentreText(ui::MakerLine[line], 38));
  }
  ui::WriteAt(1, 7, VersionLine());
  ui::InverseOn();
  ui::WriteAt(1, 9, ui::PadRight(" " + ui::Text(ui::kTextChooserNote), 39));
  ui::RestoreColours();
  ui::FullScreen();
}

void InfoPage(int level) {
  // No items: Enter closes the page here, Esc in the menu step. The count stays the
  // settings menu's, so the cursor there keeps its item when the page closes.
  if (ui::menu.MenuChoice[level + 1] != 0) {
    menus::CloseLevel(level, false);
    return;
  }
  if (!ui::menu.RepaintArea && menus::Painted(level) == &kInfoMark) return;
  PaintInfo();
  menus::MarkPainted(level, &kInfoMark);
}

}  // namespace setup
