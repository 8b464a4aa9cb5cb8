// Where the lane panels and the large-figure windows of the race screen lie.
#include <algorithm>
#include <vector>

#include "settings/globals.h"
#include "settings/settings.h"

namespace settings {

// The columns for n lanes in use; lanes beyond the list keep their columns. An odd count
// runs over one more entry, so its reverse order starts from that entry.
static std::vector<int> ColumnsFor(int n) {
  if (n >= 7) return {16, 24, 32, 40, 48, 56, 64, 72};
  if (n >= 5) return {20, 30, 40, 50, 60, 70};
  if (n >= 3) return {20, 35, 50, 65};
  if (n == 2) return {30, 50};
  return {};
}

static void ComputeLaneColumns(Settings& s) {
  std::vector<int> columns = ColumnsFor(s.LaneCount);
  if (s.LaneOrderReversed) std::reverse(columns.begin(), columns.end());
  for (size_t i = 0; i < columns.size(); ++i) s.LaneColumn[i + 1] = columns[i];
}

// Twelve windows, two columns of six rows of three lines (five or six lanes).
static void ComputeSixRowWindows(Settings& s) {
  for (int j = 0; j < 6; ++j) {
    int pos = s.PanelLayoutFlipped ? 5 - j : j;  // row position of window j + 1
    int y1 = 2 + 4 * pos;
    s.PanelWindow[1 + j] = {2, y1, 39, y1 + 2};
    s.PanelWindow[7 + j] = {41, y1, 79, y1 + 2};
  }
}

// Eight windows, two columns of four rows of five lines.
static void ComputeFourRowWindows(Settings& s) {
  for (int j = 0; j < 4; ++j) {
    int pos = s.PanelLayoutFlipped ? 3 - j : j;
    int y1 = 3 + 5 * pos;
    s.PanelWindow[1 + j] = {2, y1, 39, y1 + 4};
    s.PanelWindow[5 + j] = {41, y1, 79, y1 + 4};
  }
}

void ComputeLaneLayout() {
  Settings& s = settings;
  ComputeLaneColumns(s);
  if (s.LaneCount == 5 || s.LaneCount == 6)
    ComputeSixRowWindows(s);
  else
    ComputeFourRowWindows(s);
}

}  // namespace settings
