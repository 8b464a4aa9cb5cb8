// Folded key codes, the letter of a key, and the non-blocking key poll.
#include <gtest/gtest.h>

#include "platform/test-backend.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/menu-state.h"

namespace {

namespace t = platform::test;

// Same layout as in the field test: the scan code in the high byte and a zero low byte.
constexpr uint16_t ExtendedKey(int scan) {
  return static_cast<uint16_t>(scan * 256);
}

// One folding case: the key word pushed, the code it must fold to, and a name used in failure
// messages.
struct MapCase {
  uint16_t word;
  int code;
  const char* what;
};

// Extended keys fold by scan code into codes counting down within each block. F1 at scan 59 gives
// 250 and F10 at scan 68 gives 250 - 9 = 241; Shift+F1 at 84 gives 240. Words with a non-zero low
// byte fold to that byte, such as 13 for Enter and 225 for 0xE1. Scan codes outside the blocks,
// here 133, 134, 15, 0 and 255, fold to 0.
const MapCase kMapCases[] = {
    {ExtendedKey(59), 250, "F1"},
    {ExtendedKey(68), 241, "F10"},
    {ExtendedKey(84), 240, "Shift+F1"},
    {ExtendedKey(86), 238, "Shift+F3"},
    {ExtendedKey(93), 231, "Shift+F10"},
    {ExtendedKey(94), 230, "Ctrl+F1"},
    {ExtendedKey(98), 226, "Ctrl+F5"},
    {ExtendedKey(99), 224, "Ctrl+F6"},
    {ExtendedKey(103), 220, "Ctrl+F10"},
    {ExtendedKey(104), 219, "Alt+F1"},
    {ExtendedKey(113), 210, "Alt+F10"},
    {ExtendedKey(16), 209, "Alt+Q"},
    {ExtendedKey(21), 204, "Alt+Z"},
    {ExtendedKey(25), 200, "Alt+P"},
    {ExtendedKey(30), 199, "Alt+A"},
    {ExtendedKey(35), 194, "Alt+H"},
    {ExtendedKey(38), 191, "Alt+L"},
    {ExtendedKey(44), 190, "Alt+Y"},
    {ExtendedKey(50), 184, "Alt+M"},
    {ExtendedKey(120), 183, "Alt+1"},
    {ExtendedKey(128), 175, "Alt+9"},
    {ExtendedKey(129), 174, "Alt+0"},
    {ExtendedKey(71), 173, "Home"},
    {ExtendedKey(73), 172, "PgUp"},
    {ExtendedKey(79), 171, "End"},
    {ExtendedKey(81), 170, "PgDn"},
    {ExtendedKey(115), 169, "Ctrl+Left"},
    {ExtendedKey(116), 168, "Ctrl+Right"},
    {ExtendedKey(117), 167, "Ctrl+End"},
    {ExtendedKey(118), 166, "Ctrl+PgDn"},
    {ExtendedKey(114), 165, "Ctrl+PrtSc"},
    {t::kEsc, 164, "Esc"},
    {ExtendedKey(82), 163, "Ins"},
    {ExtendedKey(83), 162, "Del"},
    {ExtendedKey(72), 161, "Up"},
    {ExtendedKey(80), 160, "Down"},
    {ExtendedKey(77), 159, "Right"},
    {ExtendedKey(75), 158, "Left"},
    {ExtendedKey(119), 157, "Ctrl+Home"},
    {t::kEnter, 13, "Enter"},
    {t::kBackspace, 8, "Backspace"},
    {t::kTab, 9, "Tab"},
    {30 * 256 + 'a', 'a', "a"},
    {12 * 256 + 0xE1, 225, "sharp s"},
    {ExtendedKey(133), 0, "F11"},
    {ExtendedKey(134), 0, "F12"},
    {ExtendedKey(15), 0, "Shift+Tab"},
    {ExtendedKey(0), 0, "scan 0"},
    {ExtendedKey(255), 0, "scan 255"},
};

TEST(MapKeyWord, Table) {
  for (const auto& c : kMapCases) EXPECT_EQ(ui::MapKeyWord(c.word), c.code) << c.what;
}

// Pushing the whole table and reading it back checks that ReadMappedKey takes one key per call in
// queue order and folds it as MapKeyWord does; the empty queue at the end shows that no extended
// key was read as two keys.
TEST(ReadMappedKey, FoldsScriptedKeys) {
  t::Reset();
  for (const auto& c : kMapCases) t::PushKey(c.word);
  for (const auto& c : kMapCases) EXPECT_EQ(ui::ReadMappedKey(), c.code) << c.what;
  EXPECT_EQ(t::KeysPending(), 0u);
}

// A letter counts only if its character belongs to the key's scan code on the German layout, so
// 'z' is on scan 21 and 'y' on scan 44. Either case gives the upper-case letter, and anything else
// gives a blank.
TEST(LetterOfKey, GermanLayout) {
  EXPECT_EQ(ui::LetterOfKey(21 * 256 + 'z'), 'Z');
  EXPECT_EQ(ui::LetterOfKey(21 * 256 + 'Z'), 'Z');
  EXPECT_EQ(ui::LetterOfKey(44 * 256 + 'y'), 'Y');
  EXPECT_EQ(ui::LetterOfKey(30 * 256 + 'A'), 'A');
  EXPECT_EQ(ui::LetterOfKey(50 * 256 + 'm'), 'M');
  // The character must belong to the key: a US Y on scan 21, Alt and Ctrl letters are not
  // letters, nor are the keys between the letter rows.
  EXPECT_EQ(ui::LetterOfKey(21 * 256 + 'y'), ' ');
  EXPECT_EQ(ui::LetterOfKey(30 * 256), ' ');
  EXPECT_EQ(ui::LetterOfKey(30 * 256 + 1), ' ');
  EXPECT_EQ(ui::LetterOfKey(26 * 256 + 0x81), ' ');
  EXPECT_EQ(ui::LetterOfKey(2 * 256 + '1'), ' ');
  EXPECT_EQ(ui::LetterOfKey(0 * 256 + 'a'), ' ');
}

class PollKeysTest : public ::testing::Test {
 protected:
  // Both repaint flags start true so NoKeyClearsEverything can see PollKeys clear them.
  void SetUp() override {
    t::Reset();
    ui::menu.RepaintBox = true;
    ui::menu.RepaintArea = true;
  }
  // How many of the named flags are set: exactly one for a named key.
  static int NamedFlags() {
    const ui::KeyFlags& k = ui::keys;
    // KeyLetter counts as set when it is not a blank; KeyF is read from index 1 to 10, the indices
    // the F-key loop sets.
    int n = (k.KeyLetter != ' ') + k.KeyEsc + k.KeyEnter + k.KeyUp + k.KeyDown + k.KeyLeft +
            k.KeyRight + k.KeyPgUp + k.KeyPgDn;
    for (int i = 1; i <= 10; ++i) n += k.KeyF[i];
    return n;
  }
};

// Values left over from an earlier poll are all set first, and one poll with an empty queue must
// reset every one of them, including both menu repaint flags.
TEST_F(PollKeysTest, NoKeyClearsEverything) {
  ui::keys.KeyReady = true;
  ui::keys.KeyEsc = true;
  ui::keys.KeyWord = 99;
  ui::keys.KeyLetter = 'Q';
  ui::PollKeys();
  EXPECT_FALSE(ui::keys.KeyReady);
  EXPECT_EQ(ui::keys.KeyWord, 0);
  EXPECT_EQ(ui::keys.KeyLetter, ' ');
  EXPECT_EQ(NamedFlags(), 0);
  EXPECT_FALSE(ui::menu.RepaintBox);
  EXPECT_FALSE(ui::menu.RepaintArea);
}

TEST_F(PollKeysTest, NamedKeys) {
  struct Case {
    uint16_t word;
    // A pointer to member lets one loop check a different flag for each key.
    bool ui::KeyFlags::*flag;
  };
  const Case cases[] = {
      {t::kEsc, &ui::KeyFlags::KeyEsc},   {t::kEnter, &ui::KeyFlags::KeyEnter},
      {t::kUp, &ui::KeyFlags::KeyUp},     {t::kDown, &ui::KeyFlags::KeyDown},
      {t::kLeft, &ui::KeyFlags::KeyLeft}, {t::kRight, &ui::KeyFlags::KeyRight},
      {t::kPgUp, &ui::KeyFlags::KeyPgUp}, {t::kPgDn, &ui::KeyFlags::KeyPgDn},
  };
  for (const auto& c : cases) {
    t::PushKey(c.word);
    ui::PollKeys();
    EXPECT_TRUE(ui::keys.KeyReady) << c.word;
    EXPECT_EQ(ui::keys.KeyWord, c.word);
    EXPECT_TRUE(ui::keys.*c.flag) << c.word;
    EXPECT_EQ(NamedFlags(), 1) << c.word;
  }
  for (int n = 1; n <= 10; ++n) {
    t::PushKey(t::F(n));
    ui::PollKeys();
    EXPECT_TRUE(ui::keys.KeyF[n]) << "F" << n;
    EXPECT_EQ(NamedFlags(), 1) << "F" << n;
  }
}

// Shift+a still gives 'A' and counts as the single named flag. Text "y" reaches the queue with
// scan code 44, so the word reads 44 * 256 + 'y' and the letter is Y.
TEST_F(PollKeysTest, LettersUpperAndLowerCase) {
  t::PushKey(30 * 256 + 'A');  // Shift+a
  ui::PollKeys();
  EXPECT_EQ(ui::keys.KeyLetter, 'A');
  EXPECT_EQ(NamedFlags(), 1);
  t::PushKey(21 * 256 + 'z');
  ui::PollKeys();
  EXPECT_EQ(ui::keys.KeyLetter, 'Z');
  t::PushText("y");
  ui::PollKeys();
  EXPECT_EQ(ui::keys.KeyLetter, 'Y');
  EXPECT_EQ(ui::keys.KeyWord, 44 * 256 + 'y');
}

TEST_F(PollKeysTest, OtherKeysOnlyReadyAndWord) {
  // None of these sets a named flag: Tab, Backspace, Home and Ins have no flag of their own, Alt+H
  // has a zero low byte and so no letter, and the digit on scan 2 is no letter.
  const uint16_t others[] = {t::kTab,         t::kBackspace, ExtendedKey(133),
                             ExtendedKey(35), 2 * 256 + '1', 28 * 256 + 10,
                             224 * 256 + 13,  t::kHome,      t::kIns};
  for (uint16_t word : others) {
    t::PushKey(word);
    ui::PollKeys();
    EXPECT_TRUE(ui::keys.KeyReady) << word;
    EXPECT_EQ(ui::keys.KeyWord, word);
    EXPECT_EQ(NamedFlags(), 0) << word;
  }
}

// Each poll takes one key and replaces the flags of the one before, so Up is cleared when Down
// arrives.
TEST_F(PollKeysTest, TakesOneKeyPerPoll) {
  t::PushKey(t::kUp);
  t::PushKey(t::kDown);
  ui::PollKeys();
  EXPECT_TRUE(ui::keys.KeyUp);
  EXPECT_EQ(t::KeysPending(), 1u);
  ui::PollKeys();
  EXPECT_TRUE(ui::keys.KeyDown);
  EXPECT_FALSE(ui::keys.KeyUp);
}

}  // namespace
