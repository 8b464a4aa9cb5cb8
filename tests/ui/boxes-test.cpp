// The screen stack, the error and message boxes, and the fatal end of the program.
#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "platform/test-backend.h"
#include "toolkit-fixture.h"
#include "ui/screen.h"

namespace {

using namespace toolkit_test;
using platform::test::KeysExhausted;
using platform::test::PushKey;

class Boxes : public Toolkit {};

// The text has two spaces before the number; the check looks for this exact string on row 24.
const std::string kStackFull = "Mehr als  25 Bild(er) auf dem Heap. Programm wird abgebrochen!";

// Two nested pushes with different cursors and colours: popping both gives back the image and
// cursor from the first push, and a third pop on the empty stack must change nothing.
TEST_F(Boxes, ScreenStackRestoresImageAndCursor) {
  FillPattern();
  ui::SetWindow(5, 5, 40, 20);
  platform::MoveCursor(6, 7);
  const std::string image = Image();
  ui::PushScreen();
  ui::SetColours(14, 1, true);
  platform::MoveCursor(1, 1);
  ui::PushScreen();
  ui::WriteAt(3, 3, "second");
  EXPECT_EQ(ui::ScreenDepth(), 2);
  ui::PopScreen();
  ui::PopScreen();
  EXPECT_EQ(Image(), image);
  EXPECT_EQ(platform::CursorColumn(), 6);
  EXPECT_EQ(platform::CursorRow(), 7);
  EXPECT_EQ(ui::ScreenDepth(), 0);
  ui::PopScreen();  // empty: nothing happens
  EXPECT_EQ(Image(), image);
}

// Box span, and where its title starts, for messages of several lengths.
TEST_F(Boxes, ErrorBoxWidths) {
  struct Case {
    int length, x1, x2;
  };
  // Messages of up to 12 characters, the empty one included, get the smallest box, columns 32 to
  // 48. Longer ones widen it: 13 gives 31 to 49, 20 gives 28 to 52, and 74 reaches columns 1 to
  // 79.
  const Case cases[] = {{3, 32, 48},  {11, 32, 48}, {12, 32, 48}, {13, 31, 49},
                        {20, 28, 52}, {74, 1, 79},  {0, 32, 48}};
  for (const Case& c : cases) {
    // The thrown wait leaves the previous box on the screen, so each case starts from a fresh
    // toolkit.
    ResetToolkit();
    // No key in the script: the box stays on the screen and the wait ends with an exception.
    EXPECT_THROW(ui::ErrorBox(std::string(c.length, 'm')), KeysExhausted);
    std::string row23 = Row(23);
    EXPECT_EQ(row23.find('\xDA') + 1, static_cast<size_t>(c.x1)) << c.length;
    EXPECT_EQ(row23.find('\xBF') + 1, static_cast<size_t>(c.x2)) << c.length;
    EXPECT_EQ(Ch(c.x1, 25), 0xC0) << c.length;
    EXPECT_EQ(Ch(c.x2, 25), 0xD9) << c.length;
    // The title starts 6 columns left of the box's middle. For 32 to 48 that is 32 + 8 - 6 = 34,
    // so ">> Fehler <<" fills columns 34 to 45.
    int title = c.x1 + (c.x2 - c.x1) / 2 - 6;
    EXPECT_EQ(Cols(23, title, title + 11), ">> Fehler <<") << c.length;
    EXPECT_EQ(Attr(title, 23), AttrOf(15, 4)) << c.length;
  }
}

TEST_F(Boxes, ErrorBoxOfThreeCharacters) {
  ui::SetColours(0, 3, false);
  EXPECT_THROW(ui::ErrorBox("abc"), KeysExhausted);
  // The border row is the corner, one line, the 12-character title, two lines and the corner. On
  // the row below, "abc" starts at column 38, 5 blanks after the side bar.
  EXPECT_EQ(Cols(23, 32, 48), "\xDA\xC4>> Fehler <<\xC4\xC4\xBF");
  EXPECT_EQ(Cols(24, 32, 48), "\xB3     abc       \xB3");
  for (int x = 32; x <= 48; ++x) EXPECT_EQ(Attr(x, 24), AttrOf(15, 4)) << x;
  EXPECT_EQ(Attr(31, 24), AttrOf(15, 0));
  // While the box waits, the cursor is hidden and exactly one tone has been asked of the backend.
  EXPECT_FALSE(ui::CursorVisible());
  ASSERT_EQ(platform::test::Tones().size(), 1u) << "BeepNow";
}

// The box saves and restores the image, window, cursor position, text attribute and cursor
// visibility, and its own screen push is popped again (depth 0).
TEST_F(Boxes, ErrorBoxLeavesEverythingAsItFoundIt) {
  FillPattern();
  ui::SetColours(0, 3, false);
  ui::SetWindow(10, 2, 50, 12);
  platform::MoveCursor(5, 6);
  const std::string image = Image();
  PushKey(platform::test::kEnter);  // ignored: only Esc ends the box
  PushKey('x');
  PushKey(platform::test::kEsc);
  ui::ErrorBox("Datei fehlt");
  EXPECT_EQ(platform::test::KeysPending(), 0u);
  EXPECT_EQ(Image(), image);
  ui::WindowState s = ui::SaveWindowState();
  EXPECT_EQ(s.x1, 10);
  EXPECT_EQ(s.y2, 12);
  EXPECT_EQ(s.column, 5);
  EXPECT_EQ(s.row, 6);
  EXPECT_EQ(platform::TextAttr(), AttrOf(0, 3));
  EXPECT_TRUE(ui::CursorVisible());
  EXPECT_EQ(ui::ScreenDepth(), 0);

  // The box gives back the cursor's earlier visibility rather than always showing it.
  ui::HideCursor();
  PushKey(platform::test::kEsc);
  ui::ErrorBox("x");
  EXPECT_FALSE(ui::CursorVisible()) << "a hidden cursor stays hidden";
}

// A pop-up at column 10, row 5, 20 wide and 5 high, clips to 11..30 and 6..10. The error box must
// return to that inner window, not to the remembered full-screen one.
TEST_F(Boxes, ErrorBoxInsideAPopupWindowGivesItBack) {
  ui::SetColours(0, 3, false);
  ui::OpenWindow(10, 5, 20, 5, "", 0x1E, 0x1F, 1, 14, false);
  platform::MoveCursor(2, 3);
  PushKey(platform::test::kEsc);
  ui::ErrorBox("x");
  int x1, y1, x2, y2;
  platform::ClipWindow(x1, y1, x2, y2);
  EXPECT_EQ(x1, 11);
  EXPECT_EQ(y1, 6);
  EXPECT_EQ(x2, 30);
  EXPECT_EQ(y2, 10);
  EXPECT_EQ(platform::CursorColumn(), 2);
  EXPECT_EQ(platform::CursorRow(), 3);
  // The text attribute comes back as the pop-up's, while the toolkit's current foreground stays
  // the 0 set before; the two are kept apart.
  EXPECT_EQ(platform::TextAttr(), AttrOf(14, 1)) << "the pop-up's colours";
  EXPECT_EQ(ui::CurrentFg(), 0);
  EXPECT_EQ(ui::SaveWindowState().x2, 80) << "remembered window unchanged";
}

TEST_F(Boxes, MessageBox) {
  ui::SetColours(0, 3, false);
  // Title of 9, message of 5: w = 14, columns 10 to 25.
  EXPECT_THROW(ui::MessageBox(10, 4, "Achtung!!", "Hallo"), KeysExhausted);
  EXPECT_EQ(Ch(10, 4), 0xDA);
  EXPECT_EQ(Ch(25, 4), 0xBF);
  EXPECT_EQ(Ch(25, 6), 0xD9);
  EXPECT_EQ(Cols(4, 13, 21), "Achtung!!");
  EXPECT_EQ(Cols(5, 11, 24), "    Hallo     ");
  EXPECT_EQ(Attr(11, 5), AttrOf(15, 1));
  ASSERT_EQ(platform::test::Tones().size(), 1u);

  // With Esc queued the box ends by itself, and the screen must be exactly as it was before the
  // box.
  ResetToolkit();
  FillPattern();
  const std::string image = Image();
  PushKey(platform::test::kEsc);
  ui::MessageBox(10, 4, "T", "M");
  EXPECT_EQ(Image(), image);
}

// Filling the stack to kMaxScreens leaves no room, so the next push shows the fatal box instead of
// saving another image. Text drawn on row 1 stays visible because the box covers only its own
// rows.
TEST_F(Boxes, FullScreenStackShowsTheFatalBox) {
  for (int i = 0; i < ui::kMaxScreens; ++i) ui::PushScreen();
  ui::WriteAt(1, 1, "covered");
  EXPECT_THROW(ui::PushScreen(), KeysExhausted);
  EXPECT_EQ(ui::ScreenDepth(), ui::kMaxScreens) << "no further image";
  EXPECT_NE(Row(24).find(kStackFull), std::string::npos);
  EXPECT_EQ(Cols(1, 1, 7), "covered");
}

// A failure must read as one to whatever started the program.
TEST_F(Boxes, FullScreenStackEndsTheProgramWithAFailure) {
  // The death tests run in a child process; queuing Esc lets the fatal box close so the child
  // reaches its exit with kFatalExitStatus.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        for (int i = 0; i < ui::kMaxScreens; ++i) ui::PushScreen();
        PushKey(platform::test::kEsc);
        ui::PushScreen();
      },
      ::testing::ExitedWithCode(ui::kFatalExitStatus), "");
}

TEST_F(Boxes, FatalErrorClearsTheScreenBeforeTheEnd) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child reports the screen it leaves behind on stderr from an exit handler.
  EXPECT_EXIT(
      {
        ui::SetColours(14, 1, false);
        ui::SetWindow(10, 10, 20, 20);
        FillPattern();
        std::atexit([] {
          // This runs in the child after FatalError ends it. It checks rows 1 and 24 and the
          // attribute of cell (80, 25); expecting "blank attr=7" means the screen was cleared and
          // the attribute reset.
          bool blank = Row(1) == std::string(80, ' ') && Row(24) == std::string(80, ' ');
          fprintf(stderr, "%s attr=%d", blank ? "blank" : "not blank", Attr(80, 25));
        });
        PushKey(platform::test::kEsc);
        ui::FatalError("kaputt");
      },
      ::testing::ExitedWithCode(ui::kFatalExitStatus), "blank attr=7");
}

}  // namespace
