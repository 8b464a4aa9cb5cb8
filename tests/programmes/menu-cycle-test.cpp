// The menu cycle: ending the program, the bar and bottom line, the settings write, the
// settings column and the lane power keys.
#include "menu-fixture.h"
#include "menus/globals.h"
#include "programmes/menu-tree.h"
#include "race/globals.h"
#include "race/menu-idle-hook.h"
#include "settings/globals.h"
#include "ui/globals.h"

namespace menu_test {
namespace {

using ui::menu;

// Resets the lane power from the menu after each test, so a lane powered with F4 cannot carry
// over.
class MenuCycleTest : public MenuTest {
 protected:
  void TearDown() override {
    race::menuPower = race::MenuPower{};
    MenuTest::TearDown();
  }
  // Pushes one key and runs exactly one cycle on it.
  static void Cycle(uint16_t key) {
    pt::PushKey(key);
    programmes::MenuCycle();
  }
};

TEST_F(MenuCycleTest, EscAtTopBarEndsAtOnce) {
  menus::PaintMainFrame();
  Cycle(pt::kEsc);
  // Choice 0 on the top bar is the state in which the program ends.
  EXPECT_EQ(menu.MenuChoice[1], 0);
  EXPECT_EQ(pt::KeysPending(), 0u);  // no question asked
}

TEST_F(MenuCycleTest, TopBarFollowsColumn) {
  menus::PaintMainFrame();
  Cycle(pt::kRight);
  // After one cycle the top bar is open again, with its 4 items.
  EXPECT_EQ(menu.MenuItemCount, 4);
  EXPECT_EQ(Attr(23, 4), kInverse);
  EXPECT_EQ(Attr(4, 4), kNormal);
}

TEST_F(MenuCycleTest, OpenDropDownShowsMenuHint) {
  menus::PaintMainFrame();
  // The bottom line is overwritten first, so the hint seen afterwards must have been redrawn by
  // the cycle.
  ui::WriteAt(1, 25, "zzz");
  Cycle(pt::kDown);
  EXPECT_EQ(Cols(25, 1, 3), "T90");
}

TEST_F(MenuCycleTest, DirtySettingsAreWrittenInTheSameCycle) {
  settings::settings.TrainingTime = 77;
  menu.SettingsDirty = true;
  programmes::MenuCycle();
  EXPECT_FALSE(menu.SettingsDirty);
  // TrainingTime is word 15 of the settings file.
  EXPECT_EQ(FileWord(SettingsFile(), 15), 77);
}

TEST_F(MenuCycleTest, CycleWithoutKeyWaits) {
  const int64_t before = pt::ClockMs();
  programmes::MenuCycle();
  // Without a key the cycle moves the virtual clock on and reports no change.
  EXPECT_GT(pt::ClockMs(), before);
  EXPECT_FALSE(menu.MenuChanged);
}

TEST_F(MenuCycleTest, SettingsColumnRunsItsMenu) {
  menus::PaintMainFrame();
  menu.MenuChoice[1] = 3;
  Cycle(pt::kDown);
  EXPECT_EQ(menu.MenuLevel, 2);
  EXPECT_NE(platform::test::ScreenText().find("T275"), std::string::npos);
}

// Right from column 3 rebuilds the menu table, so the colours set while in the settings column are
// taken up at once: the first value of ColourL becomes the races menu's background.
TEST_F(MenuCycleTest, LeavingSettingsColumnRebuildsTable) {
  menu.MenuChoice[1] = 3;
  menu.MenuChoice[2] = 1;
  menu.MenuLevel = 2;
  menu.MenuItemCount = 10;
  settings::settings.ColourL = {4, 1};
  Cycle(pt::kRight);
  EXPECT_EQ(menu.MenuChoice[1], 4);
  EXPECT_EQ(menus::MenuTable[menus::kMenuRaces].bg, 4);
}

// Interface kind 2 lets F4 power the lanes, with hint T258 on the bottom line; F5 switches them
// off and the menu hint T90 returns.
TEST_F(MenuCycleTest, F4PowersLanesWithClubInterface) {
  UseClubInterface();
  menus::PaintMainFrame();
  Cycle(pt::F(4));
  EXPECT_TRUE(race::menuPower.LanesPoweredFromMenu);
  EXPECT_EQ(Cols(25, 1, 4), "T258");
  Cycle(pt::F(5));
  EXPECT_FALSE(race::menuPower.LanesPoweredFromMenu);
  EXPECT_EQ(Cols(25, 1, 3), "T90");
}

TEST_F(MenuCycleTest, F4DoesNothingWithStandardInterface) {
  menus::PaintMainFrame();
  Cycle(pt::F(4));
  EXPECT_FALSE(race::menuPower.LanesPoweredFromMenu);
}

}  // namespace
}  // namespace menu_test
