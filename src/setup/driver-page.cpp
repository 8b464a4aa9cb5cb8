// The driver page: one driver file for all tracks, the use of the free fields, and the
// date of the personal best.
#include "menus/page-kit.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "setup/page-list.h"
#include "setup/settings-pages.h"
#include "ui/input.h"
#include "ui/text-ids.h"

namespace setup {

static std::string DriverLabel(int item) {
  const settings::Settings& s = settings::settings;
  static const int kModeTexts[] = {ui::kTextDriverFieldMode0, ui::kTextDriverFieldMode1,
                                   ui::kTextDriverFieldMode2};
  switch (item) {
    case 1:
      return menus::Toggle(ui::kTextOneDriverFile, s.SharedDriverFile);
    case 2:
      return menus::Item(
          kModeTexts[s.DriverFieldMode >= 0 && s.DriverFieldMode <= 2 ? s.DriverFieldMode : 0]);
    case 3:
      return menus::Toggle(ui::kTextBestLapDate, s.BestLapDate);
    default:
      return menus::Item(ui::kTextBack);
  }
}

static void DriverAction(int item, int) {
  settings::Settings& s = settings::settings;
  switch (item) {
    case 1:
      s.SharedDriverFile = ui::ToggleOption(s.SharedDriverFile);
      break;
    case 2:
      s.DriverFieldMode =
          s.DriverFieldMode >= 2 || s.DriverFieldMode < 0 ? 0 : s.DriverFieldMode + 1;
      menus::StepBack();
      break;
    case 3:
      s.BestLapDate = ui::ToggleOption(s.BestLapDate);
      break;
    default:
      menus::StepBack();
      return;
  }
  // The driver file number and the best-lap date follow at once.
  Changed();
}

static const menus::ListPage kDriverPage{37, 12, 78,          18,      ColourM,     -1,
                                         40, 4,  DriverLabel, nullptr, DriverAction};

void DriverPage(int level) {
  RunPage(kDriverPage, level);
}

}  // namespace setup
