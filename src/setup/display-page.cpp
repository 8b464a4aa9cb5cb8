// The display page: the colour sub-page and the options of the race screen.
#include "menus/page-kit.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "setup/page-list.h"
#include "setup/settings-pages.h"
#include "ui/input.h"
#include "ui/menu-state.h"
#include "ui/text-ids.h"

namespace setup {

static std::string DisplayLabel(int item) {
  const settings::Settings& s = settings::settings;
  switch (item) {
    case 1:
      return menus::Item(s.ColourDisplay ? ui::kTextColoursWhileColour
                                         : ui::kTextColoursWhileMonochrome);
    case 2:
      return menus::Toggle(ui::kTextLeaderHighlight, s.LeaderHighlight);
    case 3:
      return menus::Toggle(ui::kTextInvertLeaderHighlight, s.HighlightInverted);
    case 4:
      return menus::Toggle(ui::kTextLanePanelsReversed, s.LaneOrderReversed);
    case 5:
      return menus::Toggle(ui::kTextLargePanelsReversed, s.PanelLayoutFlipped);
    case 6:
      return menus::Toggle(ui::kTextFirstSlotBestLap, s.BestSoFarList);
    case 7:
      return menus::Toggle(ui::kTextTimesInSeconds, s.TimeUnitSeconds);
    default:
      return menus::Item(ui::kTextBack);
  }
}

static void Switch(bool& flag) {
  flag = ui::ToggleOption(flag);
}

static void DisplayAction(int item, int level) {
  settings::Settings& s = settings::settings;
  switch (item) {
    case 1:
      ColourSubPage(level + 1);
      return;
    case 2:
      Switch(s.LeaderHighlight);
      break;
    case 3:
      Switch(s.HighlightInverted);
      break;
    case 4:
      Switch(s.LaneOrderReversed);
      break;
    case 5:
      Switch(s.PanelLayoutFlipped);
      break;
    case 6:
      Switch(s.BestSoFarList);
      break;
    case 7: {
      bool seconds = s.TimeUnitSeconds;
      Switch(seconds);
      settings::SetTimeUnitSeconds(seconds);  // the stored times follow the unit
      break;
    }
    default:
      menus::StepBack();
      return;
  }
  // The lane order options move the race screen's panels at once.
  Changed();
}

static const menus::ListPage kDisplayPage{37, 9, 78,           18,      ColourM,      -1,
                                          40, 8, DisplayLabel, nullptr, DisplayAction};

void DisplayPage(int level) {
  RunPage(kDisplayPage, level);
}

}  // namespace setup
