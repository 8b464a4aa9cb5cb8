// Twenty-five numbered window definitions, drawn once and selected by number.
#include <array>
#include <string>

#include "platform/console.h"
#include "ui/screen.h"
#include "ui/toolkit-state.h"

namespace ui {

namespace {

// The defaults span the whole screen. column and row are the cursor position that SelectWindow
// restores, and DefineWindow resets them to 1, 1.
struct NamedWindow {
  int x1 = 1, y1 = 1, x2 = 80, y2 = 25;
  int style = 0;
  int fg = 15, bg = 0;
  int column = 1, row = 1;
  std::string title, footer;
  bool defined = false;
};

// Indexed 1 to kNamedWindows by ValidNumber.
std::array<NamedWindow, kNamedWindows + 1> named;  // [1] ... [25]; slot 0 unused

bool ValidNumber(int n) {
  return n >= 1 && n <= kNamedWindows;
}

bool OnScreen(int x1, int y1, int x2, int y2) {
  return x1 >= 1 && x2 <= platform::kColumns && y1 >= 1 && y2 <= platform::kRows && x1 <= x2 &&
         y1 <= y2;
}

// A label too long is dropped entirely rather than cut short. For example, with x1 = 10 and x2 =
// 30, at most 17 characters fit.
std::string FittedLabel(std::string_view text, int x1, int x2) {
  if (static_cast<int>(text.size()) > x2 - x1 - 3 || text.size() > 79) return {};
  return std::string(text);
}

void DrawDecoration(const NamedWindow& w) {
  // Style 0 has no frame: the title and footer are centred on the top and bottom rows, between the
  // corners. DefineWindow maps unknown styles to 0, so the default case is reached only by style
  // 2.
  switch (w.style) {
    case 0:
      WriteCentred(w.x1 + 1, w.x2 - 1, w.y1, w.title, false, false);
      WriteCentred(w.x1 + 1, w.x2 - 1, w.y2, w.footer, false, false);
      break;
    case 1:
      DrawFrame(w.x1, w.y1, w.x2, w.y2, kFrameSingle, false, w.title, w.footer);
      break;
    default:
      DrawFrame(w.x1, w.y1, w.x2, w.y2, kFrameDouble, false, w.title, w.footer);
      break;
  }
}

}  // namespace

// Corners off the screen would clear whatever window happens to be active; such a
// definition is refused as a whole.
void DefineWindow(int n, int x1, int y1, int x2, int y2, int style, int fg, int bg,
                  std::string_view title, std::string_view footer) {
  if (!ValidNumber(n) || !OnScreen(x1, y1, x2, y2)) return;
  NamedWindow& w = named[n];
  // The whole rectangle, border included, is cleared in the new colours. The decoration is drawn
  // on the full screen, and only then is the window narrowed to the interior.
  detail::CheckColours(fg, bg);
  detail::ApplyColours(fg, bg);
  SetWindow(x1, y1, x2, y2);
  platform::ClearWindow();
  FullScreen();
  w.x1 = x1, w.y1 = y1, w.x2 = x2, w.y2 = y2;
  w.style = (style >= 0 && style <= 2) ? style : 0;
  w.fg = fg, w.bg = bg;
  w.column = 1, w.row = 1;
  w.title = FittedLabel(title, x1, x2);
  w.footer = FittedLabel(footer, x1, x2);
  w.defined = true;
  DrawDecoration(w);
  SetWindow(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
}

void SelectWindow(int n, bool clear) {
  // An undefined number is ignored and the active window stays as it is.
  if (!ValidNumber(n) || !named[n].defined) return;
  const NamedWindow& w = named[n];
  SetWindow(w.x1 + 1, w.y1 + 1, w.x2 - 1, w.y2 - 1);
  detail::ApplyColours(w.fg, w.bg);
  if (clear) platform::ClearWindow();
  platform::MoveCursor(w.column, w.row);
}

void ResetWindows() {
  FullScreen();
  // Only the defined flags are reset; what is on the screen is kept.
  for (auto& w : named) w.defined = false;
}

}  // namespace ui
