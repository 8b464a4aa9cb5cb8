// The club page: the options only the club interface has.
#include "programmes/page-kit.h"
#include "programmes/settings/page-list.h"
#include "programmes/settings/settings-pages.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/input.h"
#include "ui/numtext.h"
#include "ui/text-ids.h"

namespace programmes {

// Item 1 writes the run-out seconds from column 33, so 5 shows as " 5 s ". Every item other than 1
// and 2 gets the back label, which makes the last row of the page the way back.
static std::string ClubLabel(int item) {
  const settings::Settings& s = settings::settings;
  switch (item) {
    case 1:
      return WithValue(Item(ui::kTextRunOutSeconds), 33, ui::IntToText(s.RunOutSeconds) + " s ");
    case 2:
      return Toggle(ui::kTextPowerAfterRace, s.KeepLanesPowered);
    default:
      return Item(ui::kTextBack);
  }
}

// Item 1 edits a single digit from 0 to 9. Both edits go through Changed so derived values follow,
// while the back item returns after StepBack and never reaches Changed.
static void ClubAction(int item, int) {
  settings::Settings& s = settings::settings;
  switch (item) {
    case 1:
      s.RunOutSeconds =
          ui::EditNumber(37, 13, 1, s.RunOutSeconds, 0, 9, Item(ui::kTextRunOutSecondsBox));
      break;
    case 2:
      s.KeepLanesPowered = ui::ToggleOption(s.KeepLanesPowered);
      break;
    default:
      StepBack();
      return;
  }
  Changed();
}

static const ListPage kClubPage{37, 13, 78, 17, ColourM, -1, 40, 3, ClubLabel, nullptr, ClubAction};

void ClubPage(int level) {
  RunPage(kClubPage, level);
}

}  // namespace programmes
