// The clip window as the program remembers it.
#include "platform/console.h"
#include "ui/globals.h"
#include "ui/screen.h"
#include "ui/toolkit-state.h"

namespace ui {

namespace detail {

// Reads the live clip window, cursor and attribute from the platform, and takes the remembered
// window and colours from the toolkit state.
Look CaptureLook() {
  Look look{};
  look.x1 = window.x1, look.y1 = window.y1, look.x2 = window.x2, look.y2 = window.y2;
  platform::ClipWindow(look.clip_x1, look.clip_y1, look.clip_x2, look.clip_y2);
  look.column = platform::CursorColumn();
  look.row = platform::CursorRow();
  look.attr = platform::TextAttr();
  look.colours = colours;
  return look;
}

// Order matters. SetWindow also sets the clip window, so the captured clip is applied after it and
// wins. The cursor moves once that clip is in place, since positions count from it, and the
// attribute comes last.
void RestoreLook(const Look& look) {
  SetWindow(look.x1, look.y1, look.x2, look.y2);
  platform::SetClipWindow(look.clip_x1, look.clip_y1, look.clip_x2, look.clip_y2);
  platform::MoveCursor(look.column, look.row);
  colours = look.colours;
  platform::SetTextAttr(look.attr);
}

}  // namespace detail
using detail::window;

// Needs 1 <= x1 <= x2 <= kColumns and 1 <= y1 <= y2 <= kRows; (10, 5, 9, 5) fails because x1 > x2.
static bool ValidWindow(int x1, int y1, int x2, int y2) {
  return x1 >= 1 && x2 <= platform::kColumns && y1 >= 1 && y2 <= platform::kRows && x1 <= x2 &&
         y1 <= y2;
}

// An invalid rectangle leaves both the clip window and the remembered window unchanged and reports
// nothing.
void SetWindow(int x1, int y1, int x2, int y2) {
  if (!ValidWindow(x1, y1, x2, y2)) return;
  platform::SetClipWindow(x1, y1, x2, y2);
  window = {x1, y1, x2, y2};
}

void FullScreen() {
  SetWindow(1, 1, platform::kColumns, platform::kRows);
}

int WindowWidth() {
  return window.x2 - window.x1 + 1;
}
int WindowHeight() {
  return window.y2 - window.y1 + 1;
}

WindowState SaveWindowState() {
  return {
      window.x1, window.y1, window.x2, window.y2, platform::CursorColumn(), platform::CursorRow()};
}

// The cursor moves after the window is set, because its position counts from the window. A stored
// window that is invalid leaves the current one in place.
void RestoreWindowState(const WindowState& state) {
  SetWindow(state.x1, state.y1, state.x2, state.y2);
  platform::MoveCursor(state.column, state.row);
}

}  // namespace ui
