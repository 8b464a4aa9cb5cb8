// The hidden service screen behind the access code: forces the number of lanes and the
// club interface for installations whose interface reports them wrongly.
#include <cctype>
#include <cstdint>
#include <string>

#include "platform/console.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/menu-state.h"
#include "ui/message.h"
#include "ui/numtext.h"
#include "ui/screen.h"

namespace settings {

constexpr int kBoxX1 = 2, kBoxY1 = 9, kBoxX2 = 33, kBoxY2 = 18;
constexpr int kCodeLength = 6;
constexpr int kServiceWaitMs = 3000;

// A line typed with echo after the prompt, ended by Enter; Esc ends it too, as it stands.
static std::string ReadCodeLine(int x, int y, int width) {
  std::string line;
  for (;;) {
    uint8_t key = ui::ReadMappedKey();
    if (key == ui::kMkEnter || key == ui::kMkEsc) return line;
    if (key == ui::kMkBackspace) {
      if (line.empty()) continue;
      line.pop_back();
      ui::WriteAt(x + static_cast<int>(line.size()), y, " ");
      platform::MoveCursor(x + static_cast<int>(line.size()), y);
    } else if (key >= 32 && key < 127 && static_cast<int>(line.size()) < width) {
      ui::WriteAt(x + static_cast<int>(line.size()), y, std::string(1, static_cast<char>(key)));
      line.push_back(static_cast<char>(key));
    }
  }
}

static bool AccessGranted() {
  const std::string prompt = "Code eingeben   ";
  ui::ShowCursor();
  ui::WriteAt(1, 1, prompt);
  int x = static_cast<int>(prompt.size()) + 1;
  std::string typed = ReadCodeLine(x, 1, ui::WindowWidth() - x + 1);
  ui::HideCursor();
  return typed.substr(0, kCodeLength) == settings.ServiceAccessCode.substr(0, kCodeLength);
}

static void ShowServiceItems() {
  platform::ClearWindow();
  ui::WriteAt(1, 1, "    [1] Spuren  ");
  ui::WriteAt(20, 1, ui::IntToText(settings.LaneCountOverride));
  ui::WriteAt(1, 2, settings.ClubPreset ? "  X [2] ClubVorgabe  " : "  - [2] ClubVorgabe  ");
  ui::WriteAt(1, 8, "  <ESC> Beenden ");
}

static void EditServiceItems() {
  for (;;) {
    ShowServiceItems();
    uint8_t key = ui::ReadMappedKey();
    if (key == ui::kMkEsc) return;
    key = static_cast<uint8_t>(std::toupper(key));
    if (key == '1') {
      // The number box alone: this screen is no menu item, so the menu keeps its level.
      settings.LaneCountOverride =
          ui::NumberBox(settings.LaneCountOverride, "", " Anzahl Spuren", 5, 15, 1, 0, 8);
      ui::menu.MenuChanged = true;
      ui::menu.SettingsDirty = true;
    } else if (key == '2') {
      settings.ClubPreset = !settings.ClubPreset;
    }
  }
}

static void ReturnToSettingsMenu() {
  ui::menu.MenuChoice[1] = 3;
  ui::menu.MenuChoice[2] = 1;
  for (int level = 3; level <= ui::kMenuLevels; ++level) ui::menu.MenuChoice[level] = 0;
  ui::SetWindow(kBoxX1, kBoxY1, kBoxX2, kBoxY2);
  ui::SetColours(settings.ColourA.fg, settings.ColourA.bg, true);
}

void ServiceScreen() {
  ui::WindowState window = ui::SaveWindowState();
  uint8_t under[platform::kImageBytes];
  platform::ReadScreen(under);
  ui::OpenBox(kBoxX1, kBoxY1, kBoxX2, kBoxY2, settings.ColourL.fg, settings.ColourL.bg,
              " Konfiguration");
  if (!AccessGranted()) {
    // A wrong code leaves no trace: the screen and the window are as they were.
    platform::WriteScreen(under);
    ui::RestoreWindowState(window);
    return;
  }
  EditServiceItems();
  ui::keys.KeyEnter = false;
  ui::keys.KeyEsc = false;
  ui::WriteAt(1, 8, " Bitte warten   ");
  platform::WaitMs(kServiceWaitMs);
  ReturnToSettingsMenu();
  SaveSettings();
}

}  // namespace settings
