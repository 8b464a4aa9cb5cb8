// The number box and the two menu actions built on it.
#include <gtest/gtest.h>

#include <string>

#include "app/reset-state.h"
#include "platform/test-backend.h"
#include "toolkit-fixture.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/menu-state.h"
#include "ui/screen.h"
#include "ui/texts.h"

namespace {

namespace t = platform::test;

class NumberBoxTest : public ::testing::Test {
 protected:
  // The menu state and the toolkit are both reset, because EditNumber and ToggleOption change the
  // menu's global levels and flags.
  void SetUp() override {
    app::ResetState();
    toolkit_test::ResetToolkit();
  }
};

TEST_F(NumberBoxTest, ClampsIntoLimits) {
  struct Case {
    const char* what;
    int value;
    const char* typed;
    uint16_t end;
    int result;
  };
  // Each result is clamped to the limits 1 and 8: an old 12 becomes 8 on either Esc or Enter,
  // typed "99" becomes 8, and "ab" becomes 1. Esc throws away anything typed, and the first typed
  // key replaces the old value instead of adding to it.
  const Case cases[] = {
      {"esc keeps the old value", 5, "", t::kEsc, 5},
      {"esc after typing keeps the old value", 5, "7", t::kEsc, 5},
      {"esc clamps an old value out of range", 12, "", t::kEsc, 8},
      {"99 gives max", 5, "99", t::kEnter, 8},
      {"letters give min", 5, "ab", t::kEnter, 1},
      {"in range", 5, "3", t::kEnter, 3},
      {"enter keeps the old value", 5, "", t::kEnter, 5},
      {"old value out of range", 12, "", t::kEnter, 8},
      {"first key replaces the old value", 5, "7", t::kEnter, 7},
  };
  for (const Case& c : cases) {
    SetUp();
    t::PushText(c.typed);
    t::PushKey(c.end);
    EXPECT_EQ(ui::NumberBox(c.value, "Titel", "Runden:", 10, 5, 2, 1, 8), c.result) << c.what;
    EXPECT_EQ(t::KeysPending(), 0u) << c.what;
  }
}

TEST_F(NumberBoxTest, DrawsBoxAndRestoresScreen) {
  platform::MoveCursor(1, 6);
  platform::PutText(std::string(40, '.'));
  const std::string before = t::ScreenText();
  ui::palette.box = {14, 1};
  ui::palette.page = {0, 3};

  t::PushText("4");
  EXPECT_THROW(ui::NumberBox(7, "Titel", "Runden:", 10, 5, 2, 1, 8), t::KeysExhausted);
  // Inner width 2 + 7 + 6 = 15 from column 11; the label, then the number at column 7+4.
  EXPECT_EQ(platform::GetCell(10, 5).ch, 201);
  // The box spans columns 10 to 26, since 10 + 15 + 1 = 26, and rows 5 to 7. Its attribute is
  // background 1 times 16 plus foreground 14.
  EXPECT_EQ(platform::GetCell(26, 5).ch, 187);
  EXPECT_EQ(platform::GetCell(10, 7).ch, 200);
  EXPECT_EQ(platform::GetCell(10, 5).attr, 1 * 16 + 14);
  EXPECT_EQ(platform::ScreenRowCp437(6).substr(10, 15), "Runden:   4    ");
  EXPECT_NE(platform::ScreenRowUtf8(5).find("Titel"), std::string::npos);
  // The number cell swaps the box colours: the foreground reduced to 0 to 7 becomes the
  // background.
  EXPECT_EQ(platform::GetCell(21, 6).attr, (14 & 7) * 16 + 1);  // inverse
  ui::CloseWindow();

  // After Enter the screen under the box comes back unchanged, the page colours are current again
  // and no window stays open.
  SetUp();
  platform::MoveCursor(1, 6);
  platform::PutText(std::string(40, '.'));
  ui::palette.page = {0, 3};
  t::PushText("4");
  t::PushKey(t::kEnter);
  EXPECT_EQ(ui::NumberBox(7, "Titel", "Runden:", 10, 5, 2, 1, 8), 4);
  EXPECT_EQ(t::ScreenText(), before);
  EXPECT_EQ(ui::CurrentFg(), 0);
  EXPECT_EQ(ui::CurrentBg(), 3);
  EXPECT_EQ(ui::OpenWindowCount(), 0);
}

TEST(ClampedInt, Table) {
  struct Case {
    const char* text;
    int min, max, result;
  };
  // Leading blanks are skipped, but a trailing blank or an empty text gives the minimum. A sign is
  // accepted, and an overflowing number clamps to max or min: the positive run gives 500 and the
  // negative run gives -50.
  const Case cases[] = {
      {"5", 1, 8, 5},
      {"  5", 1, 8, 5},
      {"5 ", 1, 8, 1},
      {"", 1, 8, 1},
      {"-3", -10, 10, -3},
      {"+4", 0, 9, 4},
      {"99999999999999999", 0, 500, 500},
      {"-99999999999999999", -50, 500, -50},
      {"1e2", 0, 500, 0},
      {"-", -5, 5, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ui::ClampedInt(c.text, c.min, c.max), c.result) << '"' << c.text << '"';
  }
}

// After the number is accepted, the menu steps back one level, from 3 to 2. The choice at the
// level it left is cleared, the lower choice is kept, and the menu is marked both changed and
// dirty.
TEST_F(NumberBoxTest, EditNumberStepsMenuBack) {
  auto& m = ui::menu;
  m.MenuLevel = 3;
  m.MenuChoice[2] = 4;
  m.MenuChoice[3] = 2;
  m.RepaintBox = true;
  t::PushText("6");
  t::PushKey(t::kEnter);
  EXPECT_EQ(ui::EditNumber(10, 5, 2, 3, 1, 8, "Spuren:"), 6);
  EXPECT_EQ(m.MenuLevel, 2);
  EXPECT_EQ(m.MenuChoice[3], 0);
  EXPECT_EQ(m.MenuChoice[2], 4);
  EXPECT_FALSE(m.RepaintBox);
  EXPECT_TRUE(m.MenuChanged);
  EXPECT_TRUE(m.SettingsDirty);
}

// ToggleOption returns the opposite of its argument and steps back from level 2 to 1. It marks the
// settings dirty but, unlike EditNumber, leaves MenuChanged false.
TEST_F(NumberBoxTest, ToggleOptionStepsMenuBack) {
  auto& m = ui::menu;
  m.MenuLevel = 2;
  m.MenuChoice[2] = 5;
  m.RepaintBox = true;
  EXPECT_FALSE(ui::ToggleOption(true));
  EXPECT_EQ(m.MenuLevel, 1);
  EXPECT_EQ(m.MenuChoice[2], 0);
  EXPECT_FALSE(m.RepaintBox);
  EXPECT_TRUE(m.SettingsDirty);
  EXPECT_FALSE(m.MenuChanged);
  EXPECT_TRUE(ui::ToggleOption(false));
}

}  // namespace
