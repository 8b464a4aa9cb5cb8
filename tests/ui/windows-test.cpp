// The clip window, the numbered windows and the pop-up windows.
#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "toolkit-fixture.h"
#include "ui/screen.h"

namespace {

using namespace toolkit_test;

// Tests the clip window from SetWindow, the numbered windows that DefineWindow draws with frame,
// title and footer and SelectWindow activates, and pop-ups that OpenWindow draws and CloseWindow
// removes, last first. ExpectWindow checks the platform clip window and the toolkit's remembered
// window together, and Image reads the whole screen to show that refused calls and closed pop-ups
// leave no trace. The Windows fixture gives each test a reset toolkit.
class Windows : public Toolkit {};

void ExpectWindow(int x1, int y1, int x2, int y2, const char* what) {
  int a, b, c, d;
  platform::ClipWindow(a, b, c, d);
  EXPECT_EQ(a, x1) << what;
  EXPECT_EQ(b, y1) << what;
  EXPECT_EQ(c, x2) << what;
  EXPECT_EQ(d, y2) << what;
  // Only x1 and y2 of the remembered state are compared.
  ui::WindowState s = ui::SaveWindowState();
  EXPECT_EQ(s.x1, x1) << what;
  EXPECT_EQ(s.y2, y2) << what;
}

TEST_F(Windows, InvalidCornersChangeNothing) {
  ui::SetWindow(5, 6, 50, 20);
  struct Case {
    int x1, y1, x2, y2;
  };
  // Zero coordinates, x2 past 80, y2 past 25, x1 after x2 and y1 after y2 are each refused.
  const Case cases[] = {{0, 1, 10, 10}, {1, 0, 10, 10}, {1, 1, 81, 10},
                        {1, 1, 10, 26}, {11, 1, 10, 5}, {1, 6, 10, 5}};
  for (const Case& c : cases) {
    ui::SetWindow(c.x1, c.y1, c.x2, c.y2);
    ExpectWindow(5, 6, 50, 20, "invalid corners");
  }
  // 50 - 5 + 1 = 46 and 20 - 6 + 1 = 15.
  EXPECT_EQ(ui::WindowWidth(), 46);
  EXPECT_EQ(ui::WindowHeight(), 15);
  ui::SetWindow(80, 25, 80, 25);
  ExpectWindow(80, 25, 80, 25, "one cell");
  ui::FullScreen();
  EXPECT_EQ(ui::WindowWidth(), 80);
  EXPECT_EQ(ui::WindowHeight(), 25);
}

TEST_F(Windows, SaveAndRestoreState) {
  ui::SetWindow(10, 5, 30, 15);
  platform::MoveCursor(4, 3);
  ui::WindowState saved = ui::SaveWindowState();
  EXPECT_EQ(saved.column, 4);
  EXPECT_EQ(saved.row, 3);
  ui::FullScreen();
  ui::RestoreWindowState(saved);
  ExpectWindow(10, 5, 30, 15, "restored");
  EXPECT_EQ(platform::CursorColumn(), 4);
  EXPECT_EQ(platform::CursorRow(), 3);
}

TEST_F(Windows, DefineDrawsTheFrameAndLeavesTheInsideActive) {
  ui::SetColours(0, 3, false);
  // The inner area lies one cell inside the frame; Titel and Fuss both start at 10 + 10 - 2 = 18,
  // and the window draws in 14 on 1 while the program keeps 0 on 3.
  ui::DefineWindow(3, 10, 5, 30, 10, 2, 14, 1, "Titel", "Fuss");
  ExpectWindow(11, 6, 29, 9, "inner area");
  EXPECT_EQ(Ch(10, 5), 0xC9);
  EXPECT_EQ(Ch(30, 10), 0xBC);
  EXPECT_EQ(Attr(10, 5), AttrOf(14, 1)) << "the window's own colours";
  EXPECT_EQ(Attr(20, 7), AttrOf(14, 1)) << "cleared in them";
  EXPECT_EQ(Cols(5, 18, 22), "Titel");
  EXPECT_EQ(Cols(10, 18, 21), "Fuss");
  EXPECT_EQ(ui::CurrentFg(), 0) << "the program's colours stay";
  EXPECT_EQ(ui::CurrentBg(), 3);
}

TEST_F(Windows, DefineChecksStyleColoursAndLabels) {
  // Style 7 becomes 0: no frame, the title centred on the top row.
  ui::DefineWindow(1, 10, 5, 30, 10, 7, 4, 4, "Kopf", "");
  EXPECT_EQ(Ch(10, 5), ' ');
  EXPECT_EQ(Cols(5, 18, 21), "Kopf");
  EXPECT_EQ(Attr(20, 7), AttrOf(15, 0)) << "equal colours give 15 on 0";
  // 17 characters fit between 10 and 30 (x2 - x1 - 3); 18 leave the title empty.
  ui::DefineWindow(2, 10, 12, 30, 16, 1, 15, 1, std::string(18, 't'), std::string(17, 'f'));
  EXPECT_EQ(Row(12).find('t'), std::string::npos);
  // The footer starts at 10 + 10 - 17 div 2 = 12.
  EXPECT_EQ(Cols(16, 12, 28), std::string(17, 'f'));
}

TEST_F(Windows, SelectWindow) {
  ui::DefineWindow(4, 10, 5, 30, 10, 1, 14, 1, "", "");
  ui::FullScreen();
  ui::SetColours(7, 0, false);
  ui::WriteAt(1, 1, "x");
  // Selecting sets the clip to the inner area, the attribute to the window's colours and the
  // cursor to 1,1; clear true blanks that area only.
  ui::SelectWindow(4, false);
  ExpectWindow(11, 6, 29, 9, "selected");
  EXPECT_EQ(platform::TextAttr(), AttrOf(14, 1));
  EXPECT_EQ(platform::CursorColumn(), 1);
  EXPECT_EQ(platform::CursorRow(), 1);
  ui::WriteAt(1, 1, "abc");
  ui::SelectWindow(4, true);
  EXPECT_EQ(Cols(6, 11, 13), "   ") << "cleared on request";
  EXPECT_EQ(Ch(1, 1), 'x');
}

TEST_F(Windows, UndefinedOrInvalidNumbersChangeNothing) {
  ui::DefineWindow(0, 10, 5, 30, 10, 1, 14, 1, "", "");
  ui::DefineWindow(26, 10, 5, 30, 10, 1, 14, 1, "", "");
  ui::DefineWindow(5, 10, 5, 81, 10, 1, 14, 1, "", "");  // off the screen: refused
  ui::SetWindow(2, 2, 40, 12);
  ui::SetColours(7, 0, false);
  platform::MoveCursor(3, 4);
  const std::string image = Image();
  // Windows 0 and 26 are out of range, 5 lay off the screen and 6 was never defined, so none of
  // them changes window, attribute, cursor or screen.
  for (int n : {-1, 0, 5, 6, 25, 26}) {
    ui::SelectWindow(n, true);
    ExpectWindow(2, 2, 40, 12, "unchanged window");
    EXPECT_EQ(platform::TextAttr(), AttrOf(7, 0)) << n;
    EXPECT_EQ(platform::CursorColumn(), 3) << n;
    EXPECT_EQ(Image(), image) << n;
  }
  ui::DefineWindow(25, 1, 1, 10, 5, 1, 14, 1, "", "");
  // ResetWindows gives the full screen and undefines every numbered window, 25 included.
  ui::ResetWindows();
  ExpectWindow(1, 1, 80, 25, "reset gives the full screen");
  ui::SetWindow(2, 2, 40, 12);
  ui::SelectWindow(25, false);
  ExpectWindow(2, 2, 40, 12, "reset undefines");
}

TEST_F(Windows, PopupDrawsFrameTitleAndInside) {
  ui::SetWindow(1, 1, 80, 20);
  // The clip becomes the inner area, 11 to 30 by 6 to 8, while the remembered window keeps 1 to 80
  // by 1 to 20.
  ui::OpenWindow(10, 5, 20, 3, "Titel", 0x1E, 0x1F, 1, 14, true);
  EXPECT_EQ(ui::SaveWindowState().y2, 20) << "the remembered window stays";
  int x1, y1, x2, y2;
  platform::ClipWindow(x1, y1, x2, y2);
  EXPECT_EQ(x1, 11);
  EXPECT_EQ(y1, 6);
  EXPECT_EQ(x2, 30);
  EXPECT_EQ(y2, 8);
  EXPECT_EQ(Ch(10, 5), 0xC9);
  EXPECT_EQ(Ch(31, 9), 0xBC);
  EXPECT_EQ(Ch(10, 7), 0xBA);
  EXPECT_EQ(Attr(10, 5), 0x1F);
  // Title at column (20 + 2 - 5) div 2 + 1 = 9 of the window.
  EXPECT_EQ(Cols(5, 18, 22), "Titel");
  EXPECT_EQ(Attr(18, 5), 0x1E);
  EXPECT_EQ(Attr(20, 7), AttrOf(14, 1));
  EXPECT_EQ(Ch(20, 7), ' ');
  EXPECT_EQ(ui::OpenWindowCount(), 1);
}

TEST_F(Windows, PopupTitleIsCutToTheWidth) {
  ui::OpenWindow(10, 5, 4, 1, "abcdefgh", 0x1E, 0x1F, 1, 14, false);
  EXPECT_EQ(Cols(5, 10, 15),
            "\xDA"
            "abcd"
            "\xBF");
}

// Each close restores the screen under its pop-up; the last one also restores clip window, cursor
// and attribute.
TEST_F(Windows, ClosingRestoresCellsWindowCursorAndAttribute) {
  FillPattern();
  ui::SetWindow(3, 3, 60, 20);
  platform::MoveCursor(7, 8);
  platform::SetTextAttr(0x4A);
  const std::string image = Image();
  ui::OpenWindow(10, 5, 30, 8, "Eins", 0x1E, 0x1F, 1, 14, true);
  platform::PutText("inside one");
  const std::string with_one = Image();
  ui::OpenWindow(20, 10, 40, 10, "Zwei", 0x2E, 0x2F, 2, 15, false);
  platform::PutText("inside two");
  EXPECT_EQ(ui::OpenWindowCount(), 2);
  ui::CloseWindow();
  EXPECT_EQ(Image(), with_one);
  ui::CloseWindow();
  EXPECT_EQ(Image(), image);
  int x1, y1, x2, y2;
  platform::ClipWindow(x1, y1, x2, y2);
  EXPECT_EQ(x1, 3);
  EXPECT_EQ(y2, 20);
  EXPECT_EQ(platform::CursorColumn(), 7);
  EXPECT_EQ(platform::CursorRow(), 8);
  EXPECT_EQ(platform::TextAttr(), 0x4A);
  EXPECT_EQ(ui::OpenWindowCount(), 0);
  ui::CloseWindow();  // empty stack: nothing happens
  EXPECT_EQ(Image(), image);
}

TEST_F(Windows, PopupOnAMonochromeAdapterUsesAttribute7) {
  // A monochrome adapter draws the frame and title in 7 instead of 0x1F and 0x1E.
  platform::SetDisplayKind(true, true);
  ui::OpenWindow(10, 5, 10, 2, "T", 0x1E, 0x1F, 1, 14, false);
  EXPECT_EQ(Attr(10, 5), 7);
  EXPECT_EQ(Attr(15, 5), 7);
}

TEST_F(Windows, PopupBeyondTheScreenEdgeIsCutAndRestored) {
  FillPattern();
  const std::string image = Image();
  // The pop-up runs past column 80 and row 25 and is cut at the edges; after both closes the
  // screen is as before.
  ui::OpenWindow(70, 22, 20, 10, "", 0x1E, 0x1F, 1, 14, false);
  EXPECT_EQ(Ch(70, 22), 0xDA);
  EXPECT_EQ(Ch(80, 22), 0xC4);
  EXPECT_EQ(Attr(75, 25), AttrOf(14, 1));
  ui::OpenWindow(90, 30, 5, 5, "", 0x1E, 0x1F, 1, 14, false);  // wholly off
  ui::CloseWindow();
  ui::CloseWindow();
  EXPECT_EQ(Image(), image);
}

}  // namespace
