// The display page: the colour sub-page and the options of the race screen.
#include "menus/page-kit.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "setup/page-list.h"
#include "setup/rows.h"
#include "setup/settings-pages.h"
#include "ui/input.h"
#include "ui/text-ids.h"

namespace setup {

using S = settings::Settings;

static std::string ColoursText(const Row&) {
  return menus::Item(settings::settings.ColourDisplay ? ui::kTextColoursWhileColour
                                                      : ui::kTextColoursWhileMonochrome);
}

// The stored programme times follow the unit.
static void FlipTimeUnit(const Row&, int) {
  settings::SetTimeUnitSeconds(ui::ToggleOption(settings::settings.TimeUnitSeconds));
  Changed();
}

// The lane order options move the race screen's panels at once (Changed applies them).
// clang-format off
static constexpr Row kRows[] = {
    // text                          field                   shown    does
    {-1,                             {},                     nullptr, Open<ColourSubPage>, ColoursText},
    {ui::kTextLeaderHighlight,       &S::LeaderHighlight,    nullptr, Flip},
    {ui::kTextInvertLeaderHighlight, &S::HighlightInverted,  nullptr, Flip},
    {ui::kTextLanePanelsReversed,    &S::LaneOrderReversed,  nullptr, Flip},
    {ui::kTextLargePanelsReversed,   &S::PanelLayoutFlipped, nullptr, Flip},
    {ui::kTextFirstSlotBestLap,      &S::BestSoFarList,      nullptr, Flip},
    {ui::kTextTimesInSeconds,        &S::TimeUnitSeconds,    nullptr, FlipTimeUnit},
    {ui::kTextBack,                  {},                     nullptr, GoBack},
};
// clang-format on

static const menus::ListPage kDisplayPage = ListOf<kRows>({37, 9, 78, 18, ColourM, 40});

void DisplayPage(int level) {
  RunPage(kDisplayPage, level);
}

}  // namespace setup
