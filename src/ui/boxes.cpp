// The two modal boxes, and the end of the program after a fatal toolkit error.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/console.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/toolkit-state.h"

namespace ui {

namespace {

struct BoxSpan {
  int x1, x2;
};

BoxSpan ErrorBoxSpan(std::string_view message) {
  int length = static_cast<int>(message.size());
  int half = (length < 12 ? 17 : length + 5) / 2;
  return {40 - half, 40 + half};
}

// The frame's title puts the text colour back to CurrentFg, so the box colours are
// applied again for the inside.
void DrawBox(int x1, int y1, int x2, int fg, int bg, std::string_view title,
             std::string_view message) {
  detail::ApplyColours(fg, bg);
  DrawFrame(x1, y1, x2, y1 + 2, kFrameSingle, false, title, "");
  detail::ApplyColours(fg, bg);
  DrawHLine(x1 + 1, y1 + 1, x2 - x1 - 1, ' ');
  WriteCentred(x1 + 1, x2 - 1, y1 + 1, message, false, false);
}

struct SavedLook {
  bool cursor_visible;
  detail::Look look;
};

SavedLook SaveLook() {
  SavedLook saved{CursorVisible(), detail::CaptureLook()};
  PushScreen();
  FullScreen();
  return saved;
}

// The attribute comes back as it was, which inside a pop-up window is the window's own.
void RestoreLook(const SavedLook& saved) {
  if (saved.cursor_visible) ShowCursor();
  PopScreen();
  detail::RestoreLook(saved.look);
}

}  // namespace

namespace detail {
// Callers keep to 74 characters; a longer text would push the box off the screen.
void ShowErrorBox(std::string_view message) {
  message = message.substr(0, 74);
  BoxSpan span = ErrorBoxSpan(message);
  DrawBox(span.x1, 23, span.x2, 15, 4, ">> Fehler <<", message);
  HideCursor();
  BeepNow();
  WaitForKey(kMkEsc);
}
}  // namespace detail

void ErrorBox(std::string_view message) {
  SavedLook look = SaveLook();
  detail::ShowErrorBox(message);
  RestoreLook(look);
}

void MessageBox(int x, int y, std::string_view title, std::string_view message) {
  SavedLook look = SaveLook();
  int w = static_cast<int>(std::max(title.size(), message.size())) + 5;
  DrawBox(x, y, x + w + 1, 15, 1, title, message);
  HideCursor();
  Beep(1);
  WaitForKey(kMkEsc);
  RestoreLook(look);
}

// Drawn over the screen without a further image: the stack may be the very thing that is
// full. std::exit takes the program's way out (the interface reset, the race files gone,
// the terminal back) and tells whoever started the program that it failed.
void FatalError(std::string_view message) {
  FullScreen();
  detail::ShowErrorBox(message);
  platform::ResetTextAttr();
  FullScreen();
  platform::ClearWindow();
  std::exit(kFatalExitStatus);
}

}  // namespace ui
