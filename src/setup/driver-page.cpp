// The driver page: one driver file for all tracks, the use of the free fields, and the
// date of the personal best.
#include "menus/page-kit.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "setup/page-list.h"
#include "setup/rows.h"
#include "setup/settings-pages.h"
#include "ui/text-ids.h"

namespace setup {

using S = settings::Settings;

static std::string FieldModeText(const Row&) {
  static const int kModeTexts[] = {ui::kTextDriverFieldMode0, ui::kTextDriverFieldMode1,
                                   ui::kTextDriverFieldMode2};
  const int mode = settings::settings.DriverFieldMode;
  return menus::Item(kModeTexts[mode >= 0 && mode <= 2 ? mode : 0]);
}

constexpr Number kFieldModes{0, 2};

// The driver file number and the best-lap date follow a change at once (Changed applies them).
// clang-format off
static constexpr Row kRows[] = {
    // text                  field                                shown    does
    {ui::kTextOneDriverFile, &S::SharedDriverFile,                nullptr, Flip},
    {-1,                     {&S::DriverFieldMode, &kFieldModes}, nullptr, Step, FieldModeText},
    {ui::kTextBestLapDate,   &S::BestLapDate,                     nullptr, Flip},
    {ui::kTextBack,          {},                                  nullptr, GoBack},
};
// clang-format on

static const menus::ListPage kDriverPage = ListOf<kRows>({37, 12, 78, 18, ColourM, 40});

void DriverPage(int level) {
  RunPage(kDriverPage, level);
}

}  // namespace setup
