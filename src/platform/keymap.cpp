/*
 * Turns what a terminal delivers into PC key words (scan code × 256 + character). Typed Unicode
 * characters go through the German-layout tables. Escape sequences are matched against a list
 * built once from the final-letter and tilde tables. Terminal-library key names go through fixed
 * names, names with a modifier suffix and numbered function keys. Each extended key is a PcKey
 * holding its four scan codes, and Variant picks one by the xterm modifier parameter, so
 * sequences, names and WithAlt all yield the same scan numbers. Each lookup returns 0 for input it
 * does not know.
 */
#include "platform/keymap.h"

#include <array>
#include <charconv>

#include "platform/cp437.h"

namespace platform {

// ---- Typed characters ----

// Scan codes of the letter keys a..z on the German layout (Z and Y swap places).
static constexpr std::array<uint8_t, 26> kLetterScan = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // a-m
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 44, 21,  // n-z
};

// A character and the scan code of the key that carries it; one key's plain, Shift and AltGr
// characters share a scan code, and only the character byte tells them apart.
struct CharKey {
  char32_t ch;
  uint8_t scan;
};

// Digits, punctuation and umlauts with the key that carries them (plain, Shift or AltGr).
static constexpr CharKey kCharKeys[] = {
    {U'1', 2},       {U'2', 3},      {U'3', 4},       {U'4', 5},       {U'5', 6},
    {U'6', 7},       {U'7', 8},      {U'8', 9},       {U'9', 10},      {U'0', 11},
    {U'!', 2},       {U'"', 3},      {U'\u00A7', 4},  {U'$', 5},       {U'%', 6},
    {U'&', 7},       {U'/', 8},      {U'(', 9},       {U')', 10},      {U'=', 11},
    {U'\u00DF', 12}, {U'?', 12},     {U'\\', 12},     {U'\u00B4', 13}, {U'`', 13},
    {U'\u00B2', 3},  {U'\u00B3', 4}, {U'{', 8},       {U'[', 9},       {U']', 10},
    {U'}', 11},      {U'@', 16},     {U'\u00FC', 26}, {U'\u00DC', 26}, {U'+', 27},
    {U'*', 27},      {U'~', 27},     {U'\u00F6', 39}, {U'\u00D6', 39}, {U'\u00E4', 40},
    {U'\u00C4', 40}, {U'^', 41},     {U'\u00B0', 41}, {U'#', 43},      {U'\'', 43},
    {U'\u00B5', 50}, {U',', 51},     {U';', 51},      {U'.', 52},      {U':', 52},
    {U'-', 53},      {U'_', 53},     {U' ', 57},      {U'<', 86},      {U'>', 86},
    {U'|', 86},
};

// Bytes 8 and 127 both become Backspace, and 10 and 13 both become Enter, so terminals that differ
// in these bytes give the same key.
static uint16_t ControlKeyWord(char32_t ch) {
  switch (ch) {
    case 27:
      return KeyWord(1, 27);
    case 13:
    case 10:
      return KeyWord(28, 13);  // a terminal in line mode sends LF for Enter
    case 9:
      return KeyWord(15, 9);
    case 8:
    case 127:
      return KeyWord(14, 8);
    case 0:
      return KeyWord(3, 0);  // Ctrl+2
    case 28:
      return KeyWord(43, 28);
    case 29:
      return KeyWord(27, 29);
    case 30:
      return KeyWord(7, 30);
    case 31:
      return KeyWord(53, 31);
    default:
      // Only 1-26 reach here, since every other value below 32 has its own case. Ctrl+A is 1,
      // giving kLetterScan[0] = 30 and the word 30 × 256 + 1 = 7681. Ctrl+H, I, J and M never get
      // here, because their bytes are Backspace, Tab and Enter.
      return KeyWord(kLetterScan[ch - 1], static_cast<int>(ch));  // Ctrl+letter
  }
}

uint16_t KeyWordForChar(char32_t ch) {
  if (ch < 32 || ch == 127) return ControlKeyWord(ch);
  if (ch >= U'a' && ch <= U'z') return KeyWord(kLetterScan[ch - U'a'], static_cast<int>(ch));
  // Upper and lower case share the letter's scan code; only the character byte differs.
  if (ch >= U'A' && ch <= U'Z') return KeyWord(kLetterScan[ch - U'A'], static_cast<int>(ch));
  // ASCII codes are used as they are; above that the code page 437 byte is looked up, and a
  // character without one yields 0.
  uint8_t code = ch < 128 ? static_cast<uint8_t>(ch) : UnicodeToCp437(ch);
  if (code == 0) return 0;
  for (const CharKey& key : kCharKeys) {
    if (key.ch == ch) return KeyWord(key.scan, code);
  }
  return KeyWord(0, code);  // as if typed with Alt and the number pad
}

// ---- Extended keys ----

// The scan codes of one key plain and with Shift, Ctrl and Alt.
struct PcKey {
  uint8_t plain, shift, ctrl, alt;
};

// F1-F10 rise by one per key from F1 = 59 plain, 84 Shift, 94 Ctrl and 104 Alt; F11 and F12 lie
// outside that run and are given outright.
static constexpr PcKey FKey(int n) {
  if (n == 11) return {133, 135, 137, 139};
  if (n == 12) return {134, 136, 138, 140};
  return {static_cast<uint8_t>(58 + n), static_cast<uint8_t>(83 + n), static_cast<uint8_t>(93 + n),
          static_cast<uint8_t>(103 + n)};
}
// Shift leaves the navigation keys' scan codes unchanged, so a shifted arrow reads as the plain
// one.
static constexpr PcKey kUp = {72, 72, 141, 152}, kDown = {80, 80, 145, 160};
static constexpr PcKey kLeft = {75, 75, 115, 155}, kRight = {77, 77, 116, 157};
static constexpr PcKey kHome = {71, 71, 119, 151}, kEnd = {79, 79, 117, 159};
static constexpr PcKey kPgUp = {73, 73, 132, 153}, kPgDn = {81, 81, 118, 161};
static constexpr PcKey kIns = {82, 82, 146, 162}, kDel = {83, 83, 147, 163};

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl). Ctrl wins over Alt over Shift,
// since a PC keyboard has one scan code per key and modifier.
static uint16_t Variant(const PcKey& key, int modifier) {
  int bits = modifier - 1;
  // Example: modifier 6 (Ctrl+Shift) gives bits 5; the 4 bit is set, so the Ctrl scan code is
  // taken.
  int scan = (bits & 4) ? key.ctrl : (bits & 2) ? key.alt : (bits & 1) ? key.shift : key.plain;
  return KeyWord(scan, 0);
}

struct FinalKey {
  char final;
  PcKey key;
};
// Keys whose sequence ends in a letter, sent after Esc O or Esc [.
static constexpr FinalKey kFinalKeys[] = {
    {'P', FKey(1)}, {'Q', FKey(2)}, {'R', FKey(3)}, {'S', FKey(4)}, {'A', kUp},
    {'B', kDown},   {'C', kRight},  {'D', kLeft},   {'H', kHome},   {'F', kEnd},
};
struct TildeKey {
  int number;
  PcKey key;
};
// Keys sent as Esc [ number ~; 1 and 7 both mean Home, and 4 and 8 both mean End.
static constexpr TildeKey kTildeKeys[] = {
    {1, kHome},    {2, kIns},     {3, kDel},      {4, kEnd},      {5, kPgUp},
    {6, kPgDn},    {7, kHome},    {8, kEnd},      {11, FKey(1)},  {12, FKey(2)},
    {13, FKey(3)}, {14, FKey(4)}, {15, FKey(5)},  {17, FKey(6)},  {18, FKey(7)},
    {19, FKey(8)}, {20, FKey(9)}, {21, FKey(10)}, {23, FKey(11)}, {24, FKey(12)},
};

static std::vector<KeySequence> BuildSequences() {
  const std::string esc = "\x1b";
  std::vector<KeySequence> list;
  for (const FinalKey& k : kFinalKeys) {
    list.push_back({esc + "O" + k.final, Variant(k.key, 1)});
    list.push_back({esc + "[" + k.final, Variant(k.key, 1)});
    // Parameters 2-8 cover every mix of Shift, Alt and Ctrl; for example Esc [1;5A is Ctrl+Up,
    // scan 141.
    for (int m = 2; m <= 8; ++m) {
      list.push_back({esc + "[1;" + std::to_string(m) + k.final, Variant(k.key, m)});
      list.push_back({esc + "O" + std::to_string(m) + k.final, Variant(k.key, m)});
    }
  }
  for (const TildeKey& k : kTildeKeys) {
    std::string n = std::to_string(k.number);
    list.push_back({esc + "[" + n + "~", Variant(k.key, 1)});
    for (int m = 2; m <= 8; ++m) {
      list.push_back({esc + "[" + n + ";" + std::to_string(m) + "~", Variant(k.key, m)});
    }
  }
  for (int n = 1; n <= 5; ++n) {  // Linux console
    // Esc [[A to Esc [[E are F1 to F5.
    list.push_back({esc + "[[" + static_cast<char>('A' + n - 1), Variant(FKey(n), 1)});
  }
  return list;
}

// Built on first use and kept: 160 final-letter entries, 160 tilde entries and 5 Linux console
// entries.
const std::vector<KeySequence>& KnownSequences() {
  static const std::vector<KeySequence> list = BuildSequences();
  return list;
}

// A linear scan in which only an exact match counts, so a partial sequence returns 0.
uint16_t KeyWordForSequence(std::string_view seq) {
  for (const KeySequence& k : KnownSequences()) {
    if (k.seq == seq) return k.word;
  }
  return 0;
}

// ---- Key names of the terminal library ----

struct NamedKey {
  std::string_view name;
  uint16_t word;
};
// Shifted names give the same words as the plain keys, as Shift does not change a navigation scan
// code. The keypad corners A1, A3, C1 and C3 act as Home, PgUp, End and PgDn, and KEY_BTAB is scan
// 15 with no character.
static constexpr NamedKey kNamedKeys[] = {
    {"KEY_UP", KeyWord(72, 0)},        {"KEY_DOWN", KeyWord(80, 0)},
    {"KEY_LEFT", KeyWord(75, 0)},      {"KEY_RIGHT", KeyWord(77, 0)},
    {"KEY_HOME", KeyWord(71, 0)},      {"KEY_END", KeyWord(79, 0)},
    {"KEY_PPAGE", KeyWord(73, 0)},     {"KEY_NPAGE", KeyWord(81, 0)},
    {"KEY_IC", KeyWord(82, 0)},        {"KEY_DC", KeyWord(83, 0)},
    {"KEY_SR", KeyWord(72, 0)},        {"KEY_SF", KeyWord(80, 0)},
    {"KEY_SLEFT", KeyWord(75, 0)},     {"KEY_SRIGHT", KeyWord(77, 0)},
    {"KEY_SHOME", KeyWord(71, 0)},     {"KEY_SEND", KeyWord(79, 0)},
    {"KEY_SPREVIOUS", KeyWord(73, 0)}, {"KEY_SNEXT", KeyWord(81, 0)},
    {"KEY_SIC", KeyWord(82, 0)},       {"KEY_SDC", KeyWord(83, 0)},
    {"KEY_A1", KeyWord(71, 0)},        {"KEY_A3", KeyWord(73, 0)},
    {"KEY_C1", KeyWord(79, 0)},        {"KEY_C3", KeyWord(81, 0)},
    {"KEY_BACKSPACE", KeyWord(14, 8)}, {"KEY_ENTER", KeyWord(28, 13)},
    {"KEY_BTAB", KeyWord(15, 0)},
};

struct ExtendedBase {
  std::string_view name;
  PcKey key;
};
// Names ncurses gives xterm's modified keys: base, then the modifier parameter (none: Shift).
static constexpr ExtendedBase kExtendedBases[] = {
    {"kUP", kUp},   {"kDN", kDown},  {"kLFT", kLeft}, {"kRIT", kRight}, {"kHOM", kHome},
    {"kEND", kEnd}, {"kPRV", kPgUp}, {"kNXT", kPgDn}, {"kIC", kIns},    {"kDC", kDel},
};

// "KEY_F(n)": 12 keys per modifier group, in xterm's order Shift, Ctrl, Ctrl+Shift, Alt.
static uint16_t FunctionKeyByNumber(std::string_view name) {
  // The caller checked the six-character prefix and the closing bracket, so the name has at least
  // seven characters; this takes what lies between, and an empty or non-numeric part fails the
  // parse below.
  std::string_view digits = name.substr(6, name.size() - 7);
  int n = 0;
  auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (err != std::errc() || end != digits.data() + digits.size() || n < 1 || n > 63) return 0;
  static constexpr int kGroupModifier[] = {1, 2, 5, 6, 3, 4};
  // Example: KEY_F(25) gives key (24 % 12) + 1 = 1 in group 2, modifier 5, so Ctrl+F1 with scan
  // 94. Groups 4 and 5 both end up as Alt, since Variant lets Alt win over Shift.
  return Variant(FKey((n - 1) % 12 + 1), kGroupModifier[(n - 1) / 12]);
}

uint16_t KeyWordForName(std::string_view name) {
  if (name.starts_with("KEY_F(") && name.ends_with(")")) return FunctionKeyByNumber(name);
  for (const NamedKey& k : kNamedKeys) {
    if (k.name == name) return k.word;
  }
  for (const ExtendedBase& base : kExtendedBases) {
    if (!name.starts_with(base.name)) continue;
    std::string_view rest = name.substr(base.name.size());
    // A base without a number is the Shift form, modifier 2; any suffix other than one digit 2-8
    // leaves the name unknown.
    if (rest.empty()) return Variant(base.key, 2);
    if (rest.size() == 1 && rest[0] >= '2' && rest[0] <= '8')
      return Variant(base.key, rest[0] - '0');
  }
  return 0;
}

// ---- Alt ----

static uint16_t AltOfExtended(int scan) {
  // Only plain scan codes of F-keys and the ten navigation keys have Alt forms; any other scan,
  // including a Shift or Ctrl code, gives 0.
  for (int n = 1; n <= 12; ++n) {
    if (FKey(n).plain == scan) return KeyWord(FKey(n).alt, 0);
  }
  for (const PcKey& k : {kUp, kDown, kLeft, kRight, kHome, kEnd, kPgUp, kPgDn, kIns, kDel}) {
    if (k.plain == scan) return KeyWord(k.alt, 0);
  }
  return 0;
}

uint16_t WithAlt(uint16_t word) {
  int scan = word >> 8, ch = word & 0xFF;
  if (ch == 0) return AltOfExtended(scan);
  // Keys whose character is a control code are settled first: Alt drops the character, Tab gets
  // its own Alt scan 165, and Alt+Space keeps its word.
  switch (word) {
    case KeyWord(1, 27):
      return KeyWord(1, 0);
    case KeyWord(14, 8):
      return KeyWord(14, 0);
    case KeyWord(15, 9):
      return KeyWord(165, 0);
    case KeyWord(28, 13):
      return KeyWord(28, 0);
    case KeyWord(57, 32):
      return KeyWord(57, 32);
  }
  // Other control characters, and characters with no key (scan 0), have no Alt form.
  if (ch < 32 || scan == 0) return 0;
  // The digit row, scans 2-13, moves to 120-131: Alt+ß, scan 12, becomes 130.
  if (scan >= 2 && scan <= 13) return KeyWord(scan + 118, 0);  // Alt+1 is 120
  // Letters and the remaining keys keep their scan and lose the character: 'a' as 30 × 256 + 97
  // becomes 30 × 256.
  return KeyWord(scan, 0);
}

}  // namespace platform
