// F9: the next panel style during a race.
#include "core/globals.h"
#include "core/race-setup.h"
#include "display/race-screen.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/globals.h"
#include "ui/menu-state.h"

namespace display {

using core::Lanes;
using core::Race;
using settings::settings;

namespace {

// Styles cycle 1, 2, 3, 1; values outside 1 to 3 restart at 1, and with skipCompact the 3 is
// skipped, so style 2 goes straight back to 1.
int NextStyle(int style, bool skipCompact) {
  int next = style >= 3 || style < 1 ? 1 : style + 1;
  if (skipCompact && next == 3) next = 1;
  return next;
}

}  // namespace

void ChangePanelStyle() {
  const bool series = Race.SeriesRaceMode || Race.SeriesRunsMode;
  if (Race.SingleLaneMode) {
    settings.QualifyingPanelStyle = NextStyle(settings.QualifyingPanelStyle, false);
  } else if (series) {
    settings.PanelStyle = NextStyle(settings.PanelStyle, true);
    Race.SeriesPanelStyle = static_cast<int16_t>(settings.PanelStyle);
  } else {
    settings.PanelStyle = NextStyle(settings.PanelStyle, false);
  }
  ui::menu.SettingsDirty = true;
  // The race kind is computed again before anything is drawn in the new style.
  core::ComputeRaceKind();
  DrawRaceScreen();
  for (int lane = 1; lane <= core::kMaxLanes; ++lane) {
    if (!LaneShown(lane)) continue;
    // Lanes without laps get their lap-time texts reset.
    if (Lanes.LapCount[lane] == 0) ClearLapTimeTexts(lane);
    DrawLanePanel(lane);
  }
  UpdateRanking(Race.LargePanels);
}

}  // namespace display
