// The two-line choice box: the user picks one of two texts with Up, Down and Enter.
#pragma once

#include <string_view>

namespace ui {

// True when the first line was chosen. Esc does nothing here; only Enter ends the box.
// The cursor starts on line `start` (1 or 2): a question whose first answer destroys
// something starts on the harmless second. Lines longer than the screen allows are cut.
// The screen, window and colours are restored.
bool AskChoice(std::string_view first, std::string_view second, int start = 1);

}  // namespace ui
