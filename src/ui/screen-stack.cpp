// A stack of whole-screen images for the small boxes, and the memory check before each.
#include <array>
#include <memory>
#include <new>
#include <vector>

#include "platform/console.h"
#include "ui/screen.h"
#include "ui/toolkit-state.h"

namespace ui {

namespace {

struct ScreenImage {
  std::vector<uint8_t> image;
  int column = 1, row = 1;
};

std::array<ScreenImage, kMaxScreens + 1> stack;  // [1] ... [25]; slot 0 unused
int depth = 0;

}  // namespace

namespace detail {
void ResetScreenStack() {
  for (auto& s : stack) s.image = {};
  depth = 0;
}
}  // namespace detail

// A machine of today never runs this low; a failed trial allocation of the size asked
// still ends the program cleanly instead of failing later in the middle of a screen.
void CheckHeap(long bytes) {
  if (bytes <= 0) return;
  std::unique_ptr<char[]> trial(new (std::nothrow) char[static_cast<size_t>(bytes)]);
  if (!trial) {
    FatalError(" Nicht gen\x81gend Speicherplatz auf dem Heap. Programm wird abgebrochen!");
  }
}

void PushScreen() {
  if (depth >= kMaxScreens) {
    FatalError("Mehr als  25 Bild(er) auf dem Heap. Programm wird abgebrochen!");
  }
  CheckHeap(10000);
  ScreenImage& s = stack[++depth];
  s.column = platform::CursorColumn();
  s.row = platform::CursorRow();
  s.image.assign(platform::kImageBytes, 0);
  platform::ReadScreen(s.image.data());
}

void PopScreen() {
  if (depth <= 0) return;
  ScreenImage& s = stack[depth--];
  platform::WriteScreen(s.image.data());
  s.image = {};
  platform::MoveCursor(s.column, s.row);
}

int ScreenDepth() {
  return depth;
}

}  // namespace ui
