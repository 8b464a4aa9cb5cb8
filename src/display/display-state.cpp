// The display state, the lane colours and which lanes the screen shows.
#include "core/globals.h"
#include "core/race-setup.h"
#include "display/globals.h"
#include "display/race-screen.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/screen.h"

namespace display {

using core::Lanes;
using core::Race;
using settings::settings;

void WriteClipped(int x, int y, std::string_view text) {
  // Room counts the columns from x to the right edge inclusive: in a 10-column window x = 8 leaves
  // 3 characters, and rows outside the window are dropped whole.
  const int room = ui::WindowWidth() - x + 1;
  if (room <= 0 || y < 1 || y > ui::WindowHeight()) return;
  ui::WriteAt(x, y, text.substr(0, static_cast<size_t>(room)));
}

int RaceBackground() {
  return settings.ColourL.bg;
}

bool LaneShown(int lane) {
  if (lane < 1 || lane > core::LanesInUse()) return false;
  return !Race.SingleLaneMode || lane == settings.QualifyingLane;
}

bool LaneHighlighted(int lane) {
  // Leader highlight applies only outside training and qualifying, to the lane in position 1 with
  // at least one lap; HighlightInverted flips the result, so every other shown lane goes inverse
  // instead.
  bool lead = settings.LeaderHighlight && !Race.TrainingMode && !Race.SingleLaneMode &&
              Lanes.LanePosition[lane] == 1 && Lanes.LapCount[lane] >= 1;
  bool on = settings.HighlightInverted ? !lead : lead;
  Display.Highlight[lane] = on;
  return on;
}

void SetLaneColours(int lane, bool highlight) {
  ui::SetColours(settings.LaneColour[lane], RaceBackground(), false);
  // Inverse is switched on only after the lane's colours are set.
  if (highlight) ui::InverseOn();
}

}  // namespace display
