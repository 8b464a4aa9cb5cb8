// How terminal keys become the key words of a PC keyboard (scan code x 256 + character,
// character 0 for keys without one), with the key caps of the German layout.
// Pure tables: the terminal backend feeds them, the tests read them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

constexpr uint16_t KeyWord(int scan, int ch) {
  return static_cast<uint16_t>(scan * 256 + ch);
}

// A typed character (Unicode). 0 when no PC key gives it.
uint16_t KeyWordForChar(char32_t ch);

// An escape sequence a terminal sends for a key (xterm, VT220 and Linux console styles,
// with the xterm modifier parameter). 0 when unknown.
uint16_t KeyWordForSequence(std::string_view seq);

// A key name of the terminal library (keyname(): "KEY_UP", "KEY_F(13)", "kLFT5").
// 0 when unknown.
uint16_t KeyWordForName(std::string_view name);

// The same key pressed with Alt (a terminal sends Esc before it). 0 when a PC keyboard
// has no such key.
uint16_t WithAlt(uint16_t word);

struct KeySequence {
  std::string seq;
  uint16_t word;
};
// Every sequence KeyWordForSequence knows, for teaching the terminal library.
const std::vector<KeySequence>& KnownSequences();

}  // namespace platform
