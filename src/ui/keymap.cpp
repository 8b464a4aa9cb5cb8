// Folding keys into one byte: ordinary characters stay, Esc and the extended keys get the
// codes the forms and menus compare against.
#include <array>

#include "platform/console.h"
#include "ui/input.h"

namespace ui {

// A run of scan codes whose codes fall by one from key to key.
struct ScanRun {
  uint8_t first_scan, last_scan, first_code;
};

static constexpr ScanRun kRuns[] = {
    {59, 68, 250},    // F1 ... F10
    {84, 93, 240},    // Shift+F1 ... Shift+F10
    {94, 98, 230},    // Ctrl+F1 ... Ctrl+F5
    {99, 103, 224},   // Ctrl+F6 ... Ctrl+F10 (225 stays the sharp s)
    {104, 113, 219},  // Alt+F1 ... Alt+F10
    {16, 25, 209},    // Alt+Q W E R T Z U I O P
    {30, 38, 199},    // Alt+A S D F G H J K L
    {44, 50, 190},    // Alt+Y X C V B N M
    {120, 129, 183},  // Alt+1 ... Alt+9, Alt+0
    {71, 71, 173},    // Home
    {73, 73, 172},    // PgUp
    {79, 79, 171},    // End
    {81, 81, 170},    // PgDn
    {115, 118, 169},  // Ctrl+Left, Ctrl+Right, Ctrl+End, Ctrl+PgDn
    {114, 114, 165},  // Ctrl+PrtSc
    {82, 82, 163},    // Ins
    {83, 83, 162},    // Del
    {72, 72, 161},    // Up
    {80, 80, 160},    // Down
    {77, 77, 159},    // Right
    {75, 75, 158},    // Left
    {119, 119, 157},  // Ctrl+Home
};

static constexpr std::array<uint8_t, 256> BuildScanTable() {
  std::array<uint8_t, 256> table{};
  for (const ScanRun& run : kRuns) {
    for (int scan = run.first_scan; scan <= run.last_scan; ++scan) {
      table[scan] = static_cast<uint8_t>(run.first_code - (scan - run.first_scan));
    }
  }
  return table;
}

static constexpr std::array<uint8_t, 256> kScanToCode = BuildScanTable();

static uint8_t MapExtended(uint8_t scan) {
  return kScanToCode[scan];
}

uint8_t MapKeyWord(uint16_t word) {
  const uint8_t ch = word & 0xFF;
  if (ch == 27) return kMkEsc;
  if (ch != 0) return ch;
  return MapExtended(static_cast<uint8_t>(word >> 8));
}

uint8_t ReadMappedKey() {
  const uint8_t ch = platform::ReadKeyChar();
  if (ch == 27) return kMkEsc;
  if (ch != 0) return ch;
  return MapExtended(platform::ReadKeyChar());
}

// Letter keys by scan code on the German layout: Z and Y trade places with the US caps.
static constexpr char kLetterOfScan[] =
    // 0-15
    "                "
    // 16-31: Q W E R T Z U I O P, then [ ] Enter Ctrl, A S
    "QWERTZUIOP    AS"
    // 32-47: D F G H J K L, then ; ' ` Shift \, Y X C V
    "DFGHJKL     YXCV"
    // 48-50: B N M
    "BNM";

char LetterOfKey(uint16_t word) {
  const int scan = word >> 8;
  const int ch = word & 0xFF;
  if (scan >= static_cast<int>(sizeof kLetterOfScan) - 1) return ' ';
  const char letter = kLetterOfScan[scan];
  if (letter == ' ') return ' ';
  if (ch == letter || ch == letter - 'A' + 'a') return letter;
  return ' ';
}

}  // namespace ui
