// The scripted backend the tests link: keys come from a script, the clock is virtual and
// moves only when the program waits, tones are recorded, nothing is shown.
#include <poll.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/test-backend.h"

namespace platform {

namespace {

constexpr int64_t kDayMs = 24LL * 3600 * 1000;

struct ScriptedKey {
  int64_t due_ms;  // monotonic time from which it can be read
  uint16_t word;
};

// All state of the scripted backend; Reset replaces it whole, so no test sees keys, tones or clock
// values left by another.
struct TestConsole {
  std::deque<ScriptedKey> keys;
  int pending_scan = -1;  // second half of an extended key for ReadKeyChar
  // Time of day in milliseconds since midnight, starting at ten o'clock; it moves with
  // monotonic_ms in Advance, but SetClock moves only this one.
  int64_t clock_ms = 10LL * 3600 * 1000;
  int64_t monotonic_ms = 1000000;
  Date date{2026, 6, 1};
  std::vector<test::Tone> tones;
  int bells = 0;
  std::vector<int> fds;
  std::vector<WakeHook> hooks;
};

TestConsole console;

bool IsLeapYear(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Expects month 1 to 12, since it indexes kDays; in a leap year February 28 becomes 29, otherwise
// March 1.
void NextDay(Date& d) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int last = kDays[d.month - 1] + (d.month == 2 && IsLeapYear(d.year) ? 1 : 0);
  if (++d.day <= last) return;
  d.day = 1;
  if (++d.month <= 12) return;
  d.month = 1;
  ++d.year;
}

// Both clocks move together; the loop lets one long advance cross several midnights, each one
// moving the date a day.
void Advance(int64_t ms) {
  if (ms <= 0) return;
  console.monotonic_ms += ms;
  console.clock_ms += ms;
  while (console.clock_ms >= kDayMs) {
    console.clock_ms -= kDayMs;
    NextDay(console.date);
  }
}

// Lets real descriptors (a pseudo-terminal peer in a test) answer in about the time that
// passes on the virtual clock.
void PollWatched(int64_t ms) {
  if (console.fds.empty()) return;
  std::vector<pollfd> p;
  for (int fd : console.fds) p.push_back(pollfd{fd, POLLIN, 0});
  // The real wait is capped at 50 ms, so a long virtual wait never holds a test up for long.
  poll(p.data(), p.size(), static_cast<int>(std::clamp<int64_t>(ms, 0, 50)));
}

// The German scan code of a typed character, as a PC keyboard sends it.
uint8_t ScanOf(uint8_t ch) {
  static const char* kRows[] = {"qwertzuiop", "asdfghjkl", "yxcvbnm"};
  static const int kFirst[] = {16, 30, 44};
  uint8_t lower = (ch >= 'A' && ch <= 'Z') ? static_cast<uint8_t>(ch + 32) : ch;
  for (int r = 0; r < 3; ++r) {
    const char* p = std::strchr(kRows[r], lower);
    // The check on zero is needed because strchr finds the string's terminator when asked for 0.
    if (lower != 0 && p) return static_cast<uint8_t>(kFirst[r] + (p - kRows[r]));
  }
  if (ch >= '1' && ch <= '9') return static_cast<uint8_t>(ch - '1' + 2);
  switch (ch) {
    case '0':
    case '=':
      return 11;
    case ' ':
      return 57;
    case 13:
      return 28;
    case 8:
      return 14;
    case 9:
      return 15;
    case 27:
      return 1;
    case ',':
    case ';':
      return 51;
    case '.':
    case ':':
      return 52;
    case '-':
    case '_':
      return 53;
    case 0x84:
    case 0x8E:
      return 40;  // ä Ä
    case 0x94:
    case 0x99:
      return 39;  // ö Ö
    case 0x81:
    case 0x9A:
      return 26;  // ü Ü
    case 0xE1:
    case '?':
      return 12;  // ß ?
  }
  return 0;
}

}  // namespace

void StartConsole() {}
void StopConsole() {}
void PresentScreen() {}

bool KeyWaiting() {
  // A scripted key counts only once the monotonic clock has reached its due time.
  return !console.keys.empty() && console.keys.front().due_ms <= console.monotonic_ms;
}

uint16_t ReadKeyWord() {
  while (!KeyWaiting()) {
    // An empty script throws rather than waiting forever, so a test that asks for more keys than
    // it pushed ends at once.
    if (console.keys.empty()) throw test::KeysExhausted();
    Idle(static_cast<int>(
        std::min<int64_t>(console.keys.front().due_ms - console.monotonic_ms, 1000)));
  }
  uint16_t word = console.keys.front().word;
  console.keys.pop_front();
  return word;
}

uint8_t ReadKeyChar() {
  if (console.pending_scan >= 0) {
    auto scan = static_cast<uint8_t>(console.pending_scan);
    console.pending_scan = -1;
    return scan;
  }
  uint16_t word = ReadKeyWord();
  uint8_t ch = word & 0xFF;
  // An extended key (low byte 0) is handed out as 0 now and its scan code on the next call.
  if (ch == 0) console.pending_scan = word >> 8;
  return ch;
}

ClockTime TimeOfDay() {
  int64_t ms = console.clock_ms;
  // For example 3,723,450 ms gives 1 hour, 2 minutes, 3 seconds and 45 hundredths.
  return ClockTime{static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60),
                   static_cast<int>(ms / 1000 % 60), static_cast<int>(ms / 10 % 100)};
}

Date Today() {
  return console.date;
}
int64_t MonotonicMs() {
  return console.monotonic_ms;
}

void ToneOn(int hz) {
  // An open tone is closed first; a length of -1 marks the tone as still sounding.
  ToneOff();
  console.tones.push_back(test::Tone{console.clock_ms, hz, -1});
}

void ToneOff() {
  if (!console.tones.empty() && console.tones.back().length_ms < 0) {
    console.tones.back().length_ms = console.clock_ms - console.tones.back().start_ms;
  }
}

void RingBell() {
  ++console.bells;
}

void WaitMs(int ms) {
  // Unlike Idle, the whole wait passes in one step, whatever keys or wake hooks fall due during
  // it.
  PollWatched(ms);
  Advance(ms);
}

// Bytes on a real descriptor come in real time, not known ahead: while one is watched the
// virtual clock moves in short steps, so that they arrive about when they would.
constexpr int64_t kRealFdStepMs = 10;

void Idle(int max_ms) {
  // The step is the smallest of max_ms, the time to the next key, the earliest hook and, with
  // descriptors watched, 10 ms; it is never below 1, so every call moves the clock and a polling
  // loop always progresses.
  int64_t step = std::max(max_ms, 1);
  if (!console.keys.empty()) {
    step = std::min(step, console.keys.front().due_ms - console.monotonic_ms);
  }
  for (WakeHook hook : console.hooks) {
    int due = hook();
    if (due >= 0) step = std::min<int64_t>(step, due);
  }
  if (!console.fds.empty()) step = std::min(step, kRealFdStepMs);
  step = std::max<int64_t>(step, 1);
  PollWatched(step);
  Advance(step);
}

void WatchFd(int fd) {
  if (std::find(console.fds.begin(), console.fds.end(), fd) == console.fds.end()) {
    console.fds.push_back(fd);
  }
}

void UnwatchFd(int fd) {
  std::erase(console.fds, fd);
}

void AddWakeHook(WakeHook hook) {
  if (std::find(console.hooks.begin(), console.hooks.end(), hook) == console.hooks.end()) {
    console.hooks.push_back(hook);
  }
}

void RemoveWakeHook(WakeHook hook) {
  std::erase(console.hooks, hook);
}

namespace test {

void Reset() {
  console = TestConsole{};
  ResetScreenModel();
  SetDisplayKind(true, false);
}

void PushKey(uint16_t word) {
  PushKeyAt(-1, word);
}

void PushKeyAt(int64_t clock_ms, uint16_t word) {
  // clock_ms is a time of day, turned into a monotonic due time: at clock 10:00:00, a key for
  // 10:00:02 falls due 2000 ms from now; a negative time means now.
  int64_t due =
      clock_ms < 0 ? console.monotonic_ms : console.monotonic_ms + (clock_ms - console.clock_ms);
  // Due times never decrease, so the queue stays in reading order; a key timed earlier than the
  // one before it waits for that one.
  if (!console.keys.empty()) due = std::max(due, console.keys.back().due_ms);
  console.keys.push_back(ScriptedKey{due, word});
}

void PushText(std::string_view cp437) {
  for (char c : cp437) {
    auto ch = static_cast<uint8_t>(c);
    PushKey(static_cast<uint16_t>(ScanOf(ch) << 8 | ch));
  }
}

size_t KeysPending() {
  return console.keys.size();
}

void SetClock(int64_t ms) {
  // Wraps into one day, negatives included: -1000 becomes 86,399,000.
  console.clock_ms = ((ms % kDayMs) + kDayMs) % kDayMs;
}
int64_t ClockMs() {
  return console.clock_ms;
}
void AdvanceClock(int64_t ms) {
  Advance(ms);
}
void SetDate(Date date) {
  console.date = date;
}
const std::vector<Tone>& Tones() {
  return console.tones;
}
int BellCount() {
  return console.bells;
}

std::string ScreenText() {
  std::string text;
  for (int row = 1; row <= kRows; ++row) {
    std::string line = ScreenRowUtf8(row);
    // A row of only spaces becomes empty, since npos + 1 is 0.
    line.erase(line.find_last_not_of(' ') + 1);
    text += line;
    text += '\n';
  }
  return text;
}

}  // namespace test

}  // namespace platform
