// Whole screens of the menus and the settings pages as the race director sees them, in the
// shipped German texts: the main menu, each drop-down, the programme pages and their choosers,
// every settings page and chooser, and the race options page.
#include <string>

#include "drivers/globals.h"
#include "settings-pages-fixture.h"
#include "settings/globals.h"
#include "support/expect-screen.h"

namespace {

using settings::settings;

struct ScreenCase {
  const char* name;
  int column;         // top-bar column the keys start from, its drop-down not yet open
  bool club;          // the club interface
  void (*prepare)();  // settings before the keys, or nullptr
  const char* keys;
};

void AllStartRows() {
  settings.InterfaceExtended = true;
  settings.StartProcedure = 1;
  settings.RandomCountdown = true;
}

// The qualifying opens only with drivers entered.
void ThreeDriversEntered() {
  const char* names[] = {"", "Anna Berger", "Bernd Carlsen", "Carla Dietz"};
  drivers::DriverCount = 3;
  drivers::EventOrder.fill(0);
  for (int i = 1; i <= 3; ++i) {
    drivers::DriverTable[i] = drivers::DriverRecord{};
    drivers::DriverTable[i].Number = static_cast<uint8_t>(i);
    drivers::DriverTable[i].Name = names[i];
    drivers::EventOrder[i] = i;
  }
  drivers::ResultEntryCount = 3;
}

void SavingResults() {
  settings.AutoSaveResults = true;
  settings.ResultPath = "C:\\RENNEN";
}

const ScreenCase kScreens[] = {
    {"main-menu", 1, false, nullptr, ""},
    {"races-menu", 1, false, nullptr, "d"},
    {"races-menu-club", 1, true, nullptr, "d"},
    {"training-menu", 2, false, nullptr, "d"},
    {"race-by-time-page", 1, false, nullptr, "d\r"},
    {"race-by-laps-page", 1, false, nullptr, "dd\r"},
    {"panel-style-chooser", 1, false, nullptr, "d\rdddd\r"},
    {"lap-end-chooser", 1, false, nullptr, "dd\rddd\r"},
    {"series-page", 1, true, nullptr, "ddd\r"},
    {"series-limit-chooser", 1, true, nullptr, "ddd\rdddd\r"},
    {"series-in-runs-page", 1, true, nullptr, "dddd\r"},
    {"qualifying-page", 1, true, ThreeDriversEntered, "ddd\rd\r"},
    {"free-training-page", 2, false, nullptr, "d\r"},
    {"timed-training-page", 2, false, nullptr, "dd\r"},
    {"settings-menu", 3, false, nullptr, "d"},
    {"settings-menu-club", 3, true, nullptr, "d"},
    {"display-page", 3, false, nullptr, "dd\r"},
    {"colour-sub-page", 3, false, nullptr, "dd\r\r"},
    {"colour-key-page", 3, false, nullptr, "dd\r\r\r"},
    {"printer-page", 3, false, nullptr, "ddd\r"},
    {"printer-page-club", 3, true, SavingResults, "ddd\r"},
    {"port-chooser", 3, false, nullptr, "ddd\r\r"},
    {"printout-options", 3, false, nullptr, "ddd\rd\r"},
    {"printout-options-club", 3, true, nullptr, "ddd\rd\r"},
    {"driver-page", 3, false, nullptr, "ddddd\r"},
    {"start-page", 3, false, nullptr, "dddddd\r"},
    {"start-page-club", 3, true, AllStartRows, "dddddd\r"},
    {"procedure-chooser", 3, false, nullptr, "dddddd\rd\r"},
    {"start-light-chooser", 3, true, AllStartRows, "dddddd\rdddddddd\r"},
    {"club-page", 3, true, nullptr, "ddddddd\r"},
    {"info-page", 3, false, nullptr, "dddddddd\r"},
    {"language-chooser", 3, false, nullptr, "ddddddddd\r"},
    {"race-options-page", 1, true, nullptr, "ddd\rdddddd\r"},
};

class PageScreens : public settings_test::SettingsPages {
 protected:
  void Open(int column) {
    ui::menu = ui::MenuState{};
    ui::menu.MenuChoice[1] = static_cast<uint8_t>(column);
    ui::menu.MenuLevel = 1;
    menus::BuildMenuTable();
    menus::PaintMainFrame();
  }
};

TEST_F(PageScreens, EveryPageAsTheRaceDirectorSeesIt) {
  for (const ScreenCase& c : kScreens) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.club) UseClubInterface();
    if (c.prepare != nullptr) c.prepare();
    Open(c.column);
    Keys(c.keys);
    EXPECT_SCREEN(c.name);
    TearDown();
  }
}

}  // namespace
