// Top column 3: the settings menu, the dispatch to its pages, and the K key that opens the
// service screen.
#include <algorithm>
#include <array>

#include "menus/page-kit.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "setup/page-list.h"
#include "setup/settings-pages.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/menu-state.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace setup {

using ui::menu;

constexpr int kMenuLevel = 2;
constexpr int kValueColumn = 33;
constexpr uint8_t kServiceKey = 75;  // the character K

const char* LanguageCode(int language) {
  static constexpr std::array<const char*, 7> kCodes{"", "D", "GB", "NL", "F", "E", "I"};
  return language >= 1 && language <= 6 ? kCodes[language] : "";
}

bool SettingsMenuRowShown(int item) {
  return item != 7 || settings::settings.InterfaceKind > 0;
}

static std::string MenuLabel(int item) {
  const settings::Settings& s = settings::settings;
  switch (item) {
    case 1:
      return menus::Toggle(ui::kTextTrackCallKey, s.TrackCallKey);
    case 2:
      return menus::Item(ui::kTextDisplayPage);
    case 3:
      return menus::Item(ui::kTextPrinterPage);
    case 4:
      return menus::WithValue(menus::Item(ui::kTextSignalTone), kValueColumn,
                              ui::IntToText(s.SignalToneMs) + " ms");
    case 5:
      return menus::Item(ui::kTextDrivers);
    case 6:
      return menus::Item(ui::kTextStartPage);
    case 7:
      return SettingsMenuRowShown(7) ? menus::Item(ui::kTextClubPage) : "";
    case 8:
      return menus::WithValue(menus::Item(ui::kTextLanesInUse), kValueColumn,
                              ui::IntToText(s.LaneCount));
    case 9:
      return menus::Item(ui::kTextInfoPage);
    case 10:
      return menus::WithValue(menus::Item(ui::kTextLanguage), kValueColumn,
                              LanguageCode(s.Language));
    default:
      return menus::Item(ui::kTextBack);
  }
}

static void MenuAction(int item, int level) {
  settings::Settings& s = settings::settings;
  switch (item) {
    case 1:
      s.TrackCallKey = ui::ToggleOption(s.TrackCallKey);
      break;
    case 2:
      DisplayPage(level + 1);
      return;
    case 3:
      PrinterPage(level + 1);
      return;
    case 4:
      s.SignalToneMs =
          ui::EditNumber(23, 10, 4, s.SignalToneMs, 0, 5000, menus::Item(ui::kTextSignalToneBox));
      break;
    case 5:
      DriverPage(level + 1);
      return;
    case 6:
      StartPage(level + 1);
      return;
    case 7:
      if (s.InterfaceKind == 2) {
        ClubPage(level + 1);
        return;
      }
      menus::StepBack();
      break;
    case 8:
      s.LaneCount = ui::EditNumber(37, 15, 1, s.LaneCount, settings::kMinLanesInUse,
                                   std::max(settings::kMinLanesInUse, s.TrackLaneCount),
                                   menus::Item(ui::kTextLanesInUseBox));
      break;
    case 9:
      InfoPage(level + 1);
      return;
    case 10:
      LanguageChooser(level + 1);
      return;
    default:
      menus::StepBack();
      return;
  }
  Changed();
}

static const menus::ListPage kSettingsMenu{
    36, 7, 77, 19, ColourL, ui::kTextSettings, 39, 11, MenuLabel, SettingsMenuRowShown, MenuAction};

static bool ServiceKeyPressed() {
  return ui::menu.MenuLevel == kMenuLevel && ui::menu.MenuChoice[kMenuLevel + 1] == 0 &&
         ui::keys.KeyReady && (ui::keys.KeyWord & 0xFF) == kServiceKey;
}

static void SettingsCycle() {
  if (ui::menu.RepaintArea) {
    ClearSettingsArea();
    menus::ForgetPainted();
  }
  if (ServiceKeyPressed()) {
    settings::ServiceScreen();
    ui::FullScreen();
    menus::ForgetPainted();
  }
  RunPage(kSettingsMenu, kMenuLevel);
}

void SettingsMenu() {
  const bool area_requested = ui::menu.RepaintArea;
  SettingsCycle();
  // A chooser that closed in this cycle asked for the area; paint it now, not a cycle late.
  if (!area_requested && ui::menu.RepaintArea) SettingsCycle();
}

}  // namespace setup
