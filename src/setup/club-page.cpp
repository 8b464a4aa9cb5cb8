// The club page: the options only the club interface has.
#include "menus/page-kit.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "setup/page-list.h"
#include "setup/settings-pages.h"
#include "ui/input.h"
#include "ui/numtext.h"
#include "ui/text-ids.h"

namespace setup {

static std::string ClubLabel(int item) {
  const settings::Settings& s = settings::settings;
  switch (item) {
    case 1:
      return menus::WithValue(menus::Item(ui::kTextRunOutSeconds), 33,
                              ui::IntToText(s.RunOutSeconds) + " s ");
    case 2:
      return menus::Toggle(ui::kTextPowerAfterRace, s.KeepLanesPowered);
    default:
      return menus::Item(ui::kTextBack);
  }
}

static void ClubAction(int item, int) {
  settings::Settings& s = settings::settings;
  switch (item) {
    case 1:
      s.RunOutSeconds =
          ui::EditNumber(37, 13, 1, s.RunOutSeconds, 0, 9, menus::Item(ui::kTextRunOutSecondsBox));
      break;
    case 2:
      s.KeepLanesPowered = ui::ToggleOption(s.KeepLanesPowered);
      break;
    default:
      menus::StepBack();
      return;
  }
  Changed();
}

static const menus::ListPage kClubPage{37, 13, 78,        17,      ColourM,   -1,
                                       40, 3,  ClubLabel, nullptr, ClubAction};

void ClubPage(int level) {
  RunPage(kClubPage, level);
}

}  // namespace setup
