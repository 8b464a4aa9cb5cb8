// What a sub-page leaves on the screen when it closes: the page under it must look as it did
// before the sub-page opened, and a sub-page opened again must look as it did the first time.
#include <vector>

#include "menu-walk.h"
#include "programmes/globals.h"
#include "setup/settings-pages.h"
#include "ui/globals.h"

namespace pages_test {
namespace {

std::vector<std::string> Screen() {
  std::vector<std::string> rows;
  for (int r = 1; r <= platform::kRows; ++r) rows.push_back(Row(r));
  return rows;
}

struct LeftoverCase {
  const char* name;
  std::vector<uint16_t> to_opener;  // from the races column to the item that opens the sub-page
  int opener_level;
  int opener_item;
  std::vector<uint16_t> sub_keys;  // inside the sub-page, before it closes
  uint16_t close_key = kEsc;       // Enter takes the chooser's item under the cursor
};

const LeftoverCase kLeftovers[] = {
    {"SeriesRaceOptions",
     {kDown, kDown, kDown, kEnter, kDown, kDown, kDown, kDown, kDown, kDown},
     3,
     7,
     {kDown, kDown}},
    {"SeriesRunsRaceOptions",
     {kDown, kDown, kDown, kDown, kEnter, kDown, kDown, kDown, kDown, kDown, kDown},
     3,
     8,
     {}},
    {"FreeTrainingPanelChooser", {kRight, kDown, kEnter, kDown, kDown}, 3, 3, {}},
    {"TimeRacePanelChooser", {kDown, kEnter, kDown, kDown, kDown, kDown}, 3, 5, {}},
    {"QualifyingPanelChooser",
     {kDown, kDown, kDown, kEnter, kDown, kEnter, kDown, kDown, kDown, kDown},
     4,
     5,
     {}},
    {"FreeTrainingPanelChosen", {kRight, kDown, kEnter, kDown, kDown}, 3, 3, {}, kEnter},
    {"TimeRacePanelChosen", {kDown, kEnter, kDown, kDown, kDown, kDown}, 3, 5, {}, kEnter},
    {"QualifyingPanelChosen",
     {kDown, kDown, kDown, kEnter, kDown, kEnter, kDown, kDown, kDown, kDown},
     4,
     5,
     {},
     kEnter},
};

class Leftovers : public MenuWalk, public ::testing::WithParamInterface<LeftoverCase> {
 protected:
  void SetUp() override {
    MenuWalk::SetUp();
    EnterDrivers(3);
    Keys({});
  }
  static void Press(const std::vector<uint16_t>& keys) {
    for (uint16_t key : keys) test::PushKey(key);
    while (test::KeysPending() > 0) Cycle();
    Cycle();
  }
};

TEST_P(Leftovers, ClosingTheSubPageRestoresThePageAndReopeningRepaintsIt) {
  const LeftoverCase& c = GetParam();
  Press(c.to_opener);
  ASSERT_EQ(M().MenuLevel, c.opener_level);
  ASSERT_EQ(M().MenuChoice[c.opener_level], c.opener_item);
  const std::vector<std::string> page = Screen();
  Press({kEnter});
  ASSERT_EQ(M().MenuLevel, c.opener_level + 1);
  const std::vector<std::string> sub_page = Screen();
  Press(c.sub_keys);
  Press({c.close_key});
  ASSERT_EQ(M().MenuLevel, c.opener_level);
  const std::vector<std::string> after = Screen();
  for (int r = 2; r <= 24; ++r) EXPECT_EQ(after[r - 1], page[r - 1]) << "row " << r << " closed";
  // Opened again from the same item (where the cursor stands after Esc is not this test's).
  ui::menu.MenuChoice[c.opener_level] = static_cast<uint8_t>(c.opener_item);
  Press({kEnter});
  const std::vector<std::string> again = Screen();
  for (int r = 2; r <= 24; ++r)
    EXPECT_EQ(again[r - 1], sub_page[r - 1]) << "row " << r << " opened again";
}

INSTANTIATE_TEST_SUITE_P(Menus, Leftovers, ::testing::ValuesIn(kLeftovers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pages_test
