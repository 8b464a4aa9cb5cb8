// The club page: the options only the club interface has.
#include "menus/page-kit.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "setup/page-list.h"
#include "setup/rows.h"
#include "setup/settings-pages.h"
#include "ui/text-ids.h"

namespace setup {

using S = settings::Settings;

constexpr Number kRunOut{0, 9, 37, 13, 1, ui::kTextRunOutSecondsBox, "", 33, " s "};

// clang-format off
static constexpr Row kRows[] = {
    // text                   field                          shown    does
    {ui::kTextRunOutSeconds,  {&S::RunOutSeconds, &kRunOut}, nullptr, Edit},
    {ui::kTextPowerAfterRace, &S::KeepLanesPowered,          nullptr, Flip},
    {ui::kTextBack,           {},                            nullptr, GoBack},
};
// clang-format on

static const menus::ListPage kClubPage = ListOf<kRows>({37, 13, 78, 17, ColourM, 40});

void ClubPage(int level) {
  RunPage(kClubPage, level);
}

}  // namespace setup
