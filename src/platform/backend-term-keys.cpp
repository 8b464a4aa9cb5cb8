// Keys from the terminal as PC key words: ncurses decodes the escape sequences (its own
// from terminfo and the xterm ones we teach it), the key map names the PC key.
#define _XOPEN_SOURCE_EXTENDED 1
#include <curses.h>

#include <time.h>

#include <cstdint>
#include <deque>
#include <unordered_map>

#include "platform/backend-term.h"
#include "platform/console.h"
#include "platform/keymap.h"

namespace platform {

static std::deque<uint16_t> queue;
static int pending_scan = -1;  // the second half of an extended key read by ReadKeyChar
// Key codes whose sequence the key map knows; others are looked up by their ncurses name.
static std::unordered_map<int, uint16_t> code_words;
static constexpr int kFirstOwnCode = 0x2000;  // far above KEY_MAX and ncurses' extended keys

void term::SetUpKeys() {
  int next = kFirstOwnCode;
  for (const KeySequence& k : KnownSequences()) {
    int code = key_defined(k.seq.c_str());
    if (code > 0) {
      code_words[code] = k.word;
    } else if (code == 0 && define_key(k.seq.c_str(), next) == OK) {
      code_words[next++] = k.word;
    }
  }
}

static uint16_t WordOfCode(int code) {
  auto it = code_words.find(code);
  if (it != code_words.end()) return it->second;
  const char* name = keyname(code);
  return name ? KeyWordForName(name) : 0;
}

// One key from ncurses: a key word, 0 for nothing usable, -1 when nothing is there.
// Esc comes as kEscape, since what follows decides whether it was Alt.
static constexpr int kNothing = -1, kEscape = -2;

static int NextKey() {
  wint_t wc = 0;
  int result = get_wch(&wc);
  if (result == ERR) return kNothing;
  if (result == KEY_CODE_YES) {
    if (wc == KEY_RESIZE) {
      term::ForceRedraw();
      return 0;
    }
    return WordOfCode(static_cast<int>(wc));
  }
  if (wc == 27) return kEscape;
  return KeyWordForChar(static_cast<char32_t>(wc));
}

static void Push(int word) {
  if (word > 0) queue.push_back(static_cast<uint16_t>(word));
}

// A terminal sends Alt+key as Esc and the key at once; ncurses has already waited the
// Esc delay, so anything that follows at once belongs to the Esc.
static void AfterEscape() {
  constexpr uint16_t kEsc = KeyWord(1, 27);
  for (;;) {
    int next = NextKey();
    if (next == kNothing) return Push(kEsc);
    if (next == kEscape) {
      Push(kEsc);
      continue;
    }
    uint16_t alt = next > 0 ? WithAlt(static_cast<uint16_t>(next)) : 0;
    if (alt != 0) return Push(alt);
    Push(kEsc);
    return Push(next);
  }
}

static bool input_ready = true;
static int64_t last_pump_ms = 0;
static constexpr int kKeyCheckMs = 5;  // keys reach a busy loop within this

static int64_t NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);  // served without entering the kernel
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

void term::NoteInputReady() {
  input_ready = true;
}

void term::NoteInputChecked() {
  if (!input_ready) last_pump_ms = NowMs();
}

void term::PumpKeysIfDue() {
  if (input_ready || NowMs() - last_pump_ms >= kKeyCheckMs) PumpKeys();
}

void term::PumpKeys() {
  if (!Active()) return;
  input_ready = false;
  last_pump_ms = NowMs();
  for (;;) {
    int key = NextKey();
    if (key == kNothing) return;
    if (key == kEscape) {
      AfterEscape();
    } else {
      Push(key);
    }
  }
}

bool term::KeysQueued() {
  return pending_scan >= 0 || !queue.empty();
}

bool KeyWaiting() {
  PresentScreen();
  if (!term::KeysQueued()) term::PumpKeysIfDue();
  return term::KeysQueued();
}

uint16_t ReadKeyWord() {
  if (pending_scan >= 0) {
    uint16_t word = KeyWord(pending_scan, 0);
    pending_scan = -1;
    return word;
  }
  for (;;) {
    PresentScreen();
    term::PumpKeys();
    if (!queue.empty()) break;
    term::WaitForInput(-1, false);
  }
  uint16_t word = queue.front();
  queue.pop_front();
  return word;
}

uint8_t ReadKeyChar() {
  if (pending_scan >= 0) {
    auto scan = static_cast<uint8_t>(pending_scan);
    pending_scan = -1;
    return scan;
  }
  uint16_t word = ReadKeyWord();
  if ((word & 0xFF) == 0) pending_scan = word >> 8;
  return static_cast<uint8_t>(word & 0xFF);
}

}  // namespace platform
