#include "ui/globals.h"

#include "platform/console.h"

namespace ui {

namespace detail {
Colours colours;
Window window;
}  // namespace detail
Palette palette;
std::string StandingNote;
bool MessageOnBottomLine = false;

KeyFlags keys;
std::array<std::string, kHistorySlots> EditHistory;
bool SteuerTaste = false;
int TastenWert = 0;
// The function keys ring the bell, even before the toolkit starts, until a caller installs its
// own handler.
static constexpr std::array<FunctionKeyHandler, 11> BellOnEveryKey() {
  std::array<FunctionKeyHandler, 11> handlers{};
  for (int i = 1; i <= 10; ++i) handlers[i] = platform::RingBell;
  return handlers;
}
std::array<FunctionKeyHandler, 11> FunctionKeyHandlers = BellOnEveryKey();

void ResetLineEditor() {
  for (auto& slot : EditHistory) slot.clear();
  FunctionKeyHandlers = BellOnEveryKey();
  SteuerTaste = false;
  TastenWert = 0;
}

MenuState menu;

void ResetGlobals() {
  detail::colours = detail::Colours{};
  detail::window = detail::Window{};
  palette = Palette{};
  StandingNote.clear();
  MessageOnBottomLine = false;
  keys = KeyFlags{};
  ResetLineEditor();  // its history, function-key handlers and key flags
  menu = MenuState{};
  ClearTexts();  // the language table, empty until the language file is read
}

}  // namespace ui
