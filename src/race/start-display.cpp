// What the countdown shows: light columns, light bars, the tick frame and the big figure.
#include <string>

#include "display/race-screen.h"
#include "race/start-sequence.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/screen.h"
#include "ui/texts.h"

namespace race {

namespace {

constexpr char kFull = '\xDB';   // "█"
constexpr char kLight = '\xB0';  // "░"
constexpr int kColumnX[6] = {0, 4, 19, 34, 49, 64};
constexpr int kBlockTop[2] = {3, 10};
constexpr int kBarX[2] = {4, 64};
constexpr int kBarBlockTop[6] = {0, 1, 5, 9, 13, 17};

constexpr int kFigureRow = 7;
constexpr int kFigureRows = 5;  // a full-style figure

// Centred in the 47 columns of the sequence window.
int FigureColumn(int width) {
  return (47 - width) / 2 + 1;
}

int LightColour() {
  return settings::settings.ColourDisplay ? 12 : 15;
}

int DarkColour() {
  return settings::settings.ColourDisplay ? 0 : 8;
}

void InStartWindow() {
  ui::SetWindow(2, 2, 78, 20);
}

void Paint(int x, int y, int width, char ch, int colour) {
  ui::SetColours(colour, display::RaceBackground(), false);
  ui::WriteAt(x, y, std::string(static_cast<size_t>(width), ch));
}

// The 10 x 5 lamp field inside block `block` of column `column`.
void PaintField(int column, int block, char ch) {
  for (int row = 1; row <= 5; ++row) {
    Paint(kColumnX[column] + 1, kBlockTop[block] + row, 10, ch, LightColour());
  }
}

}  // namespace

void DrawLightColumns() {
  InStartWindow();
  for (int column = 1; column <= 5; ++column) {
    for (int block = 0; block < 2; ++block) {
      for (int row = 0; row < 6; ++row) {
        Paint(kColumnX[column], kBlockTop[block] + row, 12, kFull, DarkColour());
      }
      PaintField(column, block, kLight);
    }
  }
}

void LightColumns(int lit) {
  InStartWindow();
  for (int column = 1; column <= lit && column <= 5; ++column) {
    for (int block = 0; block < 2; ++block) PaintField(column, block, kFull);
  }
}

void DrawLightBars(int dark, bool last) {
  InStartWindow();
  for (int x : kBarX) {
    for (int block = 1; block <= 5; ++block) {
      // Three rows each: a fourth row of the last block would lie below the window, and
      // writing there would scroll the whole start display.
      int rows = 3;
      for (int r = 0; r < rows; ++r) {
        int y = kBarBlockTop[block] + r;
        bool off = block <= dark || (last && (y == 18 || y == 19));
        Paint(x, y, 10, off ? kLight : kFull, LightColour());
      }
    }
  }
}

void DrawTickFrame(int litSegment) {
  // The six outer segments of a figure, clockwise from the top, as (x, y, width, rows).
  struct Segment {
    int x, y, width, rows;
  };
  static constexpr Segment kSegments[6] = {
      {19, 6, 10, 1}, {27, 6, 2, 3}, {27, 8, 2, 3}, {19, 10, 10, 1}, {19, 8, 2, 3}, {19, 6, 2, 3},
  };
  ui::SetWindow(17, 2, 63, 20);
  for (int pass = 0; pass < 2; ++pass) {  // the lit segment last, so that it stays whole
    for (int s = 0; s < 6; ++s) {
      bool lit = s == litSegment;
      if (lit != (pass == 1)) continue;
      const Segment& seg = kSegments[s];
      for (int r = 0; r < seg.rows; ++r) {
        Paint(seg.x, seg.y + r, seg.width, lit ? kFull : kLight, LightColour());
      }
    }
  }
}

void DrawCountdownFigure(int value) {
  ui::SetWindow(17, 2, 63, 20);
  ui::SetColours(LightColour(), display::RaceBackground(), false);
  // Only the field of a two-figure count is cleared: the lane headers above it stay.
  const int field = 2 * display::kFigureColumns;
  for (int row = kFigureRow; row < kFigureRow + kFigureRows; ++row)
    ui::WriteAt(FigureColumn(field), row, std::string(static_cast<size_t>(field), ' '));
  int digits = value >= 10 ? 2 : 1;
  int width = digits * display::kFigureColumns;
  display::DrawBigNumber(value, FigureColumn(width), kFigureRow, display::kFigureFull);
}

}  // namespace race
