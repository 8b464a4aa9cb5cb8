/*
 * Checks the text screen model behind the console calls, code page 437 conversion, and the test
 * backend's clock and key script. ScreenModel resets the test backend before each test and reads
 * rows back as code page 437 strings, where string index = column - 1. SetClipWindow takes
 * absolute 1-based corners, while MoveCursor and the text calls work relative to that window.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/test-backend.h"

namespace {

using platform::GetCell;

class ScreenModel : public ::testing::Test {
 protected:
  void SetUp() override { platform::test::Reset(); }
  static std::string Row(int row) { return platform::ScreenRowCp437(row); }
};

TEST_F(ScreenModel, TextWrapsAtTheWindowEdgeAndScrollsOnlyWhenWrittenBelow) {
  // Columns 11-15 on rows 3-4 show up as substr(10, 5) of rows 3 and 4.
  platform::SetClipWindow(11, 3, 15, 4);  // 5 x 2
  platform::PutText("abcdefgh");
  // "abcde" fills row 3, and 'f' wraps to the start of row 4.
  EXPECT_EQ(Row(3).substr(10, 5), "abcde");
  EXPECT_EQ(Row(4).substr(10, 5), "fgh  ");
  // "ij" fills the bottom-right cell. The window scrolls only when the next character is written.
  platform::PutText("ij");  // fills the last cell: nothing scrolls yet
  EXPECT_EQ(Row(3).substr(10, 5), "abcde");
  EXPECT_EQ(Row(4).substr(10, 5), "fghij");
  // 'k' moves the window's rows up by one and starts on a blank bottom row; row 2 and column 10
  // are untouched.
  platform::PutText("k");  // written below the last row
  EXPECT_EQ(Row(3).substr(10, 5), "fghij");
  EXPECT_EQ(Row(4).substr(10, 5), "k    ");
  EXPECT_EQ(Row(2).substr(10, 5), "     ") << "rows outside the window stay";
  EXPECT_EQ(Row(3).substr(9, 1), " ");
}

TEST_F(ScreenModel, CursorPositionsAreRelativeAndOutsideMovesAreIgnored) {
  // The window is 11 columns by 4 rows, so valid relative positions are columns 1-11 and rows 1-4.
  platform::SetClipWindow(10, 5, 20, 8);
  struct Case {
    int column, row, want_column, want_row;
  };
  // Moves beyond the window, such as (12,1), (0,2) and (3,5), are ignored, and the cursor stays at
  // the previous (11,4). The last move to (2,2) is absolute column 11, row 6.
  const Case cases[] = {{1, 1, 1, 1},  {11, 4, 11, 4}, {12, 1, 11, 4},
                        {0, 2, 11, 4}, {3, 5, 11, 4},  {2, 2, 2, 2}};
  for (const Case& c : cases) {
    platform::MoveCursor(c.column, c.row);
    EXPECT_EQ(platform::CursorColumn(), c.want_column) << c.column << "," << c.row;
    EXPECT_EQ(platform::CursorRow(), c.want_row) << c.column << "," << c.row;
  }
  platform::PutText("X");
  EXPECT_EQ(GetCell(11, 6).ch, 'X');
}

TEST_F(ScreenModel, AttributesFollowColourAndBlinkRules) {
  struct Case {
    int fg, bg;
    uint8_t attr;
  };
  // Each attribute is background in the high nibble and foreground in the low one. A foreground of
  // 16 or more sets the blink bit 0x80, and the background keeps only its low 3 bits. For example,
  // 20 on 4 gives 0x80 | 0x40 | 4 = 0xC4, and 3 on 9 gives 0x10 | 3 = 0x13.
  const Case cases[] = {{15, 0, 0x0F}, {14, 1, 0x1E}, {20, 4, 0xC4}, {31, 7, 0xFF}, {3, 9, 0x13}};
  for (const Case& c : cases) {
    platform::ResetTextAttr();
    platform::SetTextColour(c.fg);
    platform::SetBackColour(c.bg);
    EXPECT_EQ(platform::TextAttr(), c.attr) << c.fg << " on " << c.bg;
  }
  platform::ResetTextAttr();
  EXPECT_EQ(platform::TextAttr(), platform::kStartAttr);
}

// Stored names may hold any byte: each is drawn as its glyph and none moves the cursor.
TEST_F(ScreenModel, ControlBytesAreGlyphs) {
  // BEL, BS, TAB, LF, FF, CR, ESC, NUL, DEL and 0xFF each take one cell, so after "a", the byte
  // and "b" written from column 5 the cursor stands at column 8.
  for (int byte : {7, 8, 9, 10, 12, 13, 27, 0, 0x7F, 0xFF}) {
    platform::ClearWindow();
    platform::SetClipWindow(1, 1, 80, 25);
    platform::MoveCursor(5, 3);
    platform::PutText(std::string("a") + static_cast<char>(byte) + "b");
    EXPECT_EQ(platform::GetCell(6, 3).ch, byte) << byte;
    EXPECT_EQ(platform::GetCell(7, 3).ch, 'b') << byte;
    EXPECT_EQ(platform::CursorColumn(), 8) << byte;
    EXPECT_EQ(platform::CursorRow(), 3) << byte;
  }
  // The BEL byte printed as a glyph rang nothing; only RingBell counts.
  EXPECT_EQ(platform::test::BellCount(), 0);
  platform::RingBell();
  EXPECT_EQ(platform::test::BellCount(), 1);
}

TEST_F(ScreenModel, InsertAndDeleteLineStayInsideTheWindow) {
  for (int row = 1; row <= 4; ++row) {
    platform::MoveCursor(1, row);
    platform::PutText(std::string(1, static_cast<char>('0' + row)) + "xxxxxxxxxx");
  }
  // The window covers columns 2-6 of rows 1-3, so relative (1,2) is absolute column 2, row 2.
  platform::SetClipWindow(2, 1, 6, 3);
  platform::MoveCursor(1, 2);
  // Only columns 2-6 shift down and blank, so row 2 keeps '2' at column 1 and 'x' at column 7, and
  // row 4 below the window stays as it was.
  platform::InsertLine();
  EXPECT_EQ(Row(1).substr(0, 7), "1xxxxxx");
  EXPECT_EQ(Row(2).substr(0, 7), "2     x");
  EXPECT_EQ(Row(3).substr(0, 7), "3xxxxxx");
  EXPECT_EQ(Row(4).substr(0, 7), "4xxxxxx") << "below the window";
  // DeleteLine pulls row 3's window part up and blanks the window's bottom row 3.
  platform::DeleteLine();
  EXPECT_EQ(Row(2).substr(0, 7), "2xxxxxx");
  EXPECT_EQ(Row(3).substr(0, 7), "3     x");
  platform::MoveCursor(3, 1);
  // Relative (3,1) is absolute column 4, so clearing to the window's right edge blanks columns 4-6
  // and leaves column 7.
  platform::ClearToLineEnd();
  EXPECT_EQ(Row(1).substr(0, 7), "1xx   x");
}

TEST_F(ScreenModel, ImageRestoresEveryCharacterAndColour) {
  // 2000 cells are exactly 80 x 25. Cell i gets character i % 256 and attribute i * 7.
  for (int i = 0; i < 2000; ++i) {
    platform::PutCell(i % 80 + 1, i / 80 + 1,
                      {static_cast<uint8_t>(i % 256), static_cast<uint8_t>(i * 7)});
  }
  std::vector<uint8_t> saved(platform::kImageBytes), other(platform::kImageBytes, 0x41);
  platform::ReadScreen(saved.data());
  // The image holds two bytes per cell in row order, character first. Cell 81, at column 2 of row
  // 2, starts at offset 162.
  EXPECT_EQ(saved[2 * 81], 81);
  EXPECT_EQ(saved[2 * 81 + 1], static_cast<uint8_t>(81 * 7)) << "attribute follows character";
  platform::WriteScreen(other.data());
  // An image of 0x41 bytes sets every character, including the last cell, to 0x41.
  EXPECT_EQ(GetCell(80, 25).ch, 0x41);
  platform::WriteScreen(saved.data());
  std::vector<uint8_t> again(platform::kImageBytes);
  platform::ReadScreen(again.data());
  EXPECT_EQ(again, saved);
}

TEST(Cp437, EveryCharacterHasItsOwnUnicodeEquivalent) {
  // Every byte from 1 to 255 maps to a distinct Unicode character that maps back; byte 0 is not
  // checked.
  for (int ch = 1; ch < 256; ++ch) {
    char32_t cp = platform::Cp437ToUnicode(static_cast<uint8_t>(ch));
    EXPECT_EQ(platform::UnicodeToCp437(cp), ch) << ch;
  }
  struct Case {
    const char* utf8;
    const char* cp437;
  };
  const Case cases[] = {{"Gr\u00fc\u00dfe",
                         "Gr\x81\xe1"
                         "e"},
                        {"\u00c4\u00d6\u00dc\u00e4\u00f6", "\x8e\x99\x9a\x84\x94"},
                        {"\u2554\u2550\u2557\u2502\u2588", "\xc9\xcd\xbb\xb3\xdb"},
                        {"\u20ac", "?"}};
  for (const Case& c : cases) {
    EXPECT_EQ(platform::Utf8ToCp437(c.utf8), c.cp437) << c.utf8;
    // The euro sign has no code page 437 code and becomes '?', so its reverse conversion is
    // skipped.
    if (std::string(c.cp437) != "?") {
      EXPECT_EQ(platform::Cp437ToUtf8(c.cp437), c.utf8);
    }
  }
}

TEST(TestBackend, ClockCrossesMidnightIntoTheNextDay) {
  platform::test::Reset();
  platform::test::SetDate({2024, 2, 28});
  // Sets the clock 500 ms before midnight; adding 1500 ms ends 1 s after midnight. In that year
  // month 2 has a day 29, so the date moves from day 28 to day 29 of the same month.
  platform::test::SetClock(24LL * 3600 * 1000 - 500);
  platform::test::AdvanceClock(1500);
  auto t = platform::TimeOfDay();
  EXPECT_EQ(t.hours * 3600 + t.minutes * 60 + t.seconds, 1);
  EXPECT_EQ(platform::Today().day, 29);
  EXPECT_EQ(platform::Today().month, 2);
}

TEST(TestBackend, ScriptedKeysArriveInTimeAndRunningOutEnds) {
  platform::test::Reset();
  // The key becomes due 3000 ms ahead, so KeyWaiting is false now, and ReadKeyWord advances the
  // clock by exactly those 3000 ms.
  platform::test::PushKeyAt(platform::test::ClockMs() + 3000, 0x1C0D);
  EXPECT_FALSE(platform::KeyWaiting());
  int64_t before = platform::MonotonicMs();
  EXPECT_EQ(platform::ReadKeyWord(), 0x1C0D);
  EXPECT_EQ(platform::MonotonicMs() - before, 3000);
  platform::test::PushKey(platform::test::F(1));
  // A function key reads as two characters, 0 and then its scan code 59.
  EXPECT_EQ(platform::ReadKeyChar(), 0);
  EXPECT_EQ(platform::ReadKeyChar(), 59);
  // With the script used up, ReadKeyWord throws KeysExhausted instead of waiting.
  EXPECT_THROW(platform::ReadKeyWord(), platform::test::KeysExhausted);
}

}  // namespace
