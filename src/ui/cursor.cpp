// The text cursor and the speaker's beeps.
#include "platform/console.h"
#include "ui/screen.h"
#include "ui/toolkit-state.h"

namespace ui {

static bool cursor_visible = true;
static int start_shape = platform::kCursorNormal;

namespace detail {
// A terminal that starts with a hidden cursor still needs a shape to show later.
void ResetCursor() {
  int shape = platform::GetCursorShape();
  start_shape = shape == platform::kCursorHidden ? platform::kCursorNormal : shape;
  ShowCursor();
}
}  // namespace detail

void HideCursor() {
  platform::SetCursorShape(platform::kCursorHidden);
  cursor_visible = false;
}

void ShowCursor() {
  platform::SetCursorShape(start_shape);
  cursor_visible = true;
}

bool CursorVisible() {
  return cursor_visible;
}

void BeepNow() {
  platform::ToneOn(BeepFrequency);
  platform::WaitMs(BeepDuration);
  platform::ToneOff();
}

void Beep(int count) {
  if (!BeepEnabled) return;
  for (int i = 0; i < count; ++i) BeepNow();
}

}  // namespace ui
