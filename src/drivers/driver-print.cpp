// The driver list on the printer LPT1, whatever port the printer setting names.
#include <string>

#include "drivers/driver-file.h"
#include "drivers/driver-list.h"
#include "drivers/driver-screen.h"
#include "drivers/globals.h"
#include "drivers/messages.h"
#include "drivers/track-text.h"
#include "platform/printer.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/globals.h"
#include "ui/message-codes.h"
#include "ui/message.h"
#include "ui/texts.h"
#include "ui/title-texts.h"

namespace drivers {

namespace {

struct Printout {
  int lines = 0;  // on the current page
  int page = 1;
  bool ok = true;
};

void Raw(Printout& p, const std::string& text) {
  p.ok = p.ok && platform::PrintLine(text);
}

std::string ColumnHeading() {
  return "    " + DriverTitleColumns();
}

// Every page ends with its number under a rule, as the result printouts do.
void Footer(Printout& p) {
  Raw(p, std::string(10, ' ') + std::string(64, '_'));
  Raw(p, std::string(57, ' ') + "SEITE " + std::to_string(p.page));
  p.ok = p.ok && platform::PrintFormFeed();
}

// A new page begins when the line count reaches the page length; it starts with the column
// heading, so that a page read alone still says what its columns are.
void Line(Printout& p, const std::string& text) {
  if (!p.ok) return;
  const int length = settings::settings.LinesPerPage;
  if (length > 0 && p.lines >= length) {
    Footer(p);
    ++p.page;
    p.lines = 1;
    Raw(p, ColumnHeading());
  }
  Raw(p, text);
  ++p.lines;
}

// The last page is filled, so that its footer stands where the others do.
void LastFooter(Printout& p) {
  for (; p.lines < settings::settings.LinesPerPage; ++p.lines) Raw(p, "");
  Footer(p);
}

void Header(Printout& p) {
  const std::string rule = " " + std::string(75, '-');
  Line(p, rule);
  Line(p, " -  " + ui::MakerLine[0] + "  ---------------------  " + ui::ProductTitle +
              "  ---------------------");
  Line(p, rule);
  Line(p, "");
  Line(p, TrackHeading());
  Line(p, TrackLine(TrackData));
  Line(p, "");
  Line(p, ColumnHeading());
}

}  // namespace

bool PrintDriverList() {
  Printout p;
  if (!platform::OpenPrinter(1) || !platform::PrintLine("")) {
    platform::ClosePrinter();
    Message(ui::kMsgPrinterError);
    return false;
  }
  p.lines = 1;
  ui::ShowMessage(ui::kMsgPrinting, "", ui::palette.box.bg, ui::palette.box.fg);
  Header(p);
  for (int k = 1; k <= DriverCount; ++k) Line(p, "  " + DriverLine(DriverTable[k], 0));
  if (p.ok) LastFooter(p);
  p.ok = platform::ClosePrinter() && p.ok;
  ui::ClearMessage();
  if (!p.ok) Message(ui::kMsgPrinterError);
  return p.ok;
}

}  // namespace drivers
