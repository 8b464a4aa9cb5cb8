// The toolkit's global records: colours, window, keys, line editor, menu state, notes.
// ResetGlobals() puts every one back to its value at program start; the tests start from it.
#pragma once

#include "ui/input.h"
#include "ui/menu-state.h"
#include "ui/texts.h"
#include "ui/toolkit-state.h"

namespace ui {

// ---- Screen ----
namespace detail {  // the drawing layer's own
extern Colours colours;
extern Window window;
}  // namespace detail
extern Palette palette;
// A note the status lines carry while the program runs (the live page's address); empty: none.
extern std::string StandingNote;
extern bool MessageOnBottomLine;

// ---- Keys and the line editor ----
extern KeyFlags keys;
extern std::array<std::string, kHistorySlots> EditHistory;
extern bool SteuerTaste;
extern int TastenWert;
extern std::array<FunctionKeyHandler, 11> FunctionKeyHandlers;  // [1] ... [10]

// ---- Menus ----
extern MenuState menu;

void ResetGlobals();

}  // namespace ui
