// Colours, text output, frames and fixed-width texts on the screen model.
#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "toolkit-fixture.h"
#include "ui/screen.h"

namespace {

using namespace toolkit_test;

// Tests the ui drawing layer against the test console backend: fixed-width texts, colour checks
// and their fallbacks, positioned and centred writing, lines, frames with titles, cursor, beeps
// and the start state. Drawing inherits Toolkit, whose SetUp and TearDown reset the toolkit, so
// each test begins with 15 on 0 on a blank full screen; tests drawing several cases call
// ResetToolkit between them. Ch and Attr take column then row, Cols takes a row then a column
// range, and AttrOf builds the expected byte as fg + 16 * bg.
class Drawing : public Toolkit {};

TEST(FixedWidth, PadCentreAndCut) {
  struct Case {
    const char* what;
    std::string got, want;
  };
  // Cutting keeps the middle for CentreText, dropping excess div 2 from the left and the rest from
  // the right (abcdef to 4 loses one each side, abcde to 4 one on the right). PadLeft and PadRight
  // keep the start, widths of 0 or less give an empty text, and 300 is cut to 255.
  const Case cases[] = {
      {"centre longer keeps the middle", ui::CentreText("abcdef", 4, '*'), "bcde"},
      {"centre odd room puts the extra fill right", ui::CentreText("ab", 5, '*'), "*ab**"},
      {"centre longer by one", ui::CentreText("abcde", 4, '*'), "abcd"},
      {"centre exact", ui::CentreText("abc", 3, '*'), "abc"},
      {"centre empty", ui::CentreText("", 3, '*'), "***"},
      {"pad left", ui::PadLeft("abc", 5, '*'), "**abc"},
      {"pad left longer keeps the start", ui::PadLeft("abcdef", 4, '*'), "abcd"},
      {"pad right", ui::PadRight("abc", 5, '*'), "abc**"},
      {"pad right longer", ui::PadRight("abcdef", 4, '*'), "abcd"},
      {"pad right default blank", ui::PadRight("x", 3), "x  "},
      {"width 0", ui::PadLeft("abc", 0, '*'), ""},
      {"negative width", ui::CentreText("abc", -2, '*'), ""},
      {"at most 255", ui::PadRight("a", 300, '*'), "a" + std::string(254, '*')},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST_F(Drawing, SetColoursChecksAndApplies) {
  struct Case {
    int fg, bg, want_fg, want_bg;
  };
  // Foreground outside 0 to 15 becomes 15, background outside 0 to 7 becomes 0, then equal colours
  // give 15 on 0: 0 on 8 becomes 0 on 0 and so 15 on 0, while 16 on 3 only loses its foreground.
  const Case cases[] = {{3, 3, 15, 0}, {20, 9, 15, 0}, {14, 1, 14, 1},  {-1, 2, 15, 2},
                        {0, 8, 15, 0}, {0, 7, 0, 7},   {15, -1, 15, 0}, {16, 3, 15, 3}};
  for (const Case& c : cases) {
    ui::SetColours(c.fg, c.bg, false);
    EXPECT_EQ(ui::CurrentFg(), c.want_fg) << c.fg << " on " << c.bg;
    EXPECT_EQ(ui::CurrentBg(), c.want_bg) << c.fg << " on " << c.bg;
    EXPECT_EQ(platform::TextAttr(), AttrOf(c.want_fg, c.want_bg)) << c.fg << " on " << c.bg;
  }
  // On a monochrome text display the attribute is 15 on 0 whatever is asked for.
  platform::SetDisplayKind(false, false);
  ui::SetColours(14, 1, false);
  EXPECT_EQ(platform::TextAttr(), AttrOf(15, 0)) << "monochrome text display";
}

// Clear true blanks only columns 10 to 20 of rows 5 and 6 in the new colours; row 1 keeps its text
// and column 21 keeps 15 on 0.
TEST_F(Drawing, SetColoursClearsOnlyTheActiveWindow) {
  ui::WriteAt(1, 1, "outside");
  ui::SetWindow(10, 5, 20, 6);
  ui::WriteAt(1, 1, "inside");
  ui::SetColours(14, 1, true);
  EXPECT_EQ(Cols(1, 1, 7), "outside");
  EXPECT_EQ(Cols(5, 10, 20), std::string(11, ' '));
  EXPECT_EQ(Attr(20, 6), AttrOf(14, 1));
  EXPECT_EQ(Attr(21, 6), AttrOf(15, 0));
}

// One save slot: the second push overwrites the 1 on 2 saved by the first, and each pop restores
// that same slot.
TEST_F(Drawing, PushAndPopColoursKeepOneSlot) {
  ui::SetColours(1, 2, false);
  ui::PushColours(3, 4, false);
  ui::PushColours(5, 6, false);  // overwrites the slot with 3 on 4
  ui::PopColours(false);
  EXPECT_EQ(ui::CurrentFg(), 3);
  EXPECT_EQ(ui::CurrentBg(), 4);
  ui::PopColours(false);
  EXPECT_EQ(ui::CurrentFg(), 3) << "no nesting";
}

TEST_F(Drawing, InverseAndBlinkAreTemporary) {
  ui::SetColours(15, 1, false);
  // Inverse swaps the colours and keeps the low three bits of the new background, so 15 on 1 gives
  // 1 on 7; blink adds the 0x80 bit.
  ui::InverseOn();
  EXPECT_EQ(platform::TextAttr(), AttrOf(1, 7)) << "white gives light grey";
  ui::InverseOff();
  EXPECT_EQ(platform::TextAttr(), AttrOf(15, 1));
  ui::BlinkOn();
  EXPECT_EQ(platform::TextAttr(), AttrOf(15, 1) | 0x80);
  ui::BlinkOff();
  EXPECT_EQ(platform::TextAttr(), AttrOf(15, 1));
}

TEST_F(Drawing, WriteAtTakesAtMost79Characters) {
  ui::WriteAt(1, 3, std::string(85, 'x'));
  EXPECT_EQ(Row(3), std::string(79, 'x') + " ");
  EXPECT_EQ(Row(4), std::string(80, ' '));
}

TEST_F(Drawing, WriteAtColourFallsBackToTheCurrentColours) {
  ui::SetColours(7, 1, false);
  // A colour equal to the background falls back to CurrentFg, and any colour given holds for that
  // call only.
  ui::WriteAtColour(1, 1, 14, "a");
  ui::WriteAtColour(1, 2, 1, "b");  // the background's own colour
  ui::WriteAt(1, 3, "c");
  EXPECT_EQ(Attr(1, 1), AttrOf(14, 1));
  EXPECT_EQ(Attr(1, 2), AttrOf(7, 1));
  EXPECT_EQ(Attr(1, 3), AttrOf(7, 1)) << "text colour back to CurrentFg";
  platform::SetDisplayKind(false, false);
  ui::WriteAtColour(1, 4, 14, "d");
  EXPECT_EQ(Attr(1, 4), AttrOf(7, 1));
}

TEST_F(Drawing, WriteCentredColumn) {
  struct Case {
    int x1, x2, length, want;
  };
  // The first column is x1 + (x2 - x1 - length) / 2, truncating: 33 to 47 with 3 gives 33 + 11 / 2
  // = 38, and 10 to 10 with 5 gives 10 + (-5) / 2 = 8, left of x1.
  const Case cases[] = {{1, 79, 20, 30}, {1, 80, 3, 39}, {33, 47, 3, 38},
                        {33, 47, 4, 38}, {10, 10, 5, 8}, {1, 79, 79, 1}};
  for (const Case& c : cases) {
    ResetToolkit();
    ui::WriteCentred(c.x1, c.x2, 2, std::string(c.length, 'q'), false, false);
    EXPECT_EQ(Row(2).find('q') + 1, static_cast<size_t>(c.want))
        << c.x1 << "-" << c.x2 << " length " << c.length;
  }
}

TEST_F(Drawing, WriteCentredInverseAndBlinkForTheTextAlone) {
  ui::SetColours(14, 1, false);
  // Inverse gives 1 on 6, as 14 keeps only its low bits as background; the WriteAt below shows
  // both effects end with the call.
  ui::WriteCentred(1, 11, 1, "ab", true, false);
  ui::WriteCentred(1, 11, 2, "ab", false, true);
  ui::WriteAt(1, 3, "c");
  EXPECT_EQ(Attr(6, 1), AttrOf(1, 6));
  EXPECT_EQ(Attr(6, 2), AttrOf(14, 1) | 0x80);
  EXPECT_EQ(Attr(1, 3), AttrOf(14, 1));
}

TEST_F(Drawing, LinesAndStatusLine) {
  // The arguments run column, row, count, character: columns 3 to 7 of row 2, then rows 4 to 6 of
  // column 10.
  ui::DrawHLine(3, 2, 5, '-');
  ui::DrawVLine(10, 4, 3, '|');
  EXPECT_EQ(Cols(2, 1, 9), "  -----  ");
  EXPECT_EQ(std::string() + char(Ch(10, 3)) + char(Ch(10, 4)) + char(Ch(10, 6)) + char(Ch(10, 7)),
            " || ");
  ui::WriteAt(1, 25, std::string(79, 'z'));
  ui::WriteAt(1, 24, "keep");
  ui::SetColours(0, 3, false);
  ui::ClearStatusLine();
  EXPECT_EQ(Row(25), std::string(80, ' '));
  EXPECT_EQ(Attr(80, 25), AttrOf(0, 3));
  EXPECT_EQ(Cols(24, 1, 4), "keep");
}

TEST_F(Drawing, FrameStylesAndCorners) {
  struct Case {
    int style;
    const char* chars;  // top left, top, top right, left, right, bottom left, bottom, bottom right
  };
  const Case cases[] = {
      {ui::kFrameSingle, "\xDA\xC4\xBF\xB3\xB3\xC0\xC4\xD9"},
      {ui::kFrameDouble, "\xC9\xCD\xBB\xBA\xBA\xC8\xCD\xBC"},
      {ui::kFrameHalfBlocks, "\xDC\xDC\xDC\xDD\xDE\xDF\xDF\xDF"},
      {ui::kFrameSquares, "\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE"},
      {1, "\xDA\xC4\xBF\xB3\xB3\xC0\xC4\xD9"},
  };
  for (const Case& c : cases) {
    ResetToolkit();
    ui::DrawFrame(5, 3, 9, 6, c.style, false, "", "");
    std::string got = {char(Ch(5, 3)), char(Ch(6, 3)), char(Ch(9, 3)), char(Ch(5, 4)),
                       char(Ch(9, 5)), char(Ch(5, 6)), char(Ch(8, 6)), char(Ch(9, 6))};
    EXPECT_EQ(got, c.chars) << "style " << c.style;
    EXPECT_EQ(Cols(4, 6, 8), "   ") << "inside untouched";
    EXPECT_EQ(Ch(10, 3), ' ');
  }
}

// Writing the last cell must not scroll, or the corner at row 1 would move up and be lost.
TEST_F(Drawing, FrameOnTheLastCellDoesNotScroll) {
  ui::WriteAt(1, 1, "top");
  ui::DrawFrame(1, 1, 80, 25, ui::kFrameDouble, false, "", "");
  EXPECT_EQ(Ch(80, 25), 0xBC);
  EXPECT_EQ(Ch(1, 1), 0xC9);
}

TEST_F(Drawing, FrameTitleRules) {
  // x1 10, x2 20: room for 8 characters, centred at 10 + 5 - length div 2.
  struct Case {
    const char* title;
    int want_column;  // 0: left out
  };
  const Case cases[] = {{"12345678", 11}, {"123456789", 0}, {"abc", 14}, {"", 0}};
  // Worked: 12345678 starts at 10 + 5 - 4 = 11 and abc at 10 + 5 - 1 = 14; nine characters exceed
  // the room, so neither title nor footer is drawn.
  for (const Case& c : cases) {
    ResetToolkit();
    ui::SetColours(0, 3, false);
    ui::DrawFrame(10, 2, 20, 5, ui::kFrameSingle, false, c.title, c.title);
    size_t top = Row(2).find_first_not_of("\xDA\xC4\xBF ");
    size_t bottom = Row(5).find_first_not_of("\xC0\xC4\xD9 ");
    if (c.want_column == 0) {
      EXPECT_EQ(top, std::string::npos) << c.title;
      EXPECT_EQ(bottom, std::string::npos) << c.title;
      continue;
    }
    EXPECT_EQ(top + 1, static_cast<size_t>(c.want_column)) << c.title;
    EXPECT_EQ(Row(2).substr(top, strlen(c.title)), c.title);
    EXPECT_EQ(bottom, top) << "footer like the title";
    EXPECT_EQ(Attr(c.want_column, 2), AttrOf(ui::TitleColour, 3));
    EXPECT_EQ(Attr(c.want_column, 5), AttrOf(ui::FooterColour, 3));
    EXPECT_EQ(Attr(10, 2), AttrOf(0, 3)) << "frame in the current colours";
  }
}

TEST_F(Drawing, FrameClearsTheActiveWindowFirst) {
  ui::WriteAt(30, 10, "gone");
  ui::DrawFrame(1, 1, 5, 3, ui::kFrameSingle, true, "", "");
  EXPECT_EQ(Cols(10, 30, 33), "    ");
  EXPECT_EQ(Ch(1, 1), 0xDA);
}

TEST_F(Drawing, CursorVisibilityAndBeeps) {
  ui::HideCursor();
  EXPECT_FALSE(ui::CursorVisible());
  EXPECT_EQ(platform::GetCursorShape(), platform::kCursorHidden);
  ui::ShowCursor();
  EXPECT_TRUE(ui::CursorVisible());
  EXPECT_NE(platform::GetCursorShape(), platform::kCursorHidden);

  // Three tones of BeepFrequency and BeepDuration are recorded, each starting where the last one
  // ends.
  ui::Beep(2);
  ui::BeepNow();
  const auto& tones = platform::test::Tones();
  ASSERT_EQ(tones.size(), 3u);
  for (const auto& t : tones) {
    EXPECT_EQ(t.hz, ui::BeepFrequency);
    EXPECT_EQ(t.length_ms, ui::BeepDuration);
  }
  EXPECT_EQ(tones[1].start_ms, tones[0].start_ms + ui::BeepDuration) << "no pause between";
}

}  // namespace

namespace {

using namespace toolkit_test;

// Without the fixture, colours, slot, a numbered window, a pop-up, a pushed screen, hidden cursor
// and text are set first, and StartToolkit must undo every one of them.
TEST(StartToolkit, GivesTheStateAtStart) {
  platform::test::Reset();
  ui::SetColours(14, 1, false);
  ui::PushColours(2, 3, false);
  ui::DefineWindow(1, 10, 5, 30, 10, 1, 14, 1, "", "");
  ui::OpenWindow(10, 5, 5, 5, "", 0x1E, 0x1F, 1, 14, false);
  ui::PushScreen();
  ui::HideCursor();
  ui::WriteAt(1, 1, "old");

  ui::StartToolkit();
  EXPECT_EQ(ui::CurrentFg(), 15);
  EXPECT_EQ(ui::CurrentBg(), 0);
  EXPECT_EQ(platform::TextAttr(), AttrOf(15, 0));
  ui::PopColours(false);
  EXPECT_EQ(ui::CurrentFg(), 15) << "the save slot starts as 15 on 0";
  EXPECT_EQ(ui::OpenWindowCount(), 0);
  EXPECT_EQ(ui::ScreenDepth(), 0);
  EXPECT_TRUE(ui::CursorVisible());
  EXPECT_EQ(ui::SaveWindowState().x2, 80);
  EXPECT_EQ(Row(6), std::string(80, ' ')) << "cleared";
  ui::SetWindow(2, 2, 5, 5);
  ui::SelectWindow(1, false);
  EXPECT_EQ(ui::SaveWindowState().x1, 2) << "numbered windows undefined";
}

}  // namespace
