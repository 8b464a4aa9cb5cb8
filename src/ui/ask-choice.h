// The two-line choice box: the user picks one of two texts with Up, Down and Enter.
#pragma once

#include <string_view>

namespace ui {

// True when the first line was chosen. Esc does nothing here; only Enter ends the box.
// The screen, window and colours are restored.
bool AskChoice(std::string_view first, std::string_view second);

}  // namespace ui
