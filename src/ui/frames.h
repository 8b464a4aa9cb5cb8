// The page frame of full-screen pages and the bottom lines on row 25.
#pragma once

#include <string_view>

namespace ui {

// Clears the screen in the main colours, draws the single frame (1,1)-(80,24) with the
// title, BottomLineRace, and leaves (2,2)-(79,24) as the window in the main colours.
void PageFrame(std::string_view title);

// Row 25, inverse, padded to 79: the hint line and text 317 at column 30.
void BottomLineRace();
// Text 258: the track power is switched on from the menu.
void BottomLinePower();
// Text 90: the hint while a drop-down is open.
void BottomLineMenu();

}  // namespace ui
