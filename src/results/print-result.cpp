// The result file on the printer: four blanks before each line, LinesPerPage + 1 lines a
// page, a ruled footer with the page number, and a form feed.
#include <string>
#include <vector>

#include "platform/printer.h"
#include "race/menu-idle-hook.h"
#include "results/printout.h"
#include "results/race-files.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/message-codes.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace results {

namespace {

constexpr int kIdleLevel = 10;  // F4 and F5 stay live while the printer runs
constexpr int kRuleIndent = 10;
constexpr int kRuleLength = 64;

struct Page {
  int number = 1;
  int lines = 0;  // lines of the list on this page
  bool ok = true;
};

void Message(int code, std::string_view text = "") {
  ui::ShowMessage(code, text, ui::palette.box.bg, ui::palette.box.fg);
}

void Print(Page& page, std::string_view text) {
  page.ok = page.ok && platform::PrintLine(text);
}

void Footer(Page& page) {
  Print(page, std::string(kRuleIndent, ' ') + std::string(kRuleLength, '_'));
  Print(page, std::string(kFooterIndent, ' ') + "SEITE " + Str(static_cast<long>(page.number)));
  page.ok = page.ok && platform::PrintFormFeed();
}

// The last page is filled with empty lines so that its footer stands where the others do.
void LastFooter(Page& page) {
  for (int n = page.lines; n < settings::settings.LinesPerPage + 1; ++n) Print(page, "");
  Footer(page);
}

// On the top row of the screen, whatever window the message left open.
void Progress(const std::string& text) {
  const ui::WindowState window = ui::SaveWindowState();
  ui::FullScreen();
  ui::WriteAt(50, 1, text);
  ui::RestoreWindowState(window);
}

bool EscPressed() {
  ui::PollKeys();
  race::MenuIdleHook(kIdleLevel);
  return ui::keys.KeyEsc;
}

}  // namespace

bool PrintResultFile() {
  // Without a result file the printer is left alone: a queue would print an empty page.
  std::vector<std::string> lines;
  if (!ReadResultFile(lines, kListLineLength)) {
    Message(ui::kMsgFileMissing, kResultFileLabel);
    ui::ClearMessage();
    return false;
  }
  if (!platform::OpenPrinter(settings::settings.PrinterPort) || !platform::PrintLine("")) {
    platform::AbandonPrinter();
    Message(ui::kMsgPrinterError);
    ui::ClearMessage();
    return false;
  }
  Message(ui::kMsgPrinting);
  const std::string total = Str(static_cast<long>(lines.size()));
  Page page;
  for (size_t n = 0; n < lines.size(); ++n) {
    if (EscPressed()) {
      platform::AbandonPrinter();
      return false;
    }
    // A full page gets its footer only when another line follows, so a list that fills
    // its last page exactly never ends on an empty page.
    if (page.lines > settings::settings.LinesPerPage) {
      Print(page, "");
      Footer(page);
      ++page.number;
      page.lines = 0;
    }
    ++page.lines;
    Progress(ui::Text(ui::kTextPrintingLines) + ": " + Str(static_cast<long>(n + 1)) + "/" + total +
             "    ");
    Print(page, "    " + lines[n]);
    if (!page.ok) break;
  }
  if (page.ok) LastFooter(page);
  if (page.ok) {
    page.ok = platform::ClosePrinter();
  } else {
    platform::AbandonPrinter();
  }
  if (!page.ok) Message(ui::kMsgPrinterError);
  ui::ClearMessage();
  return page.ok;
}

}  // namespace results
