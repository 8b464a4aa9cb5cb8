// Text at positions, lines of one character, and the status line.
#include <cmath>
#include <string>

#include "platform/console.h"
#include "ui/screen.h"

namespace ui {

// Text longer than 79 characters is cut before output.
constexpr size_t kMaxWrite = 79;

void WriteAt(int x, int y, std::string_view text) {
  platform::MoveCursor(x, y);
  platform::PutText(text.substr(0, kMaxWrite));
}

void WriteAtColour(int x, int y, int colour, std::string_view text) {
  // A colour equal to the background, or a display without colour, writes in the current
  // foreground. Otherwise the foreground is set back to CurrentFg afterwards.
  if (colour != CurrentBg() && platform::IsColourDisplay()) {
    platform::SetTextColour(colour);
    WriteAt(x, y, text);
    platform::SetTextColour(CurrentFg());
  } else {
    WriteAt(x, y, text);
  }
}

void WriteCentred(int x1, int x2, int y, std::string_view text, bool inverse, bool blink) {
  // For x1 = 1, x2 = 80 and a 10-character text, offset = 39.5 - 5 = 34.5, which truncates to 34,
  // so x = 35. A text wider than the span gives a negative offset, truncated toward zero.
  double offset = (x2 - x1) / 2.0 - static_cast<double>(text.size()) / 2.0;
  int x = x1 + static_cast<int>(std::trunc(offset));
  if (inverse) InverseOn();
  if (blink) BlinkOn();
  WriteAt(x, y, text);
  // RestoreColours runs only when one of the two modes was switched on.
  if (inverse || blink) RestoreColours();
}

void DrawHLine(int x, int y, int count, char ch) {
  if (count <= 0) return;
  platform::MoveCursor(x, y);
  platform::PutText(std::string(count, ch));
}

void DrawVLine(int x, int y, int count, char ch) {
  // Writes one character per row, moving down; a count of zero or less draws nothing.
  for (int i = 0; i < count; ++i) WriteAt(x, y + i, std::string_view(&ch, 1));
}

void ClearStatusLine() {
  platform::MoveCursor(1, 25);
  platform::ClearToLineEnd();
}

}  // namespace ui
