// What the settings pages share beyond the page kit: their colours, their area and the
// settings that follow a change at once.
#include "platform/console.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "setup/settings-pages.h"
#include "ui/screen.h"

namespace setup {

int ColourL() {
  return settings::settings.ColourL.bg;
}
int ColourM() {
  return settings::settings.ColourM;
}
int ColourN() {
  return settings::settings.ColourN;
}

void ClearSettingsArea() {
  ui::FullScreen();
  ui::SetWindow(2, 6, 79, 24);
  ui::SetColours(settings::settings.ColourL.fg, settings::settings.ColourL.bg, true);
  ui::FullScreen();
}

void Changed() {
  settings::ApplySettings();
}

}  // namespace setup
