// The file-name form of the save: the name and the extension side by side on the message
// line; Enter, PgDn and PgUp move between them, Esc ends.
#include <string>

#include "results/printout.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/message-codes.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace results {

namespace {

struct Field {
  int x;
  int width;
};
constexpr Field kFields[2] = {{22, 8}, {31, 3}};
constexpr int kDotColumn = 30;
constexpr int kHintColumn = 50;

}  // namespace

std::string AskFileName(std::string_view name, std::string_view extension) {
  ui::ShowMessage(ui::kMsgEnterFileName, "", ui::palette.box.bg, ui::palette.box.fg);
  ui::WriteAt(kDotColumn, 1, ".");
  ui::WriteAt(kHintColumn, 1, ui::Text(ui::kTextChooserNote));
  std::string values[2] = {std::string(name), std::string(extension)};
  for (int i = 0; i < 2; ++i)
    ui::ShowInputField(kFields[i].x - 1, 1, kFields[i].width, ui::kFieldText, "", values[i]);
  ui::ShowCursor();
  for (int i = 0;;) {
    const Field f = kFields[i];
    // The field starts one column after its (empty) label.
    ui::InputResult r =
        ui::InputField(f.x - 1, 1, f.width, ui::kFieldText, true, true, true, "", values[i], "");
    // A field hands back its width in blanks; a file name has none at either end.
    values[i] = ui::Trimmed(r.text).substr(0, static_cast<size_t>(f.width));
    if (r.exit_key == ui::kMkEsc) break;
    if (r.exit_key == ui::kMkEnter || r.exit_key == ui::kMkPgDn || r.exit_key == ui::kMkPgUp)
      i = 1 - i;
  }
  ui::HideCursor();
  return values[0] + "." + values[1];
}

}  // namespace results
