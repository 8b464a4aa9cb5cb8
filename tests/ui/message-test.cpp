// The numbered message box, the hint line, the file test and the file error report.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data-dir-fixture.h"
#include "ui/globals.h"
#include "ui/message.h"
#include "ui/texts.h"

namespace {

using namespace toolkit_test;
using platform::test::KeysExhausted;
using platform::test::PushKey;

// Every text number the messages use is set to "<n>", so the box contents show which texts were
// joined and in what order.
class Messages : public WithDataDir {
 protected:
  void SetUp() override {
    WithDataDir::SetUp();
    for (int n : {66,  81,  144, 323, 324, 325, 326, 327, 328, 329, 330, 331, 332, 333,
                  334, 335, 336, 337, 338, 339, 341, 343, 344, 349, 350, 352, 386, 387})
      ui::SetText(n, "<" + std::to_string(n) + ">");
  }
  // Clearing texts and palette keeps lanes_in_use and colours set by one test out of the next.
  void TearDown() override {
    ui::ClearTexts();
    ui::palette = ui::Palette{};
    WithDataDir::TearDown();
  }
  // The text written inside the message box, row 24 from column 3, blanks cut off.
  static std::string BoxText() {
    std::string s = Cols(24, 3, 77);
    // On an all-blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the result is
    // "".
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
};

TEST_F(Messages, WaitingCodesComposeTheirText) {
  struct Case {
    int code;
    const char* want;
  };
  // Waiting codes join texts around the file name; code 8, for example, gives text 341, then the
  // name, then text 338. Codes 1 and 99 show an empty box but still wait for a key, and the pushed
  // 'j' comes back upper-cased as 'J'.
  const Case cases[] = {{3, "  ERGEBNIS.TMP<337>"},
                        {4, "<338>"},
                        {5, "<339>"},
                        {8, "<341>ERGEBNIS.TMP<338>"},
                        {10, "<343>"},
                        {11, "<344>ERGEBNIS.TMP<338>"},
                        {20, "<349>ERGEBNIS.TMP<350>"},
                        {23, "<352>"},
                        {50, "<386>"},
                        {1, ""},
                        {99, ""}};
  for (const Case& c : cases) {
    ResetToolkit();
    PushKey('j');
    EXPECT_EQ(ui::ShowMessage(c.code, "ERGEBNIS.TMP", 4, 15), 'J') << c.code;
    EXPECT_EQ(BoxText(), c.want) << c.code;
    EXPECT_EQ(platform::test::KeysPending(), 0u) << c.code;
  }
}

TEST_F(Messages, BoxAtTheBottomInTheGivenColours) {
  ui::SetColours(0, 3, false);
  PushKey(platform::test::kEsc);
  // Esc returns its raw character 27, not the folded 164. The box spans columns 2 to 78 and rows
  // 23 to 25, and title text 66 sits at columns 38 to 41.
  EXPECT_EQ(ui::ShowMessage(5, "", 4, 15), 27);
  EXPECT_EQ(Ch(2, 23), 0xDA);
  EXPECT_EQ(Ch(78, 25), 0xD9);
  EXPECT_EQ(Cols(23, 38, 41), "<66>") << "title text 66";
  EXPECT_EQ(Cols(24, 3, 7), "<339>");
  EXPECT_EQ(Attr(3, 24), AttrOf(15, 4));
  EXPECT_EQ(Attr(77, 24), AttrOf(15, 4));
  EXPECT_EQ(Attr(2, 23), AttrOf(15, 4));
  EXPECT_FALSE(ui::MessageOnBottomLine);
  ui::WindowState s = ui::SaveWindowState();
  EXPECT_EQ(s.x1, 3);
  EXPECT_EQ(s.y1, 24);
  EXPECT_EQ(s.x2, 77);
  EXPECT_EQ(s.y2, 24) << "the window stays set to the inside";
}

TEST_F(Messages, UnknownCodeShowsTheEmptyBoxAndWaits) {
  // An unknown code still draws the box and waits; with no key scripted the wait ends in
  // KeysExhausted.
  EXPECT_THROW(ui::ShowMessage(77, "x", 4, 15), KeysExhausted);
  EXPECT_EQ(Ch(2, 23), 0xDA);
  EXPECT_EQ(BoxText(), "");
}

// With six lanes in use, code 4 writes to row 25 instead of the box and leaves rows 23 and 24
// untouched. Columns 1 to 79 take the message colours and column 80 keeps 15 on 0. ClearMessage
// then rebuilds the bottom line with text 144 from column 3 in the inverse page colours.
TEST_F(Messages, CodeFourWithSixLanesGoesToTheBottomLine) {
  ui::palette.lanes_in_use = 6;
  ui::WriteAt(1, 23, "row 23 stays");
  ui::WriteAt(1, 24, "row 24 stays");
  PushKey('n');
  EXPECT_EQ(ui::ShowMessage(4, "", 4, 15), 'N');
  EXPECT_TRUE(ui::MessageOnBottomLine);
  EXPECT_EQ(Cols(25, 1, 6), "<338> ");
  EXPECT_EQ(Attr(1, 25), AttrOf(15, 4));
  EXPECT_EQ(Attr(79, 25), AttrOf(15, 4));
  EXPECT_EQ(Attr(80, 25), AttrOf(15, 0));

  ui::ClearMessage();
  EXPECT_EQ(Cols(23, 1, 12), "row 23 stays");
  EXPECT_EQ(Cols(24, 1, 12), "row 24 stays");
  EXPECT_EQ(Cols(25, 1, 7), "  <144>");
  EXPECT_EQ(Attr(1, 25), AttrOf(ui::palette.page.bg, ui::palette.page.fg & 7)) << "inverse";
  EXPECT_EQ(Attr(79, 25), Attr(1, 25));

  // Other codes with six lanes still use the box.
  ResetToolkit();
  PushKey('n');
  ui::ShowMessage(5, "", 4, 15);
  EXPECT_FALSE(ui::MessageOnBottomLine);
  EXPECT_EQ(Ch(2, 23), 0xDA);
}

// ClearMessage blanks the box rows between columns 2 and 78 in the page colours, leaves column 1
// alone and rewrites the bottom line.
TEST_F(Messages, ClearMessageBlanksTheBoxInTheMainColours) {
  ui::WriteAt(1, 23, "#");
  PushKey('n');
  ui::ShowMessage(5, "", 4, 15);
  ui::ClearMessage();
  EXPECT_EQ(Cols(23, 2, 78), std::string(77, ' '));
  EXPECT_EQ(Cols(24, 2, 78), std::string(77, ' '));
  EXPECT_EQ(Ch(1, 23), '#');
  EXPECT_EQ(Attr(2, 23), AttrOf(ui::palette.page.fg, ui::palette.page.bg));
  EXPECT_EQ(Attr(78, 24), AttrOf(ui::palette.page.fg, ui::palette.page.bg));
  EXPECT_EQ(Cols(25, 1, 8), "  <144> ");
  EXPECT_EQ(Ch(80, 25), ' ');
}

TEST_F(Messages, StatusCodesDoNotWait) {
  struct Case {
    int code;
    const char* want;
    bool blink;
  };
  // Status codes return '0' without reading a key. Codes 203 and 205 add the blink bit 0x80, 206
  // to 208 add the name, and 299 shows nothing. The colours passed in stay current afterwards, as
  // the CurrentFg check shows.
  const Case cases[] = {{200, "<323>", false},       {204, "<327>", false},
                        {203, "<326>", true},        {205, "<328>", true},
                        {206, "<329>Bahn 2", false}, {207, "<344>Bahn 2  -  <81>", false},
                        {208, "<387>Bahn 2", false}, {299, "", false}};
  for (const Case& c : cases) {
    ResetToolkit();
    EXPECT_EQ(ui::ShowMessage(c.code, "Bahn 2", 1, 14), '0') << c.code;
    EXPECT_EQ(BoxText(), c.want) << c.code;
    if (*c.want) {
      EXPECT_EQ(Attr(3, 24), AttrOf(14, 1) | (c.blink ? 0x80 : 0)) << c.code;
    }
    EXPECT_EQ(ui::CurrentFg(), 14) << c.code;
  }
}

TEST_F(Messages, StatusCodesWithSixLanes) {
  ui::palette.lanes_in_use = 6;
  // With six lanes, codes 200 to 202 go to the bottom line while 203 still uses the box.
  for (int code : {200, 201, 202, 203}) {
    ResetToolkit();
    ui::ShowMessage(code, "", 1, 14);
    EXPECT_EQ(ui::MessageOnBottomLine, code != 203) << code;
    EXPECT_EQ(Cols(25, 1, 3) == "<32", code != 203) << code;
  }
}

TEST_F(Messages, InformationBoxes) {
  // Codes 101 and 102 open a box from column 10, row 4 to column 70, row 9 without waiting, with
  // one text per row from column 11. The top edge is left plain, with no title. Code 101 uses text
  // 332 on row 7 and leaves row 8 blank.
  EXPECT_EQ(ui::ShowMessage(102, "", 1, 14), '0');
  EXPECT_EQ(Ch(10, 4), 0xDA);
  EXPECT_EQ(Ch(70, 9), 0xD9);
  EXPECT_EQ(Cols(5, 11, 15), "<333>");
  EXPECT_EQ(Cols(6, 11, 15), "<334>");
  EXPECT_EQ(Cols(7, 11, 15), "<335>");
  EXPECT_EQ(Cols(8, 11, 15), "<336>");
  EXPECT_EQ(Cols(4, 11, 69), std::string(59, '\xC4')) << "no title";

  ResetToolkit();
  ui::ShowMessage(101, "", 1, 14);
  EXPECT_EQ(Cols(7, 11, 15), "<332>");
  EXPECT_EQ(Cols(8, 11, 15), "     ");
}

TEST_F(Messages, LongMessagesStayOnTheirLine) {
  // 65 + 4 + 65 = 134 characters exceed the 75 columns from 3 to 77, so the row keeps the first
  // 75: the 65 b's, "NAME" and six a's. The corner check shows the screen did not scroll.
  ui::SetText(338, std::string(65, 'a'));
  ui::SetText(341, std::string(65, 'b'));
  PushKey('n');
  ui::ShowMessage(8, "NAME", 4, 15);
  EXPECT_EQ(Cols(24, 3, 77), std::string(65, 'b') + "NAME" + "aaaaaa");
  EXPECT_EQ(Ch(2, 23), 0xDA) << "nothing scrolled";
}

TEST_F(Messages, AnExtendedKeyIsTakenWhole) {
  // For F1 the message returns the low byte 0 and takes both halves of the key, so nothing is left
  // waiting.
  PushKey(platform::test::F(1));
  EXPECT_EQ(ui::ShowMessage(5, "", 4, 15), 0);
  EXPECT_EQ(platform::test::KeysPending(), 0u);
  EXPECT_FALSE(platform::KeyWaiting());
}

TEST_F(Messages, FileExists) {
  Write("FAHRER1.DAT", "x");
  // A file named by a single blank stands in for the empty name: FileExists("") is true while that
  // file exists and false once it is removed.
  Write(" ", "");
  std::filesystem::create_directory(PathOf("ORDNER"));
  EXPECT_TRUE(ui::FileExists("FAHRER1.DAT"));
  EXPECT_TRUE(ui::FileExists("")) << "tried as a blank";
  EXPECT_FALSE(ui::FileExists("FAHRER2.DAT"));
  EXPECT_FALSE(ui::FileExists("ORDNER")) << "a folder is no file";
  EXPECT_TRUE(ui::FileExists(PathOf("FAHRER1.DAT"))) << "a path is taken as it stands";
  EXPECT_FALSE(ui::FileExists(dir_));
  std::filesystem::remove(PathOf(" "));
  EXPECT_FALSE(ui::FileExists(""));
}

// Code 1 shows only text 352. Other codes join text 341, the name and text 338. Because
// KeysExhausted ends the wait, FEHLERSCR stays in the data folder and is removed here so the next
// row starts without it.
TEST_F(Messages, ReportFileErrorCodeOneHidesTheName) {
  ui::SetText(352, "Diskette voll");
  ui::SetText(341, "Fehler bei ");
  ui::SetText(338, " - Taste!");
  struct Case {
    int error_code;
    const char* want;
  };
  const Case cases[] = {{1, "Diskette voll"},
                        {2, "Fehler bei BAHN.DAT - Taste!"},
                        {5, "Fehler bei BAHN.DAT - Taste!"}};
  for (const Case& c : cases) {
    ResetToolkit();
    EXPECT_THROW(ui::ReportFileError("BAHN.DAT", c.error_code), KeysExhausted);
    EXPECT_EQ(BoxText(), c.want) << c.error_code;
    EXPECT_EQ(Attr(3, 24), AttrOf(ui::palette.box.fg, ui::palette.box.bg)) << "colour setting B";
    EXPECT_TRUE(Exists("FEHLERSCR")) << "the screen waits in its file";
    std::filesystem::remove(PathOf("FEHLERSCR"));
  }
}

// After the key, the screen image, the window, the cursor and the colours are all restored, and
// the screen file is deleted.
TEST_F(Messages, ReportFileErrorPutsEverythingBack) {
  FillPattern();
  ui::SetColours(0, 3, false);
  ui::SetWindow(5, 5, 60, 20);
  platform::MoveCursor(4, 4);
  const std::string image = Image();
  PushKey('x');
  ui::ReportFileError("BAHN.DAT", 2);
  EXPECT_EQ(Image(), image);
  EXPECT_FALSE(Exists("FEHLERSCR"));
  ui::WindowState s = ui::SaveWindowState();
  EXPECT_EQ(s.x1, 5);
  EXPECT_EQ(s.y2, 20);
  EXPECT_EQ(s.column, 4);
  EXPECT_EQ(s.row, 4);
  EXPECT_EQ(ui::CurrentFg(), 0);
  EXPECT_EQ(ui::CurrentBg(), 3);
}

// Inside a popup, the inner clip window, the text attribute and the current foreground come back
// too, not just the screen image.
TEST_F(Messages, ReportFileErrorInsideAPopupWindow) {
  ui::OpenWindow(10, 5, 20, 5, "", 0x1E, 0x1F, 1, 14, false);
  const std::string image = Image();
  PushKey('x');
  ui::ReportFileError("BAHN.DAT", 1);
  EXPECT_EQ(Image(), image);
  int x1, y1, x2, y2;
  platform::ClipWindow(x1, y1, x2, y2);
  EXPECT_EQ(x1, 11);
  EXPECT_EQ(y2, 10);
  EXPECT_EQ(platform::TextAttr(), AttrOf(14, 1));
  EXPECT_EQ(ui::CurrentFg(), 15);
}

TEST_F(Messages, ReportFileErrorWithoutRoomForTheScreenFile) {
  // When the data folder cannot hold the screen file, the screen is kept in memory, and a depth of
  // 0 afterwards shows it was taken back.
  platform::SetDataDir(dir_ + "/missing");
  FillPattern();
  const std::string image = Image();
  PushKey('x');
  ui::ReportFileError("BAHN.DAT", 2);
  EXPECT_EQ(Image(), image) << "kept in memory instead";
  EXPECT_EQ(ui::ScreenDepth(), 0);
}

}  // namespace
