// The typed input field: editing keys, leaving keys, auto-accept at the width, and the
// checks by type that keep a field open until its text reads right.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/test-backend.h"
#include "toolkit-fixture.h"
#include "ui/input.h"
#include "ui/screen.h"

namespace {

namespace t = platform::test;

// Builds the key word of an extended key: the scan code goes in the high byte and the low byte
// stays zero, so Ext(35) is 35 * 256 = 8960, the same word the keys test folds to 194 as Alt+H.
constexpr uint16_t Ext(int scan) {
  return static_cast<uint16_t>(scan * 256);
}
// Unlike the Ext keys, these two words carry a non-zero low byte beside the scan code; the table
// uses them as the clearing key and the cutting key.
constexpr uint16_t kCtrlY = 44 * 256 + 25;
constexpr uint16_t kCtrlT = 20 * 256 + 20;
constexpr uint16_t kAltH = Ext(35);
constexpr uint16_t kF11 = Ext(133);

// One scripted step, either a key word or a run of text. The implicit constructors let a case list
// mix t::kEnter and "abc" in one braced list; a non-null text decides which of the two is used.
struct FieldKey {
  uint16_t word = 0;
  const char* text = nullptr;
  FieldKey(uint16_t w) : word(w) {}
  FieldKey(const char* s) : text(s) {}
};

// Queues the steps in order, text through PushText and words through PushKey, so InputField reads
// them exactly as listed in the case.
void Push(const std::vector<FieldKey>& keys) {
  for (const FieldKey& k : keys) k.text ? t::PushText(k.text) : t::PushKey(k.word);
}

// Resetting both the toolkit and the line editor clears the key queue, the recorded tones and any
// editing state, so each run starts from the same empty field.
class InputFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    toolkit_test::ResetToolkit();
    ui::ResetLineEditor();
  }
};

// One table row. type, width, cursor_at_start, no_auto_accept and start go to InputField
// unchanged; text and exit_key are the expected result; tones is the number of beeps the backend
// records.
struct FieldCase {
  const char* what;
  int type, width;
  bool cursor_at_start, no_auto_accept;
  const char* start;
  std::vector<FieldKey> keys;
  const char* text;
  int exit_key;
  size_t tones;
  // The number of scripted keys InputField must leave unread. It defaults to 0 so most rows omit
  // it; "8 wide auto-accept" sets 1 because the field closes after the eighth character and leaves
  // the "X" queued.
  size_t keys_left = 0;
};

TEST_F(InputFieldTest, Table) {
  using ui::kFieldDate, ui::kFieldInteger, ui::kFieldReal, ui::kFieldText, ui::kFieldTime,
      ui::kFieldYesNo;
  // Exit codes are the folded codes from the keys test: 13 Enter, 164 Esc, 194 Alt+H, 250 F1, 170
  // PgDn, 161 Up. A refused key beeps and the field stays open. In "integer 12a", Enter beeps (1),
  // Down beeps instead of leaving (2), Backspace drops the "a", and the second Enter accepts "12".
  // In "time 7:05:00 refused", Home then Ins puts a blank in front, giving " 7:05:00", which reads
  // as 07:05:00 just like the leading-blank row.
  const FieldCase cases[] = {
      {"enter", kFieldText, 10, false, false, "ab", {"c", t::kEnter}, "abc", 13, 0},
      {"esc keeps the text", kFieldText, 10, false, false, "ab", {"c", t::kEsc}, "abc", 164, 0},
      {"alt+h leaves", kFieldText, 10, false, false, "ab", {kAltH}, "ab", 194, 0},
      {"f1 leaves", kFieldText, 10, false, false, "ab", {t::F(1)}, "ab", 250, 0},
      {"pgdn leaves", kFieldText, 10, false, false, "", {t::kPgDn}, "", 170, 0},
      {"up leaves", kFieldText, 10, false, false, "", {t::kUp}, "", 161, 0},
      {"f11 is ignored", kFieldText, 10, false, false, "ab", {kF11, t::kEnter}, "ab", 13, 0},
      {"sharp s is typed", kFieldText, 10, false, false, "", {"\xE1", t::kEnter}, "\xE1", 13, 0},
      {"the first character replaces the text",
       kFieldText,
       10,
       true,
       false,
       "Fahrer2",
       {"Meier", t::kEnter},
       "Meier",
       13,
       0},
      {"after a moving key typing overwrites under the cursor",
       kFieldText,
       10,
       true,
       false,
       "abc",
       {t::kHome, "xy", t::kEnter},
       "xyc",
       13,
       0},
      {"with the cursor at the end the first character is added",
       kFieldText,
       10,
       false,
       false,
       "ab",
       {"c", t::kEnter},
       "abc",
       13,
       0},
      {"del and ins",
       kFieldText,
       10,
       true,
       false,
       "abc",
       {t::kDel, t::kIns, t::kEnter},
       " bc",
       13,
       0},
      {"ins refused when full",
       kFieldText,
       3,
       true,
       false,
       "abc",
       {t::kIns, t::kEnter},
       "abc",
       13,
       0},
      {"home, end, backspace",
       kFieldText,
       10,
       false,
       false,
       "abc",
       {t::kHome, t::kBackspace, t::kEnd, t::kBackspace, t::kEnter},
       "ab",
       13,
       0},
      {"ctrl+t cuts from the cursor",
       kFieldText,
       10,
       false,
       false,
       "abcdef",
       {t::kLeft, t::kLeft, t::kLeft, kCtrlT, t::kEnter},
       "abc",
       13,
       0},
      {"ctrl+y clears",
       kFieldText,
       10,
       false,
       false,
       "abcdef",
       {kCtrlY, "z", t::kEnter},
       "z",
       13,
       0},
      {"right past the end beeps",
       kFieldText,
       10,
       false,
       false,
       "ab",
       {t::kRight, t::kEnter},
       "ab",
       13,
       1},
      {"left at the start beeps",
       kFieldText,
       10,
       true,
       false,
       "ab",
       {t::kLeft, t::kEnter},
       "ab",
       13,
       1},
      {"8 wide auto-accept", kFieldText, 8, false, false, "", {"abcdefghX"}, "abcdefgh", 13, 0, 1},
      {"8 wide no auto-accept",
       kFieldText,
       8,
       false,
       true,
       "",
       {"abcdefghX", t::kEsc},
       "abcdefgh",
       164,
       0},
      {"overwriting the last character does not accept",
       kFieldText,
       3,
       true,
       false,
       "abc",
       {t::kEnd, t::kLeft, "z", t::kEnter},
       "abz",
       13,
       0},
      {"unknown type is text", 9, 3, false, false, "", {"1a", t::kEnter}, "1a", 13, 0},
      {"real with comma", kFieldReal, 8, false, false, "", {"3,5", t::kEnter}, "3,5", 13, 0},
      {"empty real cannot be left with enter",
       kFieldReal,
       8,
       false,
       false,
       "",
       {t::kEnter, "0", t::kEnter},
       "0",
       13,
       1},
      {"integer 12a cannot be left with enter",
       kFieldInteger,
       5,
       false,
       false,
       "",
       {"12a", t::kEnter, t::kDown, t::kBackspace, t::kEnter},
       "12",
       13,
       2},
      // Esc ends, as the box says: what does not convert gives way to the start text.
      {"esc leaves 12a with the old integer",
       kFieldInteger,
       5,
       false,
       false,
       "7",
       {"12a", t::kEsc},
       "7",
       164,
       0},
      {"esc leaves a real typed over with the old real",
       kFieldReal,
       5,
       true,
       true,
       "5.00",
       {"x", t::kEsc},
       "5.00",
       164,
       0},
      {"esc keeps a real that converts",
       kFieldReal,
       5,
       true,
       true,
       "5.00",
       {"4.5", t::kEsc},
       "4.5",
       164,
       0},
      {"esc leaves a date that does not read with the old date",
       kFieldDate,
       10,
       true,
       true,
       "01.06.2026",
       {"1.7.2026", t::kEsc},
       "01.06.2026",
       164,
       0},
      {"integer 7.0 refused",
       kFieldInteger,
       5,
       false,
       false,
       "7.0",
       {t::kEnter, kCtrlY, "7", t::kEnter},
       "7",
       13,
       1},
      {"date 31.02.2000", kFieldDate, 3, false, false, "", {"31.02.2000"}, "31.02.2000", 13, 0},
      {"date 1.02.2000 refused",
       kFieldDate,
       0,
       false,
       false,
       "",
       {"1.02.2000", t::kEnter, t::kEnter, kCtrlY, "01.02.2000"},
       "01.02.2000",
       13,
       2},
      {"date cut short refused",
       kFieldDate,
       10,
       false,
       false,
       "",
       {"05.03", t::kEnter, ".19", t::kEnter, "99"},
       "05.03.1999",
       13,
       2},
      {"date 00.00.0000 refused",
       kFieldDate,
       10,
       false,
       true,
       "00.00.0000",
       {t::kEnter, kCtrlY, "1 .1 .2000", t::kEnter},
       "01.01.2000",
       13,
       1},
      {"time 00:00:00 refused",
       kFieldTime,
       20,
       false,
       false,
       "",
       {"00:00:00", kCtrlY, "12:00:00"},
       "12:00:00",
       13,
       1},
      {"time 7:05:00 refused",
       kFieldTime,
       8,
       false,
       false,
       "",
       {"7:05:00", t::kEnter, t::kHome, t::kIns, t::kEnter},
       "07:05:00",
       13,
       1},
      {"time with a leading blank",
       kFieldTime,
       8,
       false,
       false,
       "",
       {" 7:05:00"},
       "07:05:00",
       13,
       0},
      {"time 24:00:00 refused",
       kFieldTime,
       8,
       false,
       false,
       "24:00:00",
       {t::kEnter, t::kHome, "23", t::kEnter},
       "23:00:00",
       13,
       1},
      {"time without seconds refused",
       kFieldTime,
       8,
       false,
       false,
       "12:30",
       {t::kEnter, ":00"},
       "12:30:00",
       13,
       1},
      {"j becomes J", kFieldYesNo, 5, false, false, "", {"j"}, "J", 13, 0},
      {"n with esc", kFieldYesNo, 5, false, true, "", {"n", t::kEsc}, "N", 164, 0},
      {"x refused",
       kFieldYesNo,
       5,
       false,
       false,
       "",
       {"x", t::kEnter, t::kBackspace, "N"},
       "N",
       13,
       2},
      {"empty J/N refused", kFieldYesNo, 1, false, false, "", {t::kEnter, "j"}, "J", 13, 1},
  };
  // Width overrides show in the rows. "date 1.02.2000 refused" asks for width 0, but typing ten
  // characters still accepts at once, since the date field is always 10 wide. "time 00:00:00
  // refused" asks for 20, yet the eighth character already triggers the check and a beep. Running
  // SetUp again for each row keeps tones and pending keys from adding to the next row's counts.
  for (const FieldCase& c : cases) {
    SetUp();
    Push(c.keys);
    // Column 2, row 3. The false after cursor_at_start turns off the highlight bar that the layout
    // test turns on. "Feld:" is the label, and the empty last argument leaves no help line.
    const ui::InputResult r = ui::InputField(2, 3, c.width, c.type, c.cursor_at_start, false,
                                             c.no_auto_accept, "Feld:", c.start, "");
    EXPECT_EQ(r.text, c.text) << c.what;
    EXPECT_EQ(r.exit_key, c.exit_key) << c.what;
    // Tones counts every beep since SetUp, so a row expecting 2 fails if a refused key beeps twice
    // or not at all.
    EXPECT_EQ(t::Tones().size(), c.tones) << c.what;
    EXPECT_EQ(t::KeysPending(), c.keys_left) << c.what;
  }
}

// Without an Enter the script runs out while the field waits for a key, and the backend throws
// KeysExhausted, which leaves the screen frozen mid-edit for the checks below.
TEST_F(InputFieldTest, LayoutHighlightAndHelpLine) {
  t::PushText("o");
  // No Enter: the field is still open when the script runs out, so the screen shows it
  // while editing.
  EXPECT_THROW(ui::InputField(2, 3, 6, ui::kFieldText, false, true, false, "Name:", "Bob", "Hilfe"),
               t::KeysExhausted);
  // The label starts at column 2, so "Name:" fills columns 2 to 6 and the field starts at 2 + 5 +
  // 1 = 8. Six wide, it covers columns 8 to 13. After "Bobo" the cursor sits at 8 + 4 = 12, and
  // column 14 keeps the row's normal attribute.
  EXPECT_EQ(platform::ScreenRowUtf8(3).substr(0, 14), " Name: Bobo   ");
  EXPECT_EQ(platform::GetCell(8, 3).attr, 0x70);   // bar: light grey behind black
  EXPECT_EQ(platform::GetCell(13, 3).attr, 0x70);  // blanks to the width
  EXPECT_EQ(platform::GetCell(14, 3).attr, platform::GetCell(60, 3).attr);
  EXPECT_EQ(platform::CursorColumn(), 12);
  // "Hilfe" starts at column trunc(39 - 2.5) + 1 in the help colour.
  EXPECT_EQ(platform::ScreenRowUtf8(25).substr(36, 5), "Hilfe");
  EXPECT_EQ(platform::GetCell(37, 25).attr, 0x0E);

  // A second run on a reset screen: Enter closes the field, the bar goes back to the current
  // colours and row 25 loses the help text.
  SetUp();
  t::PushText("o");
  t::PushKey(t::kEnter);
  const auto r =
      ui::InputField(2, 3, 6, ui::kFieldText, false, true, false, "Name:", "Bob", "Hilfe");
  EXPECT_EQ(r.text, "Bobo");
  EXPECT_EQ(platform::ScreenRowUtf8(3).substr(0, 14), " Name: Bobo   ");
  EXPECT_EQ(platform::GetCell(8, 3).attr, 0x0F);  // back in the current colours
  EXPECT_EQ(platform::ScreenRowUtf8(25).find_first_not_of(' '), std::string::npos);
}

// A start text longer than the width is cut to it: "abcdefgh" at width 4 returns "abcd" on Enter.
TEST_F(InputFieldTest, ForcedWidthsAndLongStartText) {
  t::PushKey(t::kEnter);
  EXPECT_EQ(ui::InputField(1, 1, 4, ui::kFieldText, false, false, false, "", "abcdefgh", "").text,
            "abcd");
  // The date field is 10 wide whatever the caller asks: the screen shows a 10-wide area.
  platform::MoveCursor(1, 2);
  // With label "D" at column 1 the field starts at column 3, so the ten-character date covers
  // columns 3 to 12. Column 2 and columns 13 and 14 keep their '#', which proves the written area
  // is exactly 10 wide. No Enter is pushed, because the tenth character accepts the date.
  platform::PutText(std::string(20, '#'));
  t::PushText("05.03.1999");
  EXPECT_EQ(ui::InputField(1, 2, 3, ui::kFieldDate, false, false, false, "D", "", "").text,
            "05.03.1999");
  EXPECT_EQ(platform::ScreenRowUtf8(2).substr(0, 14), "D#05.03.1999##");
}

}  // namespace
