// Seven-segment figures of block characters: full blocks for the countdowns, half blocks
// for the large panels.
#include <cmath>
#include <cstdio>

#include "display/race-screen.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/screen.h"

namespace display {

namespace {

// Segments: top, upper right, lower right, bottom, lower left, upper left, middle.
enum : unsigned {
  kTop = 1,
  kUpRight = 2,
  kLowRight = 4,
  kBottom = 8,
  kLowLeft = 16,
  kUpLeft = 32,
  kMiddle = 64
};

constexpr unsigned kDigitSegments[10] = {
    kTop | kUpRight | kLowRight | kBottom | kLowLeft | kUpLeft,            // 0
    kUpRight | kLowRight,                                                  // 1
    kTop | kUpRight | kMiddle | kLowLeft | kBottom,                        // 2
    kTop | kUpRight | kMiddle | kLowRight | kBottom,                       // 3
    kUpLeft | kMiddle | kUpRight | kLowRight,                              // 4
    kTop | kUpLeft | kMiddle | kLowRight | kBottom,                        // 5
    kTop | kUpLeft | kMiddle | kLowLeft | kLowRight | kBottom,             // 6
    kTop | kUpRight | kLowRight,                                           // 7
    kTop | kUpRight | kLowRight | kBottom | kLowLeft | kUpLeft | kMiddle,  // 8
    kTop | kUpRight | kLowRight | kBottom | kUpLeft | kMiddle,             // 9
};

// The figure as a grid of five pixel rows (top, upper sides, middle, lower sides, bottom)
// and `width` pixel columns, the sides `side` columns thick.
bool Pixel(unsigned segments, int width, int side, int x, int y) {
  bool left = x < side, right = x >= width - side;
  switch (y) {
    case 0:
      return (segments & kTop) || (left && (segments & kUpLeft)) ||
             (right && (segments & kUpRight));
    case 1:
      return (left && (segments & kUpLeft)) || (right && (segments & kUpRight));
    case 2:
      return (segments & kMiddle) || (left && (segments & (kUpLeft | kLowLeft))) ||
             (right && (segments & (kUpRight | kLowRight)));
    case 3:
      return (left && (segments & kLowLeft)) || (right && (segments & kLowRight));
    case 4:
      return (segments & kBottom) || (left && (segments & kLowLeft)) ||
             (right && (segments & kLowRight));
  }
  return false;
}

int StyleColumns(int style) {
  return style == kFigureSmall ? kSmallColumns : kFigureColumns;
}

}  // namespace

// Full style: one row per pixel row (5 rows). Half styles: two pixel rows per screen row
// (3 rows, the last holding only the bottom).
void DrawBigFigure(int digit, int column, int row, int style) {
  if (digit < 0 || digit > 9) return;
  const unsigned seg = kDigitSegments[digit];
  const int width = StyleColumns(style) - 2 + (style == kFigureSmall ? 1 : 0);
  const int side = style == kFigureSmall ? 1 : 2;
  const bool full = style == kFigureFull;
  const int rows = full ? 5 : 3;
  for (int r = 0; r < rows; ++r) {
    std::string line;
    for (int x = 0; x < width; ++x) {
      if (full) {
        line += Pixel(seg, width, side, x, r) ? '\xDB' : ' ';
        continue;
      }
      bool upper = Pixel(seg, width, side, x, 2 * r);
      bool lower = 2 * r + 1 < 5 && Pixel(seg, width, side, x, 2 * r + 1);
      line += upper && lower ? '\xDB' : upper ? '\xDF' : lower ? '\xDC' : ' ';
    }
    WriteClipped(column, row + r, line);
  }
}

int DrawBigNumber(int value, int column, int row, int style) {
  if (value < 0) value = 0;
  for (char c : std::to_string(value)) {
    DrawBigFigure(c - '0', column, row, style);
    column += StyleColumns(style);
  }
  return column;
}

std::string BigLapTimeText(double seconds, int decimals) {
  char text[32];
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  std::snprintf(text, sizeof text, "%.*f", decimals, seconds);
  std::string s = text;
  size_t point = s.find('.');
  if (point == std::string::npos) point = s.size();
  if (point > 2) return decimals == 2 ? "99.99" : "99.999";
  if (point == 1) s.insert(0, 1, '0');
  return s;
}

// The point is a small square on the figures' base line, two columns wide with its gap.
int DrawBigLapTime(double seconds, int column, int row, int style) {
  const int decimals = settings::settings.LapTimeDecimals;
  const int baseRow = row + (style == kFigureFull ? 4 : 2);
  for (char c : BigLapTimeText(seconds, decimals)) {
    if (c == '.') {
      WriteClipped(column, baseRow, "\xFE ");
      column += 2;
      continue;
    }
    DrawBigFigure(c - '0', column, row, style);
    column += StyleColumns(style);
  }
  return column;
}

}  // namespace display
