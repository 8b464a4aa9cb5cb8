/*
 * Drives settings::ServiceScreen with keys queued in the test backend and checks what it changes
 * in the settings, in ZOK.INI, on screen and in the menu state. SetUp writes and loads a settings
 * file with LaneCountOverride 5, loads the access code and puts the menu at level 2, choice 3. Run
 * then types a code, Enter and further keys before calling the screen. A wrong code leaves
 * everything as it was and returns at once; the right one opens the items and waits at least 3000
 * ms of test clock before returning.
 */
#include "app/reset-state.h"
#include "platform/test-backend.h"
#include "settings-fixture.h"
#include "settings/globals.h"
#include "ui/globals.h"
#include "ui/menu-state.h"
#include "ui/screen.h"

namespace {

using platform::test::kEnter;
using platform::test::kEsc;
using settings::settings;
using settings_test::DataFolder;
using settings_test::ReadFile;

// Queues keys one character at a time, turning '\r' into Enter and '\x1b' into Esc, so a whole
// script can be written as one string.
void Type(std::string_view keys) {
  for (char c : keys) {
    if (c == '\r')
      platform::test::PushKey(kEnter);
    else if (c == '\x1b')
      platform::test::PushKey(kEsc);
    else
      platform::test::PushText(std::string(1, c));
  }
}

class ServiceScreen : public DataFolder {
 protected:
  void SetUp() override {
    DataFolder::SetUp();
    platform::test::Reset();
    app::ResetState();
    ui::StartToolkit();
    settings::SetDefaults();
    settings.LaneCountOverride = 5;
    ASSERT_TRUE(settings::CreateSettingsFile());
    ASSERT_TRUE(settings::LoadSettings());
    settings::LoadServiceAccessCode();
    ui::menu.MenuChoice[1] = 3;
    ui::menu.MenuLevel = 2;
  }

  // Runs the screen on the typed code and the keys after it ('\r' Enter, '\x1b' Esc).
  void Run(std::string_view code, std::string_view keys) {
    Type(code);
    platform::test::PushKey(kEnter);
    Type(keys);
    settings::ServiceScreen();
    // A key left over would mean the screen returned before reading the whole script.
    EXPECT_EQ(platform::test::KeysPending(), 0u);
  }

  int SavedWord(int k) const {
    std::string bytes = ReadFile(Path("ZOK.INI"));
    // Word k sits at bytes 2k and 2k+1, low byte first, and the cast to int16_t restores the sign,
    // so bytes FF FF read as -1.
    return static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * k]) |
                                (static_cast<uint8_t>(bytes[2 * k + 1]) << 8));
  }
};

TEST_F(ServiceScreen, WrongCodeReturnsAtOnce) {
  for (std::string_view code : {"123456", "91725", "", "817254"}) {
    const std::string screen = platform::test::ScreenText();
    const std::string file = ReadFile(Path("ZOK.INI"));
    const int64_t start = platform::test::ClockMs();
    Run(code, "");
    EXPECT_LT(platform::test::ClockMs() - start, 3000) << "no wait after a wrong code";
    EXPECT_EQ(settings.LaneCountOverride, 5);
    EXPECT_EQ(ReadFile(Path("ZOK.INI")), file) << "nothing saved";
    EXPECT_EQ(platform::test::ScreenText(), screen) << code;
    EXPECT_EQ(ui::menu.MenuChoice[2], 0);
  }
}

TEST_F(ServiceScreen, CodeWithMoreCharactersOpensIt) {
  const int64_t start = platform::test::ClockMs();
  // The screen opens although three characters follow the code. "16\r" sets the lane count to 6
  // and "2" switches ClubPreset, which lands in bit 8 of word 48.
  Run("917254abc", "16\r2\x1b");
  EXPECT_EQ(settings.LaneCountOverride, 6);
  EXPECT_TRUE(settings.ClubPreset);
  EXPECT_GE(platform::test::ClockMs() - start, 3000) << "the wait before returning";
  EXPECT_EQ(SavedWord(90), 6);
  EXPECT_EQ(SavedWord(48) & (1 << 8), 1 << 8);
  EXPECT_EQ(ui::menu.MenuChoice[1], 3);
  EXPECT_EQ(ui::menu.MenuChoice[2], 1);
  for (int level = 3; level <= ui::kMenuLevels; ++level) EXPECT_EQ(ui::menu.MenuChoice[level], 0);
  EXPECT_EQ(ui::menu.MenuLevel, 2) << "the number box leaves the menu level alone";
}

TEST_F(ServiceScreen, LaneNumberLimits) {
  struct Case {
    const char* typed;
    int expected;
  };
  // 9 is cut to 8, while 0 is taken as it is.
  const Case cases[] = {
      {"3\r", 3},
      {"9\r", 8},
      {"\x1b", 5},  // Esc in the number box keeps the old value
      {"0\r", 0},
  };
  for (const Case& c : cases) {
    // Reset on each pass, since the previous case changed it.
    settings.LaneCountOverride = 5;
    Run("917254", std::string("1") + c.typed + "\x1b");
    EXPECT_EQ(settings.LaneCountOverride, c.expected) << c.typed;
  }
}

TEST_F(ServiceScreen, ShowsItsItems) {
  Type("917254\r2");
  // The screen as the last key is read: the script ends there.
  EXPECT_THROW(settings::ServiceScreen(), platform::test::KeysExhausted);
  std::string screen = platform::test::ScreenText();
  EXPECT_NE(screen.find("Konfiguration"), std::string::npos);
  EXPECT_NE(screen.find("    [1] Spuren     5"), std::string::npos);
  EXPECT_NE(screen.find("  X [2] ClubVorgabe"), std::string::npos);
  EXPECT_NE(screen.find("  <ESC> Beenden"), std::string::npos);
}

TEST_F(ServiceScreen, AccessCodeFromTheInstallation) {
  // A code read from SERVICE.INI takes the place of 917254.
  settings_test::WriteFile(Path("SERVICE.INI"), "482910\r\n");
  settings::LoadServiceAccessCode();
  Run("917254", "");
  EXPECT_EQ(settings.LaneCountOverride, 5) << "the default no longer opens it";
  Run("482910", "12\r\x1b");
  EXPECT_EQ(settings.LaneCountOverride, 2);
}

}  // namespace
