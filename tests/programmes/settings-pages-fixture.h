// The settings column under the scripted backend: a prepared data folder, keys pushed as a
// script, and menu cycles run until the script is used up.
#pragma once

#include <string>
#include <string_view>

#include "app/reset-state.h"
#include "menus/menu.h"
#include "platform/test-backend.h"
#include "programmes/menu-tree.h"
#include "settings/globals.h"
#include "settings/settings-fixture.h"
#include "settings/settings.h"
#include "setup/settings-pages.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/texts.h"

namespace settings_test {

class SettingsPages : public DataFolder {
 protected:
  void SetUp() override {
    DataFolder::SetUp();
    platform::test::Reset();
    app::ResetState();
    ui::StartToolkit();
    ASSERT_TRUE(settings::PrepareDataFolder());
    ASSERT_TRUE(settings::LoadSettings());
    ASSERT_TRUE(settings::LoadLanguage());
    settings::LoadResultPath();
    OpenColumn();
  }

  // Down on top column 3: the settings drop-down opens on item 1.
  void OpenColumn() {
    ui::menu = ui::MenuState{};
    ui::menu.MenuChoice[1] = 3;
    ui::menu.MenuLevel = 1;
    menus::BuildMenuTable();
    menus::PaintMainFrame();
    Keys("d");
  }

  // The club interface, as start-up leaves it.
  void UseClubInterface() {
    settings::settings.StoredInterfaceKind = 2;
    settings::ApplySettings();
    settings::settings.InterfaceClub = true;
    ASSERT_TRUE(settings::SaveSettings());
  }

  void Cycle() { programmes::MenuCycle(); }

  // Keys: 'd' Down, 'u' Up, '\r' Enter, 'e' Esc; anything in quotes ('"55"') is typed.
  void Keys(std::string_view script) {
    bool typing = false;
    for (char c : script) {
      if (c == '"') {
        typing = !typing;
      } else if (typing) {
        platform::test::PushText(std::string(1, c));
      } else if (c == 'd') {
        platform::test::PushKey(platform::test::kDown);
      } else if (c == 'u') {
        platform::test::PushKey(platform::test::kUp);
      } else if (c == '\r') {
        platform::test::PushKey(platform::test::kEnter);
      } else if (c == 'e') {
        platform::test::PushKey(platform::test::kEsc);
      }
    }
    for (int guard = 0; platform::test::KeysPending() > 0 && guard < 500; ++guard) Cycle();
    EXPECT_EQ(platform::test::KeysPending(), 0u) << script;
    Cycle();
  }

  int Choice(int level) const { return ui::menu.MenuChoice[level]; }

  int SavedWord(int k) const {
    const std::string bytes = ReadFile(Path("ZOK.INI"));
    return static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * k]) |
                                (static_cast<uint8_t>(bytes[2 * k + 1]) << 8));
  }
  bool SavedBit(int word, int bit) const { return (SavedWord(word) >> bit) & 1; }

  std::string Row(int row) const { return platform::ScreenRowUtf8(row); }
  bool ScreenHas(std::string_view text) const {
    return platform::test::ScreenText().find(text) != std::string::npos;
  }
};

}  // namespace settings_test
