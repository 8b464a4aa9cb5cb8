// Frames of four styles with a centred title and footer.
#include "platform/console.h"
#include "ui/screen.h"

namespace ui {

namespace {

// Top left, top, top right, left, right, bottom left, bottom, bottom right.
struct FrameChars {
  char tl, top, tr, left, right, bl, bottom, br;
};

constexpr FrameChars kSingle{'\xDA', '\xC4', '\xBF', '\xB3', '\xB3', '\xC0', '\xC4', '\xD9'};
constexpr FrameChars kDouble{'\xC9', '\xCD', '\xBB', '\xBA', '\xBA', '\xC8', '\xCD', '\xBC'};
constexpr FrameChars kHalf{'\xDC', '\xDC', '\xDC', '\xDD', '\xDE', '\xDF', '\xDF', '\xDF'};
constexpr FrameChars kSquares{'\xFE', '\xFE', '\xFE', '\xFE', '\xFE', '\xFE', '\xFE', '\xFE'};

// Any style other than the three named ones draws single.
const FrameChars& CharsOf(int style) {
  switch (style) {
    case kFrameDouble:
      return kDouble;
    case kFrameHalfBlocks:
      return kHalf;
    case kFrameSquares:
      return kSquares;
    default:
      return kSingle;
  }
}

void WriteLabel(int x1, int x2, int y, int colour, std::string_view text) {
  int length = static_cast<int>(text.size());
  // A label is drawn only when it leaves at least one column to spare between the corners;
  // otherwise it is left out whole.
  if (text.empty() || length > x2 - x1 - 2) return;  // too long: left out whole
  // Labels are centred on the frame's middle: x1=1, x2=80 and a 10-character title start at column
  // 35.
  WriteAtColour(x1 + (x2 - x1) / 2 - length / 2, y, colour, text);
}

}  // namespace

void DrawFrame(int x1, int y1, int x2, int y2, int style, bool clear, std::string_view title,
               std::string_view footer) {
  const FrameChars& c = CharsOf(style);
  // Clearing comes first, so the frame and labels are drawn over an empty window.
  if (clear) platform::ClearWindow();
  WriteAt(x1, y1, std::string_view(&c.tl, 1));
  WriteAt(x1, y2, std::string_view(&c.bl, 1));
  WriteAt(x2, y1, std::string_view(&c.tr, 1));
  WriteAt(x2, y2, std::string_view(&c.br, 1));
  // The edges fill the x2-x1-1 columns and y2-y1-1 rows between the corners.
  DrawHLine(x1 + 1, y1, x2 - x1 - 1, c.top);
  DrawHLine(x1 + 1, y2, x2 - x1 - 1, c.bottom);
  DrawVLine(x1, y1 + 1, y2 - y1 - 1, c.left);
  DrawVLine(x2, y1 + 1, y2 - y1 - 1, c.right);
  // The title goes over the top edge and the footer over the bottom edge, each in its own colour.
  WriteLabel(x1, x2, y1, TitleColour, title);
  WriteLabel(x1, x2, y2, FooterColour, footer);
}

}  // namespace ui
