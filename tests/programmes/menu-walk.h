// Walking the menus as a race director does: keys into the script, one menu cycle per key,
// the drop-down pages of the races and training columns run as the main cycle runs them.
#pragma once

#include <fstream>
#include <initializer_list>
#include <iterator>

#include "menus/globals.h"
#include "menus/menu.h"
#include "menus/page-kit.h"
#include "pages-fixture.h"
#include "programmes/globals.h"
#include "programmes/menu-tree.h"
#include "programmes/programme-pages.h"
#include "settings/globals.h"
#include "ui/globals.h"
#include "ui/input.h"

namespace pages_test {

namespace test = platform::test;
using test::kDown;
using test::kEnter;
using test::kEsc;
using test::kLeft;
using test::kRight;
using test::kUp;

inline void Cycle() {
  programmes::MenuCycle();
}

// Pushes the keys and runs one cycle per key (keys read inside a page's own boxes are
// taken there), then one cycle more.
inline void Keys(std::initializer_list<uint16_t> keys) {
  for (uint16_t key : keys) test::PushKey(key);
  while (test::KeysPending() > 0) Cycle();
  Cycle();
}

// The keys, the last of which opens a number box, then the digits typed into it.
inline void KeysAndNumber(std::initializer_list<uint16_t> keys, const std::string& digits) {
  for (uint16_t key : keys) test::PushKey(key);
  test::PushText(digits);
  test::PushKey(kEnter);
  while (test::KeysPending() > 0) Cycle();
  Cycle();
}

class MenuWalk : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    settings::settings.InterfaceKind = 2;
    ui::menu.MenuChoice[1] = 1;
    menus::BuildMenuTable();
    programmes::PaintProgrammeLabels();
    menus::PaintMainFrame();
    ASSERT_TRUE(settings::CreateSettingsFile());
  }
  void TearDown() override { PagesTest::TearDown(); }
  static const ui::MenuState& M() { return ui::menu; }
  // Word k of ZOK.INI as the menu cycle wrote it.
  int16_t Word(int k) const {
    std::ifstream in(dir_ + "/ZOK.INI", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.size() < static_cast<size_t>(2 * k + 2)) return -1;
    return static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * k]) |
                                static_cast<uint8_t>(bytes[2 * k + 1]) << 8);
  }
  // The text of item k of menu n as it stands on the screen.
  static std::string Item(int n, int k, int width = 23) {
    const menus::MenuDef& m = menus::MenuTable[n];
    return Cols(m.y1 + k, m.x1 + 1, m.x1 + width);
  }
};

}  // namespace pages_test
