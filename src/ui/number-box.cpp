// The number box: a small framed box with one number to type, clamped into its limits.
#include <algorithm>
#include <string>

#include "ui/globals.h"
#include "ui/input.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/texts.h"

namespace ui {

// A decimal integer with leading blanks; anything else reads as 0.
int ClampedInt(std::string_view text, int min, int max) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) i = text.size();
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  long long value = 0;
  bool digits = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') {
      value = 0;
      digits = false;
      break;
    }
    digits = true;
    // Past this the number is above every int limit anyway.
    if (value < 100000000000LL) value = value * 10 + (c - '0');
  }
  if (!digits) value = 0;
  if (negative) value = -value;
  if (value < min) value = min;
  if (value > max) value = max;
  return static_cast<int>(value);
}

bool EndedWithEsc() {
  return !SteuerTaste && TastenWert == 27;
}

int NumberBox(int value, std::string_view title, std::string_view label, int x, int y, int width,
              int min, int max) {
  const ColourPair box = palette.box;
  SetColours(box.fg, box.bg, false);
  const int attr = CurrentBg() * 16 + CurrentFg();
  const int label_len = static_cast<int>(label.size());
  OpenWindow(x, y, width + label_len + 6, 1, title, attr, attr, CurrentBg(), CurrentFg(), true);
  ShowCursor();
  WriteAt(1, 1, label);
  InverseOn();
  const std::string text =
      EditLine(IntToText(value), label_len + 4, 1, width, false, false, true, true);
  // Esc leaves the value as it was: the line editor hands back an empty line, which would
  // read as the minimum and quietly change a setting nobody meant to touch.
  const int result = EndedWithEsc() ? std::clamp(value, min, max) : ClampedInt(text, min, max);
  InverseOff();
  HideCursor();
  CloseWindow();
  SetColours(palette.page.fg, palette.page.bg, false);
  return result;
}

}  // namespace ui
