/*
 * Starts the program. It parses the options and then either prints the usage or version text and
 * returns, or binds the data directory and printer ports, starts the console and keeps a framed
 * title screen up until Esc. While no key is waiting, the title loop idles. Each key other than
 * Esc has its scan code and character code shown on a row inside the frame. The return value is 0
 * for help, version and a normal end, and 2 for bad options.
 */
#include "core/program.h"

#include <cstdio>
#include <string>

#include "core/options.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/printer.h"

namespace core {

// Until the race program takes over, the start shows who we are and tests the keys.
static constexpr uint8_t kFrameAttr = 0x1F;  // white on blue
// The frame corners are in console columns and rows. The inner width between the side borders is
// kRight - kLeft - 1 = 58 characters.
static constexpr int kLeft = 11, kTop = 5, kRight = 70, kBottom = 19;
static constexpr int kKeyRow = 14;

static void WriteAt(int x, int y, const std::string& cp437, uint8_t attr) {
  platform::SetTextAttr(attr);
  platform::MoveCursor(x, y);
  platform::PutText(cp437);
}

// Centres within the frame's 60-column width. For example, a 14-character text starts at column 11
// + (60 - 14) / 2 = 34.
static void WriteCentred(int y, const std::string& cp437, uint8_t attr) {
  int width = kRight - kLeft + 1;
  WriteAt(kLeft + (width - static_cast<int>(cp437.size())) / 2, y, cp437, attr);
}

static void DrawDoubleFrame() {
  std::string inner(kRight - kLeft - 1, '\xcd');
  WriteAt(kLeft, kTop, "\xc9" + inner + "\xbb", kFrameAttr);
  for (int y = kTop + 1; y < kBottom; ++y) {
    WriteAt(kLeft, y, "\xba" + std::string(kRight - kLeft - 1, ' ') + "\xba", kFrameAttr);
  }
  WriteAt(kLeft, kBottom, "\xc8" + inner + "\xbc", kFrameAttr);
}

static void DrawTitleScreen() {
  platform::ResetScreenModel();
  platform::SetCursorShape(platform::kCursorHidden);
  DrawDoubleFrame();
  WriteCentred(kTop, " KARVELON 4.2 ", 0x1E);
  WriteCentred(kTop + 2, "TOLVA", 0x1F);
  WriteCentred(kTop + 3, "21.11.2003", 0x1F);
  WriteCentred(kTop + 5, "Das Rennprogramm ist noch im Aufbau.", 0x1B);
  WriteCentred(kTop + 6,
               "Bis dahin pr\x81"
               "ft diese Seite die Tastatur.",
               0x1B);
  WriteCentred(kKeyRow, "Letzte Taste: -", 0x1F);
  WriteCentred(kBottom - 2, "Esc schlie\xe1t das Programm.", 0x17);
}

static void ShowKey(uint16_t word) {
  char text[64];
  // The scan code appears twice, in hex and in decimal; the character code appears in hex.
  std::snprintf(text, sizeof text, "Letzte Taste: Scan %02Xh (%3d)  Zeichen %02Xh", word >> 8,
                word >> 8, word & 0xFF);
  // Blanks the row inside the frame before writing, so a shorter text leaves nothing of the
  // previous one behind.
  WriteAt(kLeft + 1, kKeyRow, std::string(kRight - kLeft - 1, ' '), 0x1F);
  WriteCentred(kKeyRow, text, 0x1F);
}

static void RunTitleScreen() {
  // The key word holds the scan code in the high byte and the character in the low byte, so this
  // is scan 1 with character 27.
  constexpr uint16_t kEsc = 1 * 256 + 27;
  DrawTitleScreen();
  for (;;) {
    if (!platform::KeyWaiting()) {
      // With no key waiting the loop idles instead of spinning.
      platform::Idle(1000);
      continue;
    }
    uint16_t word = platform::ReadKeyWord();
    if (word == kEsc) return;
    ShowKey(word);
  }
}

int RunProgram(int argc, char** argv) {
  std::string error;
  switch (ParseOptions(argc, argv, error)) {
    case ParseResult::kHelp:
      std::fputs(kUsage, stdout);
      return 0;
    case ParseResult::kVersion:
      std::puts(kVersionText);
      return 0;
    case ParseResult::kError:
      std::fprintf(stderr, "karvelon: %s\n%s", error.c_str(), kUsage);
      return 2;
    case ParseResult::kRun:
      break;
  }
  platform::SetDataDir(options.dir);
  // options.lpt is indexed from 1, so each port from 1 to kPrinterPorts gets its own binding.
  for (int port = 1; port <= kPrinterPorts; ++port) platform::BindPrinter(port, options.lpt[port]);
  platform::StartConsole();
  RunTitleScreen();
  platform::StopConsole();
  return 0;
}

}  // namespace core
