// Painting: the main frame, the top bar, menu boxes and what closing a level clears.
#include <string>

#include "app/start-up.h"
#include "core/globals.h"
#include "core/race-state.h"
#include "menu-fixture.h"
#include "menus/globals.h"
#include "programmes/menu-tree.h"
#include "settings/globals.h"
#include "ui/globals.h"
#include "ui/title-texts.h"

namespace menu_test {
namespace {

using ui::menu;

// Writes ch with attribute 0x07 into every cell, 1-based, over platform::kRows by
// platform::kColumns, so a later check can tell cells that painting changed from cells that still
// hold ch.
void FillScreen(char ch) {
  for (int y = 1; y <= platform::kRows; ++y)
    for (int x = 1; x <= platform::kColumns; ++x)
      platform::PutCell(x, y, {static_cast<uint8_t>(ch), 0x07});
}

// One case of the title-line test: the settings and race counts set before PaintMainFrame, and the
// text expected to follow the product title on row 1.
struct TitleCase {
  const char* name;
  bool extended;
  int kind;
  int lanes_in_use;
  int club_lanes;  // from the club interface's reply
  int info_lanes;  // from the standard interface's reply
  const char* tail;
};

// The reported count is used only when extended is set and the matching reply is non-zero. For
// example, the club case shows 6 although 4 lanes are in use, while the case with no report falls
// back to the 3 lanes in use.
const TitleCase kTitles[] = {
    {"Standard", false, 0, 4, 0, 0, " STANDARD/4"},
    {"ClubExtendedShowsReportedLanes", true, 2, 4, 6, 0, "com CLUB/6"},
    {"StandardExtendedShowsReportedLanes", true, 0, 3, 0, 5, "com STANDARD/5"},
    {"ExtendedWithoutReportShowsLanesInUse", true, 0, 3, 0, 0, "com STANDARD/3"},
    {"OtherKindNamesNoInterface", false, 1, 5, 0, 0, "5"},
};

class TitleLine : public MenuTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(TitleLine, NamesInterfaceAndLanes) {
  const TitleCase& c = GetParam();
  settings::settings.InterfaceExtended = c.extended;
  settings::settings.InterfaceKind = c.kind;
  settings::settings.LaneCount = c.lanes_in_use;
  core::Race.ClubLaneCount = static_cast<int16_t>(c.club_lanes);
  core::Race.InfoLaneCount = static_cast<int16_t>(c.info_lanes);
  menus::PaintMainFrame();
  // core::Race is shared global state, so the counts are zeroed again before the checks to keep
  // them out of other tests.
  core::Race.ClubLaneCount = core::Race.InfoLaneCount = 0;
  // Row 1 holds the product title plus the tail, centred over 80 columns, in inverse from column
  // 1.
  EXPECT_EQ(Row(1), ui::CentreText(ui::ProductTitle + c.tail, 80));
  EXPECT_EQ(Attr(1, 1), kInverse);
}

INSTANTIATE_TEST_SUITE_P(Menus, TitleLine, ::testing::ValuesIn(kTitles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, MainFrameRunsIntoBottomLine) {
  menu.MenuChoice[1] = 2;
  // Filling with 'X' first shows that the frame blanks its interior rather than leaving what was
  // there.
  FillScreen('X');
  menus::PaintMainFrame();
  EXPECT_EQ(Ch(1, 2), 0xDA);
  EXPECT_EQ(Ch(80, 2), 0xBF);
  EXPECT_EQ(Ch(1, 24), 0xB3);  // the bottom corners give way to the sides
  EXPECT_EQ(Ch(80, 24), 0xB3);
  EXPECT_EQ(Cols(24, 2, 79), std::string(78, ' '));
  EXPECT_EQ(Cols(10, 2, 79), std::string(78, ' '));
  // Row 25 is the status line: text 90 padded to 79 columns, in inverse.
  EXPECT_EQ(Cols(25, 1, 79), ui::PadRight("T90", 79));
  EXPECT_EQ(Attr(1, 25), kInverse);
  EXPECT_EQ(Ch(2, 3), 0xDA);  // the top bar's box
  EXPECT_EQ(Ch(79, 5), 0xD9);
  EXPECT_EQ(Attr(10, 7), kNormal);
}

TEST_F(MenuTest, TopBarHighlightsColumn) {
  menu.MenuChoice[1] = 2;
  menus::PaintTopBar();
  const int texts[] = {89, 91, 94, 95};
  for (int c = 1; c <= 4; ++c) {
    // Columns start at x 4 and step 19, each 18 wide; column 2, for example, spans 23..40.
    const int x = 4 + 19 * (c - 1);
    EXPECT_EQ(Cols(4, x, x + 17), ui::CentreText("T" + std::to_string(texts[c - 1]), 18));
    // Only the column named by MenuChoice[1] is inverse.
    EXPECT_EQ(Attr(x, 4), c == 2 ? kInverse : kNormal) << "column " << c;
  }
}

TEST_F(MenuTest, RacesDropDownWithStandardInterface) {
  menu.MenuChoice[1] = 1;
  menu.MenuChoice[2] = 2;
  menu.RepaintBox = true;
  // The second argument picks the MenuChoice level whose item is highlighted, and the third the
  // width of the highlight.
  menus::PaintMenu(menus::kMenuRaces, 2, 23);
  EXPECT_EQ(Ch(2, 7), 0xDA);
  EXPECT_EQ(Ch(27, 11), 0xD9);  // three items: the box ends at row 11
  EXPECT_EQ(Cols(7, 11, 16), " T247 ");
  // Row 8 is compared over 24 columns, so column 26 must be blank as well.
  EXPECT_EQ(Cols(8, 3, 26), ui::PadRight(" T93", 24));
  EXPECT_EQ(Cols(9, 3, 25), ui::PadRight(" T92", 23));
  EXPECT_EQ(Cols(10, 3, 25), ui::PadRight(" T47", 23));
  EXPECT_EQ(Attr(3, 8), kNormal);
  EXPECT_EQ(Attr(3, 9), kInverse);
  EXPECT_EQ(Attr(25, 9), kInverse);
  EXPECT_EQ(Attr(26, 9), kNormal);  // inverse only as wide as asked
}

// With the club interface the drop-down has five items, so the box ends at row 13 and item 5 (row
// 12) is highlighted.
TEST_F(MenuTest, RacesDropDownWithClubInterface) {
  UseClubInterface();
  menu.MenuChoice[2] = 5;
  menu.RepaintBox = true;
  menus::PaintMenu(menus::kMenuRaces, 2, 23);
  EXPECT_EQ(Ch(27, 13), 0xD9);
  const char* labels[] = {" T93", " T92", " T96", " T97", " T47"};
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(Cols(7 + k, 3, 25), ui::PadRight(labels[k - 1], 23));
  EXPECT_EQ(Attr(3, 12), kInverse);
}

// With ProgrammePageFlag set and the table rebuilt, text 116 becomes item 3 and T47 moves to item
// 4, so the box grows by one row to y2 12.
TEST_F(MenuTest, TrainingDropDownFollowsThirdKind) {
  EXPECT_EQ(menus::MenuTable[menus::kMenuTraining].count, 3);
  EXPECT_EQ(menus::MenuTable[menus::kMenuTraining].y2, 11);
  settings::settings.ProgrammePageFlag = true;
  menus::BuildMenuTable();
  const menus::MenuDef& m = menus::MenuTable[menus::kMenuTraining];
  EXPECT_EQ(m.count, 4);
  EXPECT_EQ(m.y2, 12);
  EXPECT_EQ(m.label[3], " T116");
  EXPECT_EQ(m.label[4], " T47");
}

TEST_F(MenuTest, TableLabelsTitlesAndColours) {
  // A 30-character text gives one leading blank plus 24 characters, 25 in all.
  ui::SetText(103, std::string(30, 'S'));  // labels are cut to 25 characters
  menus::BuildMenuTable();
  const auto& t = menus::MenuTable;
  EXPECT_EQ(t[menus::kMenuTimeRace].label[1], " " + std::string(24, 'S'));
  EXPECT_EQ(t[menus::kMenuTimeRace].label[2], "");  // a value the page fills
  EXPECT_EQ(t[menus::kMenuTimeRace].label[7], "");  // beyond the count
  EXPECT_EQ(t[menus::kMenuQualifying].label[1], " " + std::string(24, 'S'));
  EXPECT_EQ(t[menus::kMenuSeriesRuns].count, 9);
  EXPECT_EQ(t[menus::kMenuLimitChooser].label[4], " T35");
  EXPECT_EQ(t[menus::kMenuResultChoice].label[1], " T254");
  EXPECT_EQ(t[menus::kMenuRaces].title, " T247 ");
  EXPECT_EQ(t[menus::kMenuTimeRace].title, "");
  EXPECT_EQ(t[menus::kMenuResults].bg, kMenuBg);
  EXPECT_EQ(t[menus::kMenuResultOutput].bg, kOutputBg);
  EXPECT_EQ(t[menus::kMenuResultOutput].fg, kMenuFg);
}

// Label 1 joins texts 103 and 114, each with a leading blank.
TEST_F(MenuTest, QualifyingLabelJoinsTwoTexts) {
  EXPECT_EQ(menus::MenuTable[menus::kMenuQualifying].label[1], " T103 T114");
}

TEST_F(MenuTest, ChooserWidthAndPlacement) {
  // The chooser box is placed at (25,13)-(50,18), so its items begin at column 26, row 14; a width
  // of 20 makes the highlight run from 26 to 45.
  menus::SetMenuBox(menus::kMenuPanelChooser, 25, 13, 50, 18);
  menu.MenuChoice[4] = 1;
  menu.RepaintBox = true;
  menus::PaintMenu(menus::kMenuPanelChooser, 4, 20);
  EXPECT_EQ(Ch(25, 13), 0xDA);
  EXPECT_EQ(Cols(14, 26, 45), ui::PadRight(" T99", 20));
  EXPECT_EQ(Attr(45, 14), kInverse);
  EXPECT_EQ(Attr(46, 14), kNormal);
  EXPECT_EQ(Cols(17, 26, 29), " T35");
}

// Without RepaintBox only the item texts are written, within the 23-column width; the frame and
// the cells beyond keep their 'X'.
TEST_F(MenuTest, PaintWithoutRepaintBoxKeepsFrame) {
  FillScreen('X');
  menu.MenuChoice[2] = 1;
  menus::PaintMenu(menus::kMenuRaces, 2, 23);
  EXPECT_EQ(Ch(2, 7), 'X');
  EXPECT_EQ(Cols(8, 3, 25), ui::PadRight(" T93", 23));
  EXPECT_EQ(Ch(26, 8), 'X');  // beyond the width
}

// Which cells a closed level leaves cleared: inside the cleared area and just outside it.
struct CloseCase {
  const char* name;
  // Values for MenuChoice[1..4], in order.
  std::array<int, 4> choice;
  // A cell expected blank after the close; a cleared_x of 0 skips that check.
  int cleared_x, cleared_y;
  // A cell just outside the cleared area that must keep its 'X'.
  int kept_x, kept_y;
};

// The page area starts at (28,7) for races and (51,7) for training, matching the area that
// ClearArea(28,7,79,24) blanks below. A chooser closing clears nothing of its page.
const CloseCase kCloses[] = {
    {"DropDownClosed", {1, 0, 0, 0}, 2, 6, 1, 6},
    {"DropDownClosedBottomRight", {2, 0, 0, 0}, 79, 24, 80, 24},
    {"RacePageClosed", {1, 1, 0, 0}, 28, 7, 27, 7},
    {"TrainingPageClosed", {2, 2, 0, 0}, 51, 7, 50, 7},
    // The race options covered the drop-down: all of the area goes, the drop-down comes back.
    {"SeriesOptionsClosed", {1, 3, 7, 0}, 30, 6, 1, 6},
    {"SeriesRunsOptionsClosed", {1, 4, 8, 0}, 79, 24, 80, 24},
    {"ChooserClosedKeepsPage", {1, 2, 4, 0}, 0, 0, 28, 7},
};

class CloseRepaint : public MenuTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseRepaint, ClearsWhatTheLevelLeft) {
  const CloseCase& c = GetParam();
  // choice is 0-based, while MenuChoice is used from index 1.
  for (int k = 1; k <= 4; ++k) menu.MenuChoice[k] = static_cast<uint8_t>(c.choice[k - 1]);
  FillScreen('X');
  programmes::RepaintAfterClose();
  if (c.cleared_x > 0) {
    EXPECT_EQ(Ch(c.cleared_x, c.cleared_y), ' ');
  }
  EXPECT_EQ(Ch(c.kept_x, c.kept_y), 'X');
}

INSTANTIATE_TEST_SUITE_P(Menus, CloseRepaint, ::testing::ValuesIn(kCloses),
                         [](const auto& info) { return std::string(info.param.name); });

// Closing the series page (level 2, choice 3) repaints the whole main frame: the corner, the
// status text and a blank interior.
TEST_F(MenuTest, ClosingSeriesPageRepaintsMainFrame) {
  menu.MenuChoice[1] = 1;
  menu.MenuChoice[2] = 3;
  FillScreen('X');
  programmes::RepaintAfterClose();
  EXPECT_EQ(Ch(1, 2), 0xDA);
  EXPECT_EQ(Cols(25, 1, 3), "T90");
  EXPECT_EQ(Cols(20, 2, 79), std::string(78, ' '));
}

TEST_F(MenuTest, ClearAreaInMainColours) {
  FillScreen('X');
  // The rectangle is inclusive on all four edges; the four checks after the first two test a cell
  // just outside each edge.
  menus::ClearArea(28, 7, 79, 24);
  EXPECT_EQ(Ch(28, 7), ' ');
  EXPECT_EQ(Attr(79, 24), kNormal);
  EXPECT_EQ(Ch(27, 7), 'X');
  EXPECT_EQ(Ch(28, 6), 'X');
  EXPECT_EQ(Ch(80, 24), 'X');
  EXPECT_EQ(Ch(28, 25), 'X');
  ui::WriteAt(1, 1, "A");  // the full screen is active again
  EXPECT_EQ(Ch(1, 1), 'A');
}

}  // namespace
}  // namespace menu_test
