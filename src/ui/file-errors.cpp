// The one way file errors are reported.
#include <string>

#include "ui/globals.h"
#include "ui/message-codes.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/screenfile.h"
#include "ui/texts.h"
#include "ui/toolkit-state.h"

namespace ui {

// The caller carries on where it was: its screen, window, cursor and colours come back
// even when the disk is too full for the screen file.
void ReportFileError(std::string_view name, int error_code) {
  detail::Look look = detail::CaptureLook();
  bool in_file = SaveScreenFile("FEHLER", true);
  if (!in_file) PushScreen();
  if (error_code == 1) {
    ShowMessage(kMsgFileErrorNoName, "", palette.box.bg, palette.box.fg);
  } else {
    ShowMessage(kMsgFileError, name, palette.box.bg, palette.box.fg);
  }
  if (in_file) {
    LoadScreenFile("FEHLER", true);
  } else {
    PopScreen();
  }
  detail::RestoreLook(look);
}

}  // namespace ui
