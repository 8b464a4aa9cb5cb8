/*
 * Forwards to the ui message functions: messages in the palette's box colours without extra text,
 * open errors as kOpenError.
 */
#include "drivers/messages.h"

#include "drivers/data-file.h"
#include "ui/globals.h"
#include "ui/message.h"
#include "ui/texts.h"

namespace drivers {

void Message(int code) {
  ui::ShowMessage(code, "", ui::palette.box.bg, ui::palette.box.fg);
}

void ReportOpenError(std::string_view name) {
  ui::ReportFileError(name, kOpenError);
}

}  // namespace drivers
