// The series' bar chart of the totals under the panels, and the groups still waiting.
#include <algorithm>
#include <cmath>

#include "core/globals.h"
#include "core/race-setup.h"
#include "display/globals.h"
#include "display/race-screen.h"
#include "drivers/driver-file.h"
#include "drivers/globals.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/numtext.h"
#include "ui/screen.h"

namespace display {

using core::Lanes;
using settings::settings;

namespace {

constexpr int kMaxBar = 30;
constexpr int kBarColumn = 19;

}  // namespace

// The spread between the smallest and the largest total fills the bar: the smallest gets
// one character, the largest thirty, equal totals equal bars. One total alone (or all equal)
// gets the whole bar.
void TotalsBarLengths(const double* totals, int lanes, int* lengths) {
  double low = 0, high = 0;
  bool any = false;
  for (int lane = 1; lane <= lanes; ++lane) {
    if (!(totals[lane] > 0)) continue;
    low = any ? std::min(low, totals[lane]) : totals[lane];
    high = any ? std::max(high, totals[lane]) : totals[lane];
    any = true;
  }
  for (int lane = 1; lane <= lanes; ++lane) {
    if (!(totals[lane] > 0)) {
      lengths[lane] = 0;
    } else if (high - low <= 0) {
      lengths[lane] = kMaxBar;
    } else {
      const double share = (totals[lane] - low) / (high - low);
      lengths[lane] = 1 + static_cast<int>(std::lround(share * (kMaxBar - 1)));
    }
  }
}

void DrawTotalsChart() {
  const int lanes = core::LanesInUse();
  double totals[core::kMaxLanes + 1] = {};
  int lengths[core::kMaxLanes + 1] = {};
  for (int lane = 1; lane <= lanes; ++lane) {
    totals[lane] = Lanes.LapCount[lane] + Lanes.CarriedLaps[lane];
  }
  TotalsBarLengths(totals, lanes, lengths);
  const ui::WindowState window = ui::SaveWindowState();
  ui::SetWindow(2, 24 - lanes, 78, 23);
  for (int lane = 1; lane <= lanes; ++lane) {
    if (!(totals[lane] > 0)) continue;
    SetLaneColours(lane, false);
    std::string line = ui::PadRight(drivers::LaneDriverRecords[lane].Name, kBarColumn - 2) +
                       std::string(lengths[lane], '\xCD') + " " +
                       ui::RealToText(totals[lane], 6, 2);
    WriteClipped(2, lane, ui::PadRight(line, kBarColumn - 2 + kMaxBar + 7));
  }
  ui::SetColours(settings.ColourL.fg, RaceBackground(), false);
  for (size_t i = 0; i < Display.WaitingGroups.size() && static_cast<int>(i) < lanes; ++i) {
    WriteClipped(60, static_cast<int>(i) + 1, Display.WaitingGroups[i].substr(0, 18));
  }
  ui::RestoreWindowState(window);
}

}  // namespace display
