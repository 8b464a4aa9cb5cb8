// A key tester on the terminal backend, for the tests that drive a real terminal: a framed
// title in code page 437 and colours, and the PC scan code and character of every key.
// Esc leaves.
#include <cstdio>
#include <string>

#include "platform/console.h"

namespace {

constexpr uint8_t kFrameAttr = 0x1F;  // white on blue
constexpr int kLeft = 11, kTop = 5, kRight = 70, kBottom = 19;
constexpr int kKeyRow = 14;

void WriteAt(int x, int y, const std::string& cp437, uint8_t attr) {
  platform::SetTextAttr(attr);
  platform::MoveCursor(x, y);
  platform::PutText(cp437);
}

void WriteCentred(int y, const std::string& cp437, uint8_t attr) {
  int width = kRight - kLeft + 1;
  WriteAt(kLeft + (width - static_cast<int>(cp437.size())) / 2, y, cp437, attr);
}

void DrawDoubleFrame() {
  std::string inner(kRight - kLeft - 1, '\xcd');
  WriteAt(kLeft, kTop, "\xc9" + inner + "\xbb", kFrameAttr);
  for (int y = kTop + 1; y < kBottom; ++y) {
    WriteAt(kLeft, y, "\xba" + std::string(kRight - kLeft - 1, ' ') + "\xba", kFrameAttr);
  }
  WriteAt(kLeft, kBottom, "\xc8" + inner + "\xbc", kFrameAttr);
}

void DrawTitleScreen() {
  platform::ResetScreenModel();
  platform::SetCursorShape(platform::kCursorHidden);
  DrawDoubleFrame();
  WriteCentred(kTop, " KARVELON 4.2 ", 0x1E);
  WriteCentred(kTop + 2, "TOLVA", 0x1F);
  WriteCentred(kTop + 3, "21.11.2003", 0x1F);
  WriteCentred(kTop + 5,
               "Tastenpr\x81"
               "fung",
               0x1B);
  WriteCentred(kKeyRow, "Letzte Taste: -", 0x1F);
  WriteCentred(kBottom - 2, "Esc schlie\xe1t das Programm.", 0x17);
}

void ShowKey(uint16_t word) {
  char text[64];
  std::snprintf(text, sizeof text, "Letzte Taste: Scan %02Xh (%3d)  Zeichen %02Xh", word >> 8,
                word >> 8, word & 0xFF);
  WriteAt(kLeft + 1, kKeyRow, std::string(kRight - kLeft - 1, ' '), 0x1F);
  WriteCentred(kKeyRow, text, 0x1F);
  // The cursor stands after the text, where the tests look for it.
  platform::SetCursorShape(platform::kCursorNormal);
}

void RunTitleScreen() {
  constexpr uint16_t kEsc = 1 * 256 + 27;
  DrawTitleScreen();
  for (;;) {
    if (!platform::KeyWaiting()) {
      platform::Idle(1000);
      continue;
    }
    uint16_t word = platform::ReadKeyWord();
    if (word == kEsc) return;
    ShowKey(word);
  }
}

}  // namespace

int main() {
  platform::StartConsole();
  RunTitleScreen();
  platform::StopConsole();
  return 0;
}
