// The menu state: one record shared by the menu cycle, its pages and the input helpers
// that step a menu back after a number or a toggle.
#pragma once

#include <array>
#include <cstdint>

namespace ui {

constexpr int kMenuLevels = 10;

struct MenuState {
  std::array<uint8_t, kMenuLevels + 1> MenuChoice{};  // slot 0 unused
  uint8_t MenuLevel = 1;
  uint8_t MenuItemCount = 4;
  bool RepaintBox = false;
  bool RepaintArea = false;
  bool MenuWrapped = false;
  bool MenuChanged = false;
  bool SettingsDirty = false;
};

}  // namespace ui
