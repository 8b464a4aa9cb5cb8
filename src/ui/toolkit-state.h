// State shared by the drawing layer's files: the program's colours and the remembered window.
#pragma once

#include <cstdint>
#include <string_view>

namespace ui::detail {

struct Colours {
  int fg = 15, bg = 0;              // CurrentFg, CurrentBg
  int saved_fg = 15, saved_bg = 0;  // the one save slot of PushColours
};

struct Window {
  int x1 = 1, y1 = 1, x2 = 80, y2 = 25;
};

// Everything a modal box must give back: the remembered window, the clip window actually
// active (a pop-up's inside may differ from it), the cursor, the attribute and the colours.
struct Look {
  int x1, y1, x2, y2;  // remembered window
  int clip_x1, clip_y1, clip_x2, clip_y2;
  int column, row;
  uint8_t attr;
  Colours colours;
};
Look CaptureLook();
void RestoreLook(const Look& look);

// Foreground 0-15 and background 0-7 as SetColours accepts them.
void CheckColours(int& fg, int& bg);
void ApplyColours(int fg, int bg);

void ResetColours();
void ResetCursor();
void ResetScreenStack();
void ResetPopups();

// The error box drawn over the screen, waiting for Esc; the caller saves and restores.
void ShowErrorBox(std::string_view message);

}  // namespace ui::detail
