// Navigation: key sequences on the menu state, as the pages see it after each step.
#include <array>
#include <vector>

#include "menu-fixture.h"
#include "menus/globals.h"
#include "programmes/menu-tree.h"
#include "settings/globals.h"
#include "ui/globals.h"

namespace menu_test {
namespace {

using ui::menu;

// What the open pages would set after a step: the top bar 4, the drop-downs their menu's
// count, the settings drop-down 10 items, a programme page 6.
int CountOfOpenBox() {
  // Level 1 gives 4, columns 1 and 2 at level 2 take the count from their menu table entry, column
  // 3 at level 2 gives 10, and any deeper level gives 6.
  const int level = menu.MenuLevel;
  const int column = menu.MenuChoice[1];
  if (level == 1) return 4;
  if (level == 2 && (column == 1 || column == 2)) return menus::MenuTable[column].count;
  if (level == 2) return 10;
  return 6;
}

// No page is painted between steps here, so Press sets the item count itself, as the open page
// would before the next step.
void Press(uint16_t key) {
  pt::PushKey(key);
  programmes::MenuStep();
  menu.MenuItemCount = static_cast<uint8_t>(CountOfOpenBox());
}

// choices fill MenuChoice[1] to [4].
void Start(std::array<int, 4> choices, int level) {
  for (int k = 1; k <= 4; ++k) menu.MenuChoice[k] = static_cast<uint8_t>(choices[k - 1]);
  menu.MenuLevel = static_cast<uint8_t>(level);
  menu.MenuItemCount = static_cast<uint8_t>(CountOfOpenBox());
}

struct NavCase {
  const char* name;
  std::array<int, 4> start;  // MenuChoice[1..4]
  int start_level;
  std::vector<uint16_t> keys;
  std::array<int, 4> want;
  int want_level;
  bool wrapped;  // after the last key
};

// Each case starts from choices and a level, presses keys in order and checks all four choices,
// the level and MenuWrapped.
const NavCase kCases[] = {
    {"EscOnTopBarEndsProgram", {1, 0, 0, 0}, 1, {pt::kEsc}, {0, 0, 0, 0}, 1, false},
    {"EnterOnColumn4EndsProgram", {4, 0, 0, 0}, 1, {pt::kEnter}, {0, 0, 0, 0}, 1, false},
    {"LeftOnColumn1GoesTo4", {1, 0, 0, 0}, 1, {pt::kLeft}, {4, 0, 0, 0}, 1, true},
    {"RightOnColumn4GoesTo1", {4, 0, 0, 0}, 1, {pt::kRight}, {1, 0, 0, 0}, 1, true},
    {"RightSteps", {1, 0, 0, 0}, 1, {pt::kRight, pt::kRight}, {3, 0, 0, 0}, 1, false},
    {"DownOpensDropDown", {2, 0, 0, 0}, 1, {pt::kDown}, {2, 1, 0, 0}, 2, false},
    {"EnterOpensDropDown", {1, 0, 0, 0}, 1, {pt::kEnter}, {1, 1, 0, 0}, 2, false},
    {"DownOnColumn4OpensNothing", {4, 0, 0, 0}, 1, {pt::kDown}, {4, 0, 0, 0}, 1, false},
    {"UpOnTopBarDoesNothing", {2, 0, 0, 0}, 1, {pt::kUp}, {2, 0, 0, 0}, 1, false},
    // Races drop-down with the standard interface: 3 items, the third is back.
    {"UpOnItem1GoesToBack", {1, 1, 0, 0}, 2, {pt::kUp}, {1, 3, 0, 0}, 2, true},
    {"DownOnBackGoesToItem1", {1, 3, 0, 0}, 2, {pt::kDown}, {1, 1, 0, 0}, 2, true},
    {"DownSteps", {1, 1, 0, 0}, 2, {pt::kDown}, {1, 2, 0, 0}, 2, false},
    {"EnterOnBackClosesDropDown", {1, 3, 0, 0}, 2, {pt::kEnter}, {1, 0, 0, 0}, 1, false},
    {"EscClosesDropDown", {2, 2, 0, 0}, 2, {pt::kEsc}, {2, 0, 0, 0}, 1, false},
    {"EnterActivatesItem", {1, 2, 0, 0}, 2, {pt::kEnter}, {1, 2, 1, 0}, 3, false},
    {"EnterOnPageActivatesOneDeeper", {1, 1, 2, 0}, 3, {pt::kEnter}, {1, 1, 2, 1}, 4, false},
    {"EscClosesPageKeepsDropDown", {1, 2, 4, 0}, 3, {pt::kEsc}, {1, 2, 0, 0}, 2, false},
    {"EnterOnPageBackItem", {1, 1, 6, 0}, 3, {pt::kEnter}, {1, 1, 0, 0}, 2, false},
    {"EscTwiceLeavesToTopBar", {1, 1, 3, 0}, 3, {pt::kEsc, pt::kEsc}, {1, 0, 0, 0}, 1, false},
    {"EscThriceEndsProgram",
     {1, 1, 3, 0},
     3,
     {pt::kEsc, pt::kEsc, pt::kEsc},
     {0, 0, 0, 0},
     1,
     false},
    // The open drop-down follows the column and keeps its item number.
    {"RightMovesDropDown", {1, 2, 0, 0}, 2, {pt::kRight}, {2, 2, 0, 0}, 2, false},
    {"LeftMovesDropDown", {3, 2, 0, 0}, 2, {pt::kLeft}, {2, 2, 0, 0}, 2, false},
    {"RightOntoColumn4ClosesDropDown", {3, 5, 0, 0}, 2, {pt::kRight}, {4, 0, 0, 0}, 1, false},
    // The three-item drop-down of the standard interface must not wrap column 4 back to 1.
    {"LeftFromColumn1ClosesDropDown", {1, 1, 0, 0}, 2, {pt::kLeft}, {4, 0, 0, 0}, 1, false},
    {"RightFromColumn4ReopensNothing",
     {1, 1, 0, 0},
     2,
     {pt::kLeft, pt::kRight},
     {1, 0, 0, 0},
     1,
     true},
    {"ColumnFixedWhilePageOpen", {1, 1, 2, 0}, 3, {pt::kRight, pt::kLeft}, {1, 1, 2, 0}, 3, false},
    {"UpDownOnPage", {1, 1, 1, 0}, 3, {pt::kUp, pt::kUp, pt::kDown}, {1, 1, 6, 0}, 3, false},
    {"UpFromItem1OnPageWraps", {1, 1, 1, 0}, 3, {pt::kUp}, {1, 1, 6, 0}, 3, true},
};

class MenuNavigation : public MenuTest, public ::testing::WithParamInterface<NavCase> {};

TEST_P(MenuNavigation, KeysGiveChoicesAndLevel) {
  const NavCase& c = GetParam();
  Start(c.start, c.start_level);
  for (uint16_t key : c.keys) Press(key);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(menu.MenuChoice[k], c.want[k - 1]) << "level " << k;
  EXPECT_EQ(menu.MenuLevel, c.want_level);
  EXPECT_EQ(menu.MenuWrapped, c.wrapped);
}

// The case name becomes the test name, so names must be unique and valid as identifiers.
INSTANTIATE_TEST_SUITE_P(Keys, MenuNavigation, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// In the club interface the races drop-down has 5 items: Down from 4 goes to 5, and Down from 5
// wraps to 1.
TEST_F(MenuTest, ClubDropDownHasFiveItems) {
  UseClubInterface();
  Start({1, 4, 0, 0}, 2);
  Press(pt::kDown);
  EXPECT_EQ(menu.MenuChoice[2], 5);
  Press(pt::kDown);
  EXPECT_EQ(menu.MenuChoice[2], 1);
  EXPECT_TRUE(menu.MenuWrapped);
}

// A step without a key leaves MenuChanged false; a key read with no meaning still sets it; Esc
// also sets both repaint flags, and the next step without a key clears them again.
TEST_F(MenuTest, MenuChangedOnlyAfterAKeyOrARepaint) {
  Start({1, 1, 0, 0}, 2);
  programmes::MenuStep();
  EXPECT_FALSE(menu.MenuChanged);
  pt::PushKey(pt::F(7));  // a key without a meaning here still counts as read
  programmes::MenuStep();
  EXPECT_TRUE(menu.MenuChanged);
  Press(pt::kEsc);
  EXPECT_TRUE(menu.MenuChanged);
  EXPECT_TRUE(menu.RepaintBox);
  EXPECT_TRUE(menu.RepaintArea);
  programmes::MenuStep();  // the repaint flags live for one step only
  EXPECT_FALSE(menu.RepaintBox);
  EXPECT_FALSE(menu.MenuChanged);
}

// Opening a drop-down repaints only its box, not the area beneath, whether it is opened with Down
// or with Enter.
TEST_F(MenuTest, OpeningADropDownRepaintsItsBox) {
  for (uint16_t key : {pt::kDown, pt::kEnter}) {
    Start({2, 0, 0, 0}, 1);
    Press(key);
    EXPECT_EQ(menu.MenuLevel, 2) << key;
    EXPECT_TRUE(menu.RepaintBox) << key;
    EXPECT_FALSE(menu.RepaintArea) << key;
  }
}

// At the deepest level Enter leaves the level where it is.
TEST_F(MenuTest, EnterOnDeepestLevelOpensNoFurtherLevel) {
  menu.MenuLevel = ui::kMenuLevels;
  for (int k = 1; k <= ui::kMenuLevels; ++k) menu.MenuChoice[k] = 1;
  menu.MenuItemCount = 3;
  Press(pt::kEnter);
  EXPECT_EQ(menu.MenuLevel, ui::kMenuLevels);
}

// Leaving the settings column writes the settings file, in both directions.
TEST_F(MenuTest, LeavingSettingsColumnWritesSettings) {
  // The file is created again in each round, with TrainingTime set back to 5 before the second, so
  // 321 in the file must come from leaving the column in that round.
  for (uint16_t key : {pt::kRight, pt::kLeft}) {
    ASSERT_TRUE(settings::CreateSettingsFile());
    settings::settings.TrainingTime = 321;
    Start({3, 2, 0, 0}, 2);
    Press(key);
    EXPECT_EQ(FileWord(SettingsFile(), 15), 321) << "key " << key;
    settings::settings.TrainingTime = 5;
  }
}

// Columns 1 and 2 are left in both directions, but column 3 is never left, so the file keeps the
// value from the fixture.
TEST_F(MenuTest, MovingBetweenOtherColumnsWritesNothing) {
  settings::settings.TrainingTime = 321;
  Start({1, 2, 0, 0}, 2);
  Press(pt::kRight);
  Press(pt::kLeft);
  EXPECT_NE(FileWord(SettingsFile(), 15), 321);
}

// The chooser of the race by laps: its note line (item 4) is stepped over.
TEST_F(MenuTest, ChooserNoteLineIsNeverHighlighted) {
  // The chooser is paint-tested at level 4 with 4 items, the fourth being the note line.
  const int level = 4;
  auto step = [&](uint16_t key) {
    Press(key);
    menu.MenuItemCount = 4;
    // After each press the chooser menu is painted again with 4 items, as its page would do.
    menus::PaintMenu(menus::kMenuLimitChooser, level, 4, 4, 3, 1, 20, true);
  };
  Start({1, 2, 4, 1}, level);
  menu.MenuItemCount = 4;
  step(pt::kUp);
  // Up from item 1 wraps to item 3, skipping the note line at item 4; Down from 3 then passes over
  // it to 1.
  EXPECT_EQ(menu.MenuChoice[level], 3);
  step(pt::kDown);
  EXPECT_EQ(menu.MenuChoice[level], 1);
  step(pt::kDown);
  step(pt::kDown);
  EXPECT_EQ(menu.MenuChoice[level], 3);
}

}  // namespace
}  // namespace menu_test
