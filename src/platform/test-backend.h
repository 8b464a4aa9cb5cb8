// Controls of the scripted backend that the tests link: keys from a script, a virtual
// clock that only moves when the program waits, and a record of every tone.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace platform::test {

// Thrown when the program waits for a key and the script holds none, now or later:
// a scenario that forgot a key ends instead of hanging.
struct KeysExhausted : std::runtime_error {
  KeysExhausted() : std::runtime_error("program waits for a key, the script has none") {}
};

// Clears the screen model, the keys, the tones and the watched sources; the clock goes to
// 10:00:00.00 on 01.06.2026.
void Reset();

// Keys: a word is scan code x 256 + character, as ReadKeyWord returns it.
void PushKey(uint16_t word);
void PushKeyAt(int64_t clock_ms, uint16_t word);  // becomes readable when the clock reaches it
void PushText(std::string_view cp437);            // ordinary characters with their scan codes
size_t KeysPending();

// Common key words.
constexpr uint16_t kEnter = 28 * 256 + 13;
constexpr uint16_t kEsc = 1 * 256 + 27;
constexpr uint16_t kBackspace = 14 * 256 + 8;
constexpr uint16_t kTab = 15 * 256 + 9;
constexpr uint16_t kUp = 72 * 256, kDown = 80 * 256, kLeft = 75 * 256, kRight = 77 * 256;
constexpr uint16_t kHome = 71 * 256, kEnd = 79 * 256, kPgUp = 73 * 256, kPgDn = 81 * 256;
constexpr uint16_t kIns = 82 * 256, kDel = 83 * 256;
constexpr uint16_t F(int n) {
  return static_cast<uint16_t>((58 + n) * 256);
}  // F1-F10

// Virtual clock, in milliseconds since midnight; it wraps at midnight and moves the date on.
void SetClock(int64_t ms_since_midnight);
int64_t ClockMs();
void AdvanceClock(int64_t ms);
void SetDate(Date date);

// Every tone the program sounded, with the clock at its start and its length.
struct Tone {
  int64_t start_ms;
  int hz;
  int64_t length_ms;  // -1 while still sounding
};
const std::vector<Tone>& Tones();
int BellCount();  // character 7 written to the screen

// The whole screen as 25 lines of UTF-8 text.
std::string ScreenText();

}  // namespace platform::test
