// Terminal keys to PC key words: characters on the German layout, escape sequences,
// ncurses key names and Alt.
#include "platform/keymap.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using platform::KeyWord;

// One typed Unicode character together with the word KeyWordForChar must return for it, where 0
// means no key.
struct CharCase {
  char32_t ch;
  uint16_t word;
};

// Scan codes follow the PC key positions of the German layout. '@' shares scan 16 with q, '<' sits
// on the extra key with scan 86, and the umlauts take the positions of ö at 39, ä at 40 and ü at
// 26. Upper and lower case keep the same scan code and differ only in the character.
const CharCase kCharCases[] = {
    // German key caps: Z and Y swap places, both cases share the scan code.
    {U'q', KeyWord(16, 'q')},
    {U'W', KeyWord(17, 'W')},
    {U'e', KeyWord(18, 'e')},
    {U'T', KeyWord(20, 'T')},
    {U'z', KeyWord(21, 'z')},
    {U'Z', KeyWord(21, 'Z')},
    {U'p', KeyWord(25, 'p')},
    {U'a', KeyWord(30, 'a')},
    {U'L', KeyWord(38, 'L')},
    {U'y', KeyWord(44, 'y')},
    {U'Y', KeyWord(44, 'Y')},
    {U'x', KeyWord(45, 'x')},
    {U'c', KeyWord(46, 'c')},
    {U'M', KeyWord(50, 'M')},
    // Digits and punctuation.
    {U'1', KeyWord(2, '1')},
    {U'9', KeyWord(10, '9')},
    {U'0', KeyWord(11, '0')},
    {U'!', KeyWord(2, '!')},
    {U'=', KeyWord(11, '=')},
    {U'?', KeyWord(12, '?')},
    {U'+', KeyWord(27, '+')},
    {U'#', KeyWord(43, '#')},
    {U',', KeyWord(51, ',')},
    {U'.', KeyWord(52, '.')},
    {U'-', KeyWord(53, '-')},
    {U'_', KeyWord(53, '_')},
    {U'<', KeyWord(86, '<')},
    {U'@', KeyWord(16, '@')},
    {U' ', KeyWord(57, ' ')},
    // Umlauts and sharp s become their code page 437 codes.
    {U'\u00E4', KeyWord(40, 0x84)},
    {U'\u00C4', KeyWord(40, 0x8E)},
    {U'\u00F6', KeyWord(39, 0x94)},
    {U'\u00D6', KeyWord(39, 0x99)},
    {U'\u00FC', KeyWord(26, 0x81)},
    {U'\u00DC', KeyWord(26, 0x9A)},
    {U'\u00DF', KeyWord(12, 0xE1)},
    {U'\u00A7', KeyWord(4, 0x15)},
    // A character no key carries but code page 437 has; one it lacks is no key.
    {U'\u00E9', KeyWord(0, 0x82)},
    {U'\u20AC', 0},
    // Control keys.
    {27, KeyWord(1, 27)},
    {13, KeyWord(28, 13)},
    {10, KeyWord(28, 13)},
    {9, KeyWord(15, 9)},
    {127, KeyWord(14, 8)},
    {8, KeyWord(14, 8)},
    {3, KeyWord(46, 3)},
    {26, KeyWord(21, 26)},
    {25, KeyWord(44, 25)},
};

// Control characters reach keys too. LF gives the same word as CR (28, 13); DEL and BS both give
// Backspace (14, 8). Ctrl letters keep the German scan of their letter, so 26 lands on scan 21 and
// 25 on scan 44.
TEST(KeyMap, TypedCharactersGiveGermanLayoutScanCodes) {
  for (const CharCase& c : kCharCases) {
    // On failure the code point is printed in hex.
    EXPECT_EQ(platform::KeyWordForChar(c.ch), c.word) << "U+" << std::hex << uint32_t(c.ch);
  }
}

struct SeqCase {
  const char* seq;
  uint16_t word;
};

// Several sequences can name one key: F1 comes as SS3 P, CSI 11~ or CSI [A, and Home as CSI H, 1~
// or 7~. Shift on Up (1;2A) gives plain Up. 1;7P gives 94, the same code as Ctrl-F1. CSI 9~ and
// 1;2Z give 0.
const SeqCase kSeqCases[] = {
    {"\x1bOP", KeyWord(59, 0)},
    {"\x1b[11~", KeyWord(59, 0)},
    {"\x1b[[A", KeyWord(59, 0)},
    {"\x1bOS", KeyWord(62, 0)},
    {"\x1b[15~", KeyWord(63, 0)},
    {"\x1b[21~", KeyWord(68, 0)},
    {"\x1b[23~", KeyWord(133, 0)},
    {"\x1b[24;5~", KeyWord(138, 0)},
    {"\x1b[A", KeyWord(72, 0)},
    {"\x1bOA", KeyWord(72, 0)},
    {"\x1b[B", KeyWord(80, 0)},
    {"\x1b[C", KeyWord(77, 0)},
    {"\x1b[D", KeyWord(75, 0)},
    {"\x1b[H", KeyWord(71, 0)},
    {"\x1b[1~", KeyWord(71, 0)},
    {"\x1b[7~", KeyWord(71, 0)},
    {"\x1b[F", KeyWord(79, 0)},
    {"\x1b[4~", KeyWord(79, 0)},
    {"\x1b[2~", KeyWord(82, 0)},
    {"\x1b[3~", KeyWord(83, 0)},
    {"\x1b[5~", KeyWord(73, 0)},
    {"\x1b[6~", KeyWord(81, 0)},
    {"\x1b[1;5D", KeyWord(115, 0)},
    {"\x1b[1;5C", KeyWord(116, 0)},
    {"\x1b[1;5F", KeyWord(117, 0)},
    {"\x1b[6;5~", KeyWord(118, 0)},
    {"\x1b[1;5H", KeyWord(119, 0)},
    {"\x1b[1;3A", KeyWord(152, 0)},
    {"\x1b[1;2A", KeyWord(72, 0)},
    {"\x1b[1;7P", KeyWord(94, 0)},
    {"\x1b[9~", 0},
    {"\x1b[1;2Z", 0},
};

TEST(KeyMap, EscapeSequencesGivePcScanCodes) {
  for (const SeqCase& c : kSeqCases) {
    // Prints the sequence after the ESC byte, so the failure message stays readable.
    EXPECT_EQ(platform::KeyWordForSequence(c.seq), c.word) << "ESC" << (c.seq + 1);
  }
}

// F1-F10 plain, with Shift, Ctrl and Alt, in both xterm forms of the function keys.
TEST(KeyMap, FunctionKeysWithModifiersCoverThePcRanges) {
  // Final parts of F1 to F10 in xterm form: F1-F4 end in a letter, F5-F10 are numbers closed by
  // '~'.
  const char* const kForms[] = {"P", "Q", "R", "S", "15", "17", "18", "19", "20", "21"};
  // xterm modifier parameters: 1 plain, 2 Shift, 5 Ctrl, 3 Alt. Each group's ten keys take
  // consecutive PC scan codes from first_scan: 59-68, 84-93, 94-103 and 104-113.
  const struct { int modifier, first_scan; } kGroups[] = {{1, 59}, {2, 84}, {5, 94}, {3, 104}};
  for (const auto& group : kGroups) {
    for (int n = 1; n <= 10; ++n) {
      std::string form = kForms[n - 1], seq;
      std::string m = std::to_string(group.modifier);
      if (n <= 4) {
        // Unmodified F1-F4 use SS3 plus the letter; with a modifier they become CSI 1;m plus the
        // letter. For example, Shift-F2 is ESC [1;2Q and must give 84 + 1 = 85.
        seq = group.modifier == 1 ? "\x1bO" + form : "\x1b[1;" + m + form;
      } else {
        // F5-F10 put ;m before the tilde. For example, Ctrl-F6 is ESC [17;5~ and gives 94 + 5 =
        // 99.
        seq = "\x1b[" + form + (group.modifier == 1 ? "" : ";" + m) + "~";
      }
      EXPECT_EQ(platform::KeyWordForSequence(seq), KeyWord(group.first_scan + n - 1, 0))
          << "F" << n << " modifier " << group.modifier;
    }
  }
}

// ncurses refuses a sequence that is a prefix of another, and a sequence listed twice must
// not name two keys.
TEST(KeyMap, KnownSequencesAreDistinctAndPrefixFree) {
  const auto& list = platform::KnownSequences();
  std::set<std::string> seen;
  for (const auto& k : list) {
    // insert().second is false for a repeat, so each sequence may appear only once. A zero word
    // would list a sequence that names no key.
    EXPECT_TRUE(seen.insert(k.seq).second) << "twice: ESC" << k.seq.substr(1);
    EXPECT_NE(k.word, 0) << "ESC" << k.seq.substr(1);
  }
  for (const auto& a : list) {
    for (const auto& b : list) {
      if (&a == &b) continue;
      // Checking every ordered pair in both directions means neither of any two entries is a
      // prefix of the other.
      EXPECT_FALSE(b.seq.starts_with(a.seq)) << "ESC" << a.seq.substr(1);
    }
  }
}

struct NameCase {
  const char* name;
  uint16_t word;
};

// ncurses numbers modified function keys in groups of twelve. KEY_F(13)-(22) give the Shift codes
// 84-93, KEY_F(25)-(34) the Ctrl codes 94-103, and KEY_F(49)-(58) the Alt codes 104-113. KEY_F(11)
// gives 133. In the extended names, the suffixes 5 and 3 give Ctrl and Alt codes, for example kUP3
// gives 152.
const NameCase kNameCases[] = {
    {"KEY_F(1)", KeyWord(59, 0)},
    {"KEY_F(10)", KeyWord(68, 0)},
    {"KEY_F(11)", KeyWord(133, 0)},
    {"KEY_F(13)", KeyWord(84, 0)},
    {"KEY_F(22)", KeyWord(93, 0)},
    {"KEY_F(25)", KeyWord(94, 0)},
    {"KEY_F(34)", KeyWord(103, 0)},
    {"KEY_F(49)", KeyWord(104, 0)},
    {"KEY_F(58)", KeyWord(113, 0)},
    {"KEY_F(64)", 0},
    {"KEY_F(x)", 0},
    {"KEY_UP", KeyWord(72, 0)},
    {"KEY_NPAGE", KeyWord(81, 0)},
    {"KEY_DC", KeyWord(83, 0)},
    {"KEY_SLEFT", KeyWord(75, 0)},
    {"KEY_BACKSPACE", KeyWord(14, 8)},
    {"KEY_ENTER", KeyWord(28, 13)},
    {"KEY_BTAB", KeyWord(15, 0)},
    {"kLFT5", KeyWord(115, 0)},
    {"kRIT5", KeyWord(116, 0)},
    {"kEND5", KeyWord(117, 0)},
    {"kNXT5", KeyWord(118, 0)},
    {"kHOM5", KeyWord(119, 0)},
    {"kUP3", KeyWord(152, 0)},
    {"kUP", KeyWord(72, 0)},
    {"kUP9", 0},
    {"KEY_MOUSE", 0},
};

TEST(KeyMap, CursesKeyNamesGivePcScanCodes) {
  for (const NameCase& c : kNameCases) {
    // KEY_F(64), a malformed number, kUP9 and KEY_MOUSE must all give 0.
    EXPECT_EQ(platform::KeyWordForName(c.name), c.word) << c.name;
  }
}

// With Alt, letters, umlauts and Esc keep their scan and lose the character. The digit row moves
// to 120-129, F1-F10 move to 104-113, and Up moves to 152. Ctrl-C, Shift-F1 and a character with
// scan 0 have no Alt form and give 0.
TEST(KeyMap, AltGivesTheScanCodeWithoutCharacter) {
  const struct {
    uint16_t plain, alt;
  } kCases[] = {
      {KeyWord(21, 'z'), KeyWord(21, 0)},
      {KeyWord(44, 'Y'), KeyWord(44, 0)},
      {KeyWord(2, '1'), KeyWord(120, 0)},
      {KeyWord(11, '0'), KeyWord(129, 0)},
      {KeyWord(59, 0), KeyWord(104, 0)},
      {KeyWord(68, 0), KeyWord(113, 0)},
      {KeyWord(72, 0), KeyWord(152, 0)},
      {KeyWord(1, 27), KeyWord(1, 0)},
      {KeyWord(40, 0x84), KeyWord(40, 0)},
      {KeyWord(46, 3), 0},
      {KeyWord(84, 0), 0},
      {KeyWord(0, 0x82), 0},
  };
  for (const auto& c : kCases) {
    // On failure the plain word is printed in hex.
    EXPECT_EQ(platform::WithAlt(c.plain), c.alt) << std::hex << c.plain;
  }
}

}  // namespace
