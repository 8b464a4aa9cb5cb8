// The toolkit's state at start.
#include "platform/console.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/toolkit-state.h"

namespace ui {

void StartToolkit() {
  detail::ResetPopups();
  detail::ResetScreenStack();
  ResetWindows();
  detail::ResetColours();
  platform::ClearWindow();
  detail::ResetCursor();
  ResetLineEditor();
}

}  // namespace ui
