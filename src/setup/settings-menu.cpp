// Top column 3: the settings menu, the dispatch to its pages, and the K key that opens the
// service screen.
#include <algorithm>
#include <array>

#include "menus/page-kit.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "setup/page-list.h"
#include "setup/rows.h"
#include "setup/settings-pages.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/menu-state.h"
#include "ui/screen.h"
#include "ui/text-ids.h"

namespace setup {

constexpr int kMenuLevel = 2;
constexpr int kValueColumn = 33;
constexpr uint8_t kServiceKey = 75;  // the character K

const char* LanguageCode(int language) {
  static constexpr std::array<const char*, 7> kCodes{"", "D", "GB", "NL", "F", "E", "I"};
  return language >= 1 && language <= 6 ? kCodes[language] : "";
}

using S = settings::Settings;

static bool InterfaceChosen() {
  return settings::settings.InterfaceKind > 0;
}

// The row stands for every interface but the standard one; the page is the club interface's.
static void OpenClubPage(const Row&, int level) {
  if (settings::settings.InterfaceKind == 2) {
    ClubPage(level + 1);
    return;
  }
  menus::StepBack();
}

// Up to the lanes the track has.
static void EditLaneCount(const Row& row, int level) {
  Number lanes = *row.field.number;
  lanes.max = std::max(lanes.min, settings::settings.TrackLaneCount);
  Row bounded = row;
  bounded.field.number = &lanes;
  Edit(bounded, level);
}

static std::string LanguageText(const Row& row) {
  return menus::WithValue(menus::Item(row.text), kValueColumn,
                          LanguageCode(settings::settings.Language));
}

constexpr Number kTone{0, 5000, 23, 10, 4, ui::kTextSignalToneBox, "", kValueColumn, " ms"};
constexpr Number kLanes{settings::kMinLanesInUse,
                        settings::kMaxLanes,
                        37,
                        15,
                        1,
                        ui::kTextLanesInUseBox,
                        "",
                        kValueColumn};

// clang-format off
static constexpr Row kRows[] = {
    // text                 field                       shown            does
    {ui::kTextTrackCallKey, &S::TrackCallKey,           nullptr,         Flip},
    {ui::kTextDisplayPage,  {},                         nullptr,         Open<DisplayPage>},
    {ui::kTextPrinterPage,  {},                         nullptr,         Open<PrinterPage>},
    {ui::kTextSignalTone,   {&S::SignalToneMs, &kTone}, nullptr,         Edit},
    {ui::kTextDrivers,      {},                         nullptr,         Open<DriverPage>},
    {ui::kTextStartPage,    {},                         nullptr,         Open<StartPage>},
    {ui::kTextClubPage,     {},                         InterfaceChosen, OpenClubPage},
    {ui::kTextLanesInUse,   {&S::LaneCount, &kLanes},   nullptr,         EditLaneCount},
    {ui::kTextInfoPage,     {},                         nullptr,         Open<InfoPage>},
    {ui::kTextLanguage,     &S::Language,               nullptr,         Open<LanguageChooser>, LanguageText},
    {ui::kTextBack,         {},                         nullptr,         GoBack},
};
// clang-format on

bool SettingsMenuRowShown(int item) {
  return RowShown(kRows, item);
}

static const menus::ListPage kSettingsMenu =
    ListOf<kRows>({36, 7, 77, 19, ColourL, 39, ui::kTextSettings});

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
