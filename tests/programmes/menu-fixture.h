// A clean screen, menu and settings file for the tests of the menus; texts read "T<n>".
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

#include "app/reset-state.h"
#include "menus/menu.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/test-backend.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "support/screen-text.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/texts.h"

namespace menu_test {

namespace pt = platform::test;

using testsupport::Attr;
using testsupport::Ch;
using testsupport::Cols;
using testsupport::Row;

// A copy of the whole screen memory, platform::kImageBytes bytes long.
inline std::string Image() {
  std::string image(platform::kImageBytes, '\0');
  platform::ReadScreen(reinterpret_cast<uint8_t*>(image.data()));
  return image;
}

// Menu colours L: black on cyan; choice box background N: green; result output O: magenta.
constexpr int kMenuFg = 0, kMenuBg = 3, kChoiceBg = 2, kOutputBg = 5;
// Foreground in the low four bits, background times 16: AttrOf(0, 3) = 48.
inline uint8_t AttrOf(int fg, int bg) {
  return static_cast<uint8_t>(fg + 16 * bg);
}
inline const uint8_t kNormal = AttrOf(kMenuFg, kMenuBg);
// The inverse swaps the two: AttrOf(3, 0) = 3.
inline const uint8_t kInverse = AttrOf(kMenuBg, kMenuFg);

class MenuTest : public ::testing::Test {
 protected:
  // The menu table is built last, after the colours and texts are set, so it picks them up.
  void SetUp() override {
    pt::Reset();
    app::ResetState();
    ui::StartToolkit();
    platform::SetDisplayKind(true, false);
    std::string pattern = (std::filesystem::temp_directory_path() / "karvelon-menu-XXXXXX");
    // mkdtemp replaces the XXXXXX in the string itself, so pattern then holds the real directory
    // name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    old_dir_ = platform::DataDir();
    platform::SetDataDir(dir_);
    settings::SetDefaults();
    UseColours();
    ASSERT_TRUE(settings::CreateSettingsFile());
    // Text number n reads "T<n>", so an expected screen string such as "T90" names text 90.
    for (int n = 0; n < ui::kTextCount; ++n) ui::SetText(n, "T" + std::to_string(n));
    ui::menu.MenuChoice[1] = 1;
    menus::BuildMenuTable();
  }
  void TearDown() override {
    platform::SetDataDir(old_dir_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    // The menu state is global; resetting it keeps one test's choices and levels out of the next.
    ui::menu = ui::MenuState{};
    pt::Reset();
  }

  static void UseColours() {
    settings::Settings& s = settings::settings;
    // The first value of ColourL is the background and the second the foreground.
    s.ColourL = {kMenuBg, kMenuFg};
    s.ColourN = kChoiceBg;
    s.ColourO = kOutputBg;
    s.ColourDisplay = true;
    settings::ApplySettings();
  }
  // Sets both the stored and the current interface kind, then rebuilds the table, whose contents
  // depend on the kind.
  void UseClubInterface() {
    settings::settings.StoredInterfaceKind = 2;
    settings::settings.InterfaceKind = 2;
    menus::BuildMenuTable();
  }
  std::string SettingsFile() const {
    std::ifstream in(dir_ + "/ZOK.INI", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Reads a signed little-endian 16-bit word at byte 2 * word, so bytes 41h 01h give 321; at()
  // throws if the file is shorter than that.
  static int FileWord(const std::string& bytes, int word) {
    const auto lo = static_cast<uint8_t>(bytes.at(2 * word));
    const auto hi = static_cast<uint8_t>(bytes.at(2 * word + 1));
    return static_cast<int16_t>(lo | hi << 8);
  }

  std::string dir_, old_dir_;
};

}  // namespace menu_test
