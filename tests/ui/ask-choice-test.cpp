// The two-line choice box: its place, its keys and the screen it gives back.
#include <algorithm>
#include <string>
#include <vector>

#include "programmes/menu-fixture.h"
#include "ui/ask-choice.h"
#include "ui/globals.h"

namespace menu_test {
namespace {

// Filled by the wake hook and checked by the test: cleared before each case, it then holds the
// first screen image taken while the box waits for its key.
std::string seen;  // the screen while the box waits, taken by the wake hook

// Keeps only the first image, so later wakes in the same wait can't replace it.
int TakeScreen() {
  if (seen.empty()) seen = Image();
  return -1;
}

struct PlaceCase {
  int length;
  int x1, x2;
};

class AskChoicePlace : public MenuTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(AskChoicePlace, BoxSpansColumns) {
  const PlaceCase& c = GetParam();
  seen.clear();
  // Enter arrives 100 ms after the current clock time, so the box has to wait, and the hook runs
  // at least once while the box is on the screen.
  platform::AddWakeHook(TakeScreen);
  pt::PushKeyAt(pt::ClockMs() + 100, pt::kEnter);
  ui::AskChoice(std::string(c.length, 'a'), "b");
  platform::RemoveWakeHook(TakeScreen);
  ASSERT_FALSE(seen.empty());
  // The image holds two bytes per cell, the character and then the attribute, 80 cells to a row,
  // with rows and columns counted from 1. For example, cell(4, 11) reads byte ((10 * 80) + 3) * 2
  // = 1606.
  auto cell = [&](int x, int y) { return static_cast<uint8_t>(seen[((y - 1) * 80 + x - 1) * 2]); };
  auto attr = [&](int x, int y) {
    return static_cast<uint8_t>(seen[((y - 1) * 80 + x - 1) * 2 + 1]);
  };
  // The box's top-left corner is on row 11 and its bottom-right corner on row 14, so the two lines
  // sit on rows 12 and 13. In every case x2 - x1 is the shown length plus 4: length 10 gives
  // columns 32 to 46.
  EXPECT_EQ(cell(c.x1, 11), 0xDA);
  EXPECT_EQ(cell(c.x2, 14), 0xD9);
  EXPECT_EQ(cell(c.x1 + 2, 12), 'a');                         // " " + first
  EXPECT_EQ(attr(c.x1 + 1, 12), AttrOf(kChoiceBg, kMenuFg));  // line 1 chosen: inverse
  EXPECT_EQ(cell(c.x1 + 2, 13), 'b');
  // In the 90-character case shown is 70, which gives columns 2 to 76.
  const int shown = std::min(c.length, 70);  // a longer line is cut to stay on the screen
  // A line's bar runs from x1 + 1 to x1 + shown + 2. For length 10, its last cell is column 44,
  // checked here on the second line, which is not chosen.
  EXPECT_EQ(attr(c.x1 + 1 + shown + 1, 13), AttrOf(kMenuFg, kChoiceBg));
  EXPECT_EQ(cell(c.x1 + 2 + shown, 12), ' ');
}

INSTANTIATE_TEST_SUITE_P(Menus, AskChoicePlace,
                         ::testing::Values(PlaceCase{65, 4, 73}, PlaceCase{10, 32, 46},
                                           PlaceCase{1, 36, 41}, PlaceCase{90, 2, 76}));

struct KeyCase {
  const char* name;
  std::vector<uint16_t> keys;
  bool first;
  int start = 1;  // the line the cursor starts on
};

// Up from the first line wraps to the second. Esc neither closes the box nor moves its cursor, so
// Down, Esc, Enter still takes the second line.
const KeyCase kKeys[] = {
    {"EnterTakesFirst", {pt::kEnter}, true},
    {"DownTakesSecond", {pt::kDown, pt::kEnter}, false},
    {"UpWrapsToSecond", {pt::kUp, pt::kEnter}, false},
    {"DownTwiceBackToFirst", {pt::kDown, pt::kDown, pt::kEnter}, true},
    {"EscDoesNothing", {pt::kDown, pt::kEsc, pt::kEnter}, false},
    {"StartOnSecondEnterTakesSecond", {pt::kEnter}, false, 2},
    {"StartOnSecondUpTakesFirst", {pt::kUp, pt::kEnter}, true, 2},
};

class AskChoiceKeys : public MenuTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(AskChoiceKeys, ResultAndScreenRestored) {
  // Each row gets its own letter, and the colours and window are set away from their defaults. The
  // checks below can then show that the box gave back every cell, both colours and the window.
  for (int y = 1; y <= 25; ++y) ui::WriteAt(1, y, std::string(79, static_cast<char>('A' + y)));
  ui::SetColours(14, 1, false);
  ui::SetWindow(5, 5, 30, 9);
  const std::string before = Image();
  for (uint16_t key : GetParam().keys) pt::PushKey(key);
  EXPECT_EQ(ui::AskChoice("eins", "zwei", GetParam().start), GetParam().first);
  EXPECT_EQ(Image(), before);
  // Every pushed key was read, including the Esc, which does not end the box.
  EXPECT_EQ(pt::KeysPending(), 0u);
  EXPECT_FALSE(ui::keys.KeyEnter);
  EXPECT_EQ(ui::CurrentFg(), 14);
  EXPECT_EQ(ui::CurrentBg(), 1);
  int x1, y1, x2, y2;
  platform::ClipWindow(x1, y1, x2, y2);
  EXPECT_EQ(x1, 5);
  EXPECT_EQ(y2, 9);
}

INSTANTIATE_TEST_SUITE_P(Menus, AskChoiceKeys, ::testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace menu_test
