// The driver list on the printer LPT1, whatever port the printer setting names.
#include <string>

#include "app/start-up.h"
#include "drivers/driver-file.h"
#include "drivers/driver-list.h"
#include "drivers/driver-screen.h"
#include "drivers/messages.h"
#include "drivers/track-text.h"
#include "platform/printer.h"
#include "settings/settings.h"
#include "ui/message.h"
#include "ui/texts.h"

namespace drivers {

namespace {

struct Printout {
  int lines = 0;
  bool ok = true;
};

// A new page begins when the line count passes the page length.
void Line(Printout& p, const std::string& text) {
  if (!p.ok) return;
  if (p.lines >= settings::settings.LinesPerPage && settings::settings.LinesPerPage > 0) {
    p.ok = platform::PrintFormFeed();
    p.lines = 0;
  }
  p.ok = p.ok && platform::PrintLine(text);
  ++p.lines;
}

void Header(Printout& p) {
  const std::string rule = " " + std::string(75, '-');
  Line(p, rule);
  Line(p, " -  " + app::MakerLine[0] + "  ---------------------  " + app::ProductTitle +
              "  ---------------------");
  Line(p, rule);
  Line(p, "");
  Line(p, TrackHeading());
  Line(p, TrackLine(TrackData));
  Line(p, "");
  Line(p, "    " + DriverTitleColumns());
}

}  // namespace

bool PrintDriverList() {
  Printout p;
  if (!platform::OpenPrinter(1) || !platform::PrintLine("")) {
    platform::ClosePrinter();
    Message(5);
    return false;
  }
  p.lines = 1;
  ui::ShowMessage(205, "", ui::palette.box.bg, ui::palette.box.fg);
  Header(p);
  for (int k = 1; k <= DriverCount; ++k) Line(p, "  " + DriverLine(DriverTable[k], 0));
  p.ok = p.ok && platform::PrintFormFeed();
  p.ok = platform::ClosePrinter() && p.ok;
  ui::ClearMessage();
  if (!p.ok) Message(5);
  return p.ok;
}

}  // namespace drivers
