// The bottom lines on row 25 and the page frame of full-screen pages.
#include <string>

#include "programmes/menu-fixture.h"
#include "ui/message.h"

namespace menu_test {
namespace {

// One bottom-line drawer and the exact 79 characters it must leave on row 25.
struct LineCase {
  const char* name;
  void (*draw)();
  std::string line;
};

// The race line puts its second text at column 30, because its first part is padded to 29
// characters.
const LineCase kLines[] = {
    {"Hint", ui::BottomLineHint, ui::PadRight("  T144", 79)},
    {"Race", ui::BottomLineRace, ui::PadRight(ui::PadRight("  T144", 29) + "T317", 79)},
    {"Power", ui::BottomLinePower, ui::PadRight("T258", 79)},
    {"Menu", ui::BottomLineMenu, ui::PadRight("T90", 79)},
};

class BottomLine : public MenuTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(BottomLine, FillsRow25InInverse) {
  ui::SetColours(kMenuFg, kMenuBg, false);
  // A small window is active, so the test shows the line is drawn outside that window and the
  // window comes back unchanged.
  ui::SetWindow(10, 10, 20, 12);  // drawn over whatever window is active, which stays
  ui::WriteAt(1, 25, "");
  // A marked cell in column 80 proves that the line stops at column 79.
  platform::PutCell(80, 25, {'X', 0x07});
  GetParam().draw();
  EXPECT_EQ(Cols(25, 1, 79), GetParam().line);
  EXPECT_EQ(Attr(1, 25), kInverse);
  EXPECT_EQ(Attr(79, 25), kInverse);
  EXPECT_EQ(Ch(80, 25), 'X');  // 79 characters only
  int x1, y1, x2, y2;
  platform::ClipWindow(x1, y1, x2, y2);
  EXPECT_EQ(x1, 10);
  EXPECT_EQ(y2, 12);
}

INSTANTIATE_TEST_SUITE_P(Menus, BottomLine, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

// The frame covers rows 1 to 24, and row 25 gets "T317" at column 30 as in the race line. The
// window is left inside the frame, so writing at (1, 1) lands on screen cell (2, 2).
TEST_F(MenuTest, PageFrameLeavesInsideAsWindow) {
  ui::PageFrame(" Titel ");
  EXPECT_EQ(Ch(1, 1), 0xDA);
  EXPECT_EQ(Ch(80, 1), 0xBF);
  EXPECT_EQ(Ch(1, 24), 0xB3);
  EXPECT_EQ(Ch(80, 24), 0xB3);
  EXPECT_NE(Row(1).find(" Titel "), std::string::npos);
  EXPECT_EQ(Cols(25, 30, 33), "T317");
  ui::WriteAt(1, 1, "A");
  EXPECT_EQ(Ch(2, 2), 'A');
}

}  // namespace
}  // namespace menu_test
