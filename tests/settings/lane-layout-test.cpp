/*
 * Checks the layout that settings::ComputeLaneLayout derives from the global settings object: each
 * lane's screen column and each panel window's rectangle. Every case writes LaneCount and the two
 * order flags into the shared object, recomputes, and reads the result back from that same object.
 * The column table is filled with K first, so any slot the layout leaves alone still holds K. In
 * the cases, 3 lanes get the same four columns as 4 lanes, and 1 lane gets none.
 */
#include <gtest/gtest.h>

#include <array>

#include "settings/globals.h"
#include "settings/settings.h"

namespace {

using settings::settings;
using Columns = std::array<int, 9>;  // lanes 1-8, slot 0 unused

constexpr int K = 99;  // a column left from before

struct ColumnCase {
  int lanes;
  bool reversed;
  Columns expected;
};

TEST(LaneLayout, LaneColumns) {
  const ColumnCase cases[] = {
      {2, false, {0, 30, 50, K, K, K, K, K, K}},
      {2, true, {0, 50, 30, K, K, K, K, K, K}},
      {3, false, {0, 20, 35, 50, 65, K, K, K, K}},
      {3, true, {0, 65, 50, 35, 20, K, K, K, K}},
      {4, false, {0, 20, 35, 50, 65, K, K, K, K}},
      {4, true, {0, 65, 50, 35, 20, K, K, K, K}},
      {5, false, {0, 20, 30, 40, 50, 60, 70, K, K}},
      {5, true, {0, 70, 60, 50, 40, 30, 20, K, K}},
      {6, false, {0, 20, 30, 40, 50, 60, 70, K, K}},
      {6, true, {0, 70, 60, 50, 40, 30, 20, K, K}},
      {7, false, {0, 16, 24, 32, 40, 48, 56, 64, 72}},
      {7, true, {0, 72, 64, 56, 48, 40, 32, 24, 16}},
      {8, false, {0, 16, 24, 32, 40, 48, 56, 64, 72}},
      {8, true, {0, 72, 64, 56, 48, 40, 32, 24, 16}},
      {1, false, {0, K, K, K, K, K, K, K, K}},
  };
  for (const ColumnCase& c : cases) {
    settings.LaneColumn.fill(K);
    // Slot 0 is set back to 0 because every expected row starts with 0 and the whole nine-slot
    // array is compared.
    settings.LaneColumn[0] = 0;
    settings.LaneCount = c.lanes;
    settings.LaneOrderReversed = c.reversed;
    settings.PanelLayoutFlipped = false;
    settings::ComputeLaneLayout();
    EXPECT_EQ(settings.LaneColumn, c.expected) << c.lanes << " lanes, reversed " << c.reversed;
  }
}

struct WindowCase {
  int lanes;
  bool flipped;
  int window;
  settings::PanelRect expected;
};

TEST(LaneLayout, PanelWindows) {
  const WindowCase cases[] = {
      {8, false, 5, {41, 3, 79, 7}},  {8, false, 1, {2, 3, 39, 7}},
      {8, false, 4, {2, 18, 39, 22}}, {8, true, 4, {2, 3, 39, 7}},
      {8, true, 1, {2, 18, 39, 22}},  {8, true, 8, {41, 3, 79, 7}},
      {8, true, 5, {41, 18, 79, 22}}, {4, false, 2, {2, 8, 39, 12}},
      {2, true, 3, {2, 8, 39, 12}},   {7, false, 7, {41, 13, 79, 17}},
      {6, false, 1, {2, 2, 39, 4}},   {6, false, 6, {2, 22, 39, 24}},
      {6, false, 7, {41, 2, 79, 4}},  {6, false, 12, {41, 22, 79, 24}},
      {6, true, 1, {2, 22, 39, 24}},  {6, true, 6, {2, 2, 39, 4}},
      {6, true, 7, {41, 22, 79, 24}}, {5, true, 12, {41, 2, 79, 4}},
      {5, false, 3, {2, 10, 39, 12}},
  };
  for (const WindowCase& c : cases) {
    settings.LaneCount = c.lanes;
    settings.LaneOrderReversed = false;
    settings.PanelLayoutFlipped = c.flipped;
    settings::ComputeLaneLayout();
    // Window numbers go past the lane count. With 6 lanes, window 7 spans x 41-79 beside window 1
    // at x 2-39, and flipping moves window 1 from rows 2-4 to rows 22-24.
    const settings::PanelRect& r = settings.PanelWindow[c.window];
    EXPECT_EQ((std::array{r.x1, r.y1, r.x2, r.y2}),
              (std::array{c.expected.x1, c.expected.y1, c.expected.x2, c.expected.y2}))
        << c.lanes << " lanes, flipped " << c.flipped << ", window " << c.window;
  }
}

}  // namespace
