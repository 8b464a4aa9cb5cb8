// The program's current colours and their temporary variants.
#include "platform/console.h"
#include "ui/globals.h"
#include "ui/screen.h"
#include "ui/toolkit-state.h"

namespace ui {

namespace detail {

// Out-of-range colours become 15 on 0; a pair with equal colours, or any pair on a display without
// colour, becomes 15 on 0 as well.
void CheckColours(int& fg, int& bg) {
  if (fg < 0 || fg > 15) fg = 15;
  if (bg < 0 || bg > 7) bg = 0;
  if (fg == bg || !platform::IsColourDisplay()) {
    fg = 15;
    bg = 0;
  }
}

void ApplyColours(int fg, int bg) {
  platform::SetTextColour(fg);
  platform::SetBackColour(bg);
}

void ResetColours() {
  colours = Colours{};
  ApplyColours(colours.fg, colours.bg);
}

}  // namespace detail

using detail::colours;

int CurrentFg() {
  return colours.fg;
}
int CurrentBg() {
  return colours.bg;
}

void SetColours(int fg, int bg, bool clear) {
  detail::CheckColours(fg, bg);
  colours.fg = fg;
  colours.bg = bg;
  detail::ApplyColours(fg, bg);
  if (clear) platform::ClearWindow();
}

// Only one pair is saved, so a second PushColours before PopColours loses the first saved pair.
void PushColours(int fg, int bg, bool clear) {
  colours.saved_fg = colours.fg;
  colours.saved_bg = colours.bg;
  SetColours(fg, bg, clear);
}

void PopColours(bool clear) {
  // The saved pair goes through CheckColours again in SetColours.
  SetColours(colours.saved_fg, colours.saved_bg, clear);
}

// Only the low three bits fit a background, so white turns light grey.
void InverseOn() {
  platform::SetBackColour(colours.fg & 7);
  platform::SetTextColour(colours.bg);
}

void InverseOff() {
  RestoreColours();
}

void BlinkOn() {
  // Adds 128 to the text colour; BlinkOff writes the plain colour back.
  platform::SetTextColour(colours.fg + 128);
}

void BlinkOff() {
  platform::SetTextColour(colours.fg);
}

void RestoreColours() {
  // Reapplies the current pair, which also ends InverseOn and BlinkOn.
  detail::ApplyColours(colours.fg, colours.bg);
}

}  // namespace ui
