// The line editor: typing rules at the width, insert and overwrite, first-key clearing,
// refusals with the bell, the history and the function-key handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/test-backend.h"
#include "ui/globals.h"
#include "ui/input.h"

namespace {

namespace t = platform::test;

// Keys as words; a string pushes its characters.
struct Key {
  // The implicit constructors let one key list mix key words and strings.
  uint16_t word = 0;
  const char* text = nullptr;
  Key(uint16_t w) : word(w) {}
  Key(const char* s) : text(s) {}
};

class EditLineTest : public ::testing::Test {
 protected:
  // Resets the scripted backend (keys, bell count) and the line editor. The table test calls this
  // again for each case, so history and bells start fresh.
  void SetUp() override {
    t::Reset();
    ui::ResetLineEditor();
  }
  static void Push(const std::vector<Key>& keys) {
    for (const Key& k : keys) k.text ? t::PushText(k.text) : t::PushKey(k.word);
  }
};

// Each case calls EditLine(start, 3, 2, width, upper, true, clear_first, insert), with the bell
// switched on. result is both the returned text and the expected history slot 0.
struct Case {
  const char* what;
  const char* start;
  int width;
  bool upper, clear_first, insert;
  std::vector<Key> keys;
  const char* result;
  int bells;  // with the bell on refusal switched on
};

TEST_F(EditLineTest, Table) {
  // Some cases traced. Left from the end of "123" leaves the first-key state, so "4" is inserted
  // before the 3, giving "1243". "12" at width 3 takes the "3" and refuses "4" and "5", ringing
  // two bells. In overwrite mode at the width, the cursor stays on the last cell, so "zq" ends
  // with "abq", and "cde" on "ab" at width 4 ends with "abce". Upper case turns byte 0x84 into
  // 0x8E and leaves 0xE1 as it is.
  const Case cases[] = {
      {"enter keeps", "123", 5, false, false, true, {t::kEnter}, "123", 0},
      {"first key clears", "123", 5, false, true, true, {"45", t::kEnter}, "45", 0},
      {"enter first keeps", "123", 5, false, true, true, {t::kEnter}, "123", 0},
      {"extended key ends first-key state",
       "123",
       5,
       false,
       true,
       true,
       {t::kLeft, "4", t::kEnter},
       "1243",
       0},
      {"esc gives empty", "123", 5, false, false, true, {"9", t::kEsc}, "", 0},
      {"insert refused when full", "12", 3, false, false, true, {"345", t::kEnter}, "123", 2},
      {"insert in the middle", "ac", 5, false, false, true, {t::kLeft, "b", t::kEnter}, "abc", 0},
      {"overwrite from home", "abc", 5, false, false, false, {t::kHome, "xy", t::kEnter}, "xyc", 0},
      {"overwrite at full width stays on the last",
       "abc",
       3,
       false,
       false,
       false,
       {"zq", t::kEnter},
       "abq",
       0},
      {"overwrite appends past the end",
       "ab",
       4,
       false,
       false,
       false,
       {"cde", t::kEnter},
       "abce",
       0},
      {"ins switches to overwrite",
       "abc",
       5,
       false,
       false,
       true,
       {t::kHome, t::kIns, "X", t::kEnter},
       "Xbc",
       0},
      {"upper case",
       "",
       8,
       true,
       false,
       true,
       {"stra\xE1"
        "e \x84",
        t::kEnter},
       "STRA\xE1"
       "E \x8E",
       0},
      {"backspace", "abc", 5, false, false, true, {t::kBackspace, t::kEnter}, "ab", 0},
      {"backspace at start refused",
       "abc",
       5,
       false,
       false,
       true,
       {t::kHome, t::kBackspace, t::kEnter},
       "abc",
       1},
      {"del under the cursor",
       "abc",
       5,
       false,
       false,
       true,
       {t::kHome, t::kDel, t::kEnter},
       "bc",
       0},
      {"del past the end refused", "abc", 5, false, false, true, {t::kDel, t::kEnter}, "abc", 1},
      {"right past the end refused",
       "abc",
       5,
       false,
       false,
       true,
       {t::kRight, t::kEnter},
       "abc",
       1},
      {"right at the width refused",
       "abc",
       3,
       false,
       false,
       true,
       {t::kHome, t::kRight, t::kRight, t::kRight, t::kEnter},
       "abc",
       1},
      {"left at start refused", "", 3, false, false, true, {t::kLeft, t::kEnter}, "", 1},
      {"end then type", "ab", 5, false, false, true, {t::kHome, t::kEnd, "c", t::kEnter}, "abc", 0},
      {"control characters ignored",
       "ab",
       5,
       false,
       false,
       true,
       {t::kTab, 0x1E01, t::kEnter},
       "ab",
       0},
      {"start text cut to the width", "abcdef", 4, false, false, true, {t::kEnter}, "abcd", 0},
      {"unknown extended key does nothing",
       "ab",
       5,
       false,
       false,
       true,
       {133 * 256, t::kEnter},
       "ab",
       0},
  };
  // SetUp runs again for each case, so history slot 0 and the bell count belong to this case
  // alone.
  for (const Case& c : cases) {
    SetUp();
    Push(c.keys);
    EXPECT_EQ(ui::EditLine(c.start, 3, 2, c.width, c.upper, true, c.clear_first, c.insert),
              c.result)
        << c.what;
    EXPECT_EQ(t::BellCount(), c.bells) << c.what;
    EXPECT_EQ(t::KeysPending(), 0u) << c.what;
    EXPECT_EQ(ui::EditHistory[0], c.result) << c.what;
  }
}

TEST_F(EditLineTest, NoBellWhenSwitchedOff) {
  Push({t::kLeft, t::kLeft, t::kEnter});
  // The sixth argument switches off the bell, so the two refused Left keys ring nothing.
  EXPECT_EQ(ui::EditLine("", 1, 1, 4, false, false, false, true), "");
  EXPECT_EQ(t::BellCount(), 0);
}

TEST_F(EditLineTest, ShowsPaddedTextAndPlacesCursor) {
  platform::MoveCursor(1, 1);
  platform::PutText("##########");
  Push({t::kEnter});
  // At column 3, width 5, "ab" is drawn padded with blanks over columns 3 to 7, and the cells
  // around them are untouched. The cursor stands just after the text, at column 5.
  ui::EditLine("ab", 3, 1, 5, false, false, false, true);
  EXPECT_EQ(platform::ScreenRowUtf8(1).substr(0, 10), "##ab   ###");
  EXPECT_EQ(platform::CursorColumn(), 5);

  // A text that fills the width puts the cursor on its last character.
  Push({t::kEnter});
  // Column 3 + 5 - 1 = 7 is the last cell of the field. The Enter that ended the edit is left as a
  // plain key with value 13.
  ui::EditLine("abcde", 3, 1, 5, false, false, false, true);
  EXPECT_EQ(platform::CursorColumn(), 7);
  EXPECT_FALSE(ui::SteuerTaste);
  EXPECT_EQ(ui::TastenWert, 13);
}

// Each call shifts the history and puts its start text in slot 0; when the edit ends, slot 0 holds
// the result. After two calls, slot 0 is "second!" and slot 1 is "first".
TEST_F(EditLineTest, HistoryUpAndDown) {
  Push({t::kEnter});
  ui::EditLine("first", 1, 1, 10, false, false, false, true);
  Push({"!", t::kEnter});
  ui::EditLine("second", 1, 1, 10, false, false, false, true);
  EXPECT_EQ(ui::EditHistory[0], "second!");
  EXPECT_EQ(ui::EditHistory[1], "first");

  // Older, older, then back: the newest slot holds this call's start text.
  Push({t::kUp, t::kUp, t::kDown, t::kEnter});
  // Slot 0 is "x", slot 1 "second!" and slot 2 "first". Up, Up reaches "first" and Down comes back
  // to "second!".
  EXPECT_EQ(ui::EditLine("x", 1, 1, 10, false, true, false, true), "second!");
  EXPECT_EQ(t::BellCount(), 0);
  Push({t::kUp, t::kDown, t::kDown, t::kEnter});
  // Up reaches slot 1, Down returns to slot 0 ("y"), and the second Down is refused with the bell.
  EXPECT_EQ(ui::EditLine("y", 1, 1, 10, false, true, false, true), "y");
  EXPECT_EQ(t::BellCount(), 1);  // no slot newer than 0
}

TEST_F(EditLineTest, HistoryStopsAtSlotTenAndCutsToWidth) {
  // Twelve calls, so the history overflows. Only slots 0 to 10 are reached, and the oldest texts
  // fall out.
  for (int i = 1; i <= 12; ++i) {
    Push({t::kEnter});
    ui::EditLine("line" + std::to_string(i), 1, 1, 10, false, false, false, true);
  }
  std::vector<Key> keys(11, Key(t::kUp));
  keys.push_back(t::kEnter);
  Push(keys);
  // Slot 10 holds the tenth-newest earlier text: line3 (line12 is slot 1 after the shift).
  EXPECT_EQ(ui::EditLine("now", 1, 1, 3, false, true, false, true), "lin");
  EXPECT_EQ(t::BellCount(), 1);
  // The slot itself keeps the full text; only the returned result is cut.
  EXPECT_EQ(ui::EditHistory[10], "line3");
}

// A handler that works on slot 0, which holds the text being edited while the editor runs.
static void AppendMark() {
  ui::EditHistory[0] += "*";
}

TEST_F(EditLineTest, FunctionKeys) {
  // By default each rings the bell and leaves the text alone.
  Push({t::F(1), t::F(10), t::kEnter});
  EXPECT_EQ(ui::EditLine("ab", 1, 1, 5, false, false, false, true), "ab");
  EXPECT_EQ(t::BellCount(), 2);

  // Handlers are indexed by function key number, so index 3 belongs to F3.
  ui::FunctionKeyHandlers[3] = AppendMark;
  Push({"c", t::F(3), t::F(3), t::F(3), t::kEnter});
  // The handler works on slot 0; the text taken back is cut to the width.
  EXPECT_EQ(ui::EditLine("ab", 1, 1, 5, false, false, false, true), "abc**");
}

}  // namespace
