// The menu state: one record shared by the menu cycle, its pages and the input helpers
// that step a menu back after a number or a toggle; and the table of the 14 menu boxes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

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

constexpr int kMenuCount = 14;
constexpr int kMenuItems = 9;
constexpr int kMenuTitleLength = 40;
constexpr int kMenuLabelLength = 25;

// One menu box: corners on the screen, colours, the title in the top frame line and the
// item labels (an empty label is a blank line).
struct MenuDef {
  uint8_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  uint8_t fg = 0, bg = 0;
  std::string title;
  uint8_t count = 0;
  std::array<std::string, kMenuItems + 1> label{};  // slot 0 unused
};

}  // namespace ui
