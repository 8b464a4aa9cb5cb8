// The stop question of the qualifying and the series: continue or stop, and the menu state
// each leaves.
#include "menus/stop-question.h"
#include "pages-fixture.h"
#include "programmes/globals.h"
#include "series/globals.h"
#include "support/screen-text.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/menu-state.h"

namespace pages_test {
namespace {

namespace test = platform::test;
using menus::StopQuestion;
using testsupport::Attr;
using ui::menu;

class Stop : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    // Esc at the step level of the qualifying: level 5 closed, its step 0.
    menu.MenuChoice = {0, 1, 3, 2, 1, 0, 0, 0, 0, 0, 0};
    menu.MenuLevel = 4;
    series::BoxDrawn = true;
  }
  static void Push(std::initializer_list<uint16_t> keys) {
    for (uint16_t key : keys) test::PushKey(key);
  }
};

TEST_F(Stop, ContinueOrStop) {
  using test::kDown;
  using test::kEnter;
  using test::kEsc;
  using test::kUp;
  struct Case {
    std::vector<uint16_t> keys;
    bool go_on;
  };
  const Case cases[] = {
      {{kEnter}, true},       {{kDown, kEnter}, false},
      {{kUp, kEnter}, false}, {{kDown, kDown, kEnter}, true},
      {{kEsc, kEnter}, true}, {{kDown, kEsc, kEnter}, false},
  };
  for (const Case& c : cases) {
    SetUp();
    for (uint16_t key : c.keys) test::PushKey(key);
    EXPECT_EQ(StopQuestion(5, 3, 4, 1), c.go_on);
    const auto& m = menu.MenuChoice;
    if (c.go_on) {
      // Back to the result step of the driver, whose box is drawn again.
      EXPECT_EQ(menu.MenuLevel, 5);
      EXPECT_EQ(m[5], 3);
    } else {
      // The qualifying page with item 1 highlighted.
      EXPECT_EQ(menu.MenuLevel, 4);
      EXPECT_EQ(m[4], 1);
      EXPECT_EQ(m[5], 0);
    }
    EXPECT_EQ(m[6], 0);
    EXPECT_EQ(m[3], 2);
    EXPECT_FALSE(ui::keys.KeyEnter);
    EXPECT_EQ(test::KeysPending(), 0u);
    TearDown();
  }
}

// The series asks from level 4 and, on stop, highlights its own item at level 3.
TEST_F(Stop, SeriesLevels) {
  menu.MenuChoice = {0, 1, 3, 3, 0, 2, 0, 0, 0, 0, 0};
  menu.MenuLevel = 3;
  Push({test::kDown, test::kEnter});
  StopQuestion(4, 3, 3, 3);
  EXPECT_EQ(menu.MenuLevel, 3);
  EXPECT_EQ(menu.MenuChoice[3], 3);
  EXPECT_EQ(menu.MenuChoice[4], 0);
  EXPECT_EQ(menu.MenuChoice[5], 0);

  menu.MenuChoice = {0, 1, 3, 3, 0, 2, 0, 0, 0, 0, 0};
  Push({test::kEnter});
  StopQuestion(4, 4, 3, 3);
  EXPECT_EQ(menu.MenuLevel, 4);
  EXPECT_EQ(menu.MenuChoice[4], 4);
  EXPECT_EQ(menu.MenuChoice[5], 0);
}

// The two lines in the box (28,11)-(51,14), the chosen one inverse; the screen comes back.
std::vector<std::string> seen;  // rows 11 to 14 while the box waits, and two attributes
int TakeBox() {
  if (!seen.empty()) return -1;
  for (int row = 11; row <= 14; ++row) seen.push_back(Cols(row, 28, 51));
  seen.push_back(std::string{static_cast<char>(Attr(29, 12)), static_cast<char>(Attr(29, 13))});
  return -1;
}

TEST_F(Stop, BoxAndScreen) {
  ui::WriteAt(30, 12, "under the box");
  const std::string before = test::ScreenText();
  seen.clear();
  platform::AddWakeHook(TakeBox);
  test::PushKeyAt(test::ClockMs() + 100, test::kEnter);
  StopQuestion(5, 3, 4, 1);
  platform::RemoveWakeHook(TakeBox);
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0].substr(0, 1), "\xDA");
  EXPECT_EQ(seen[3].substr(23, 1), "\xD9");
  EXPECT_EQ(seen[1].substr(1, 20), Pad(" " + T(249), 20));
  EXPECT_EQ(seen[2].substr(1, 20), Pad(" " + T(262), 20));
  EXPECT_NE(seen[4][0], seen[4][1]);  // line 1 chosen: inverse
  EXPECT_EQ(test::ScreenText(), before);
}

}  // namespace
}  // namespace pages_test
