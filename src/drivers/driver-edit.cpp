// Adding, changing and deleting drivers and naming the free fields.
#include <algorithm>
#include <string>

#include "drivers/driver-file.h"
#include "drivers/driver-list.h"
#include "drivers/driver-screen.h"
#include "drivers/entry-list.h"
#include "drivers/globals.h"
#include "drivers/lane-assignment.h"
#include "drivers/messages.h"
#include "drivers/screen-parts.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/input.h"
#include "ui/message-codes.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace drivers {

namespace {

// One line of a form: its label, the width its text is cut to, and a pointer to the string it
// edits in place, so the record behind it must outlive the form.
struct FormField {
  std::string label;
  int width;
  std::string* text;
};

// Enter or Down goes on to the next field (after the last, the first), Up back; Esc
// closes the form, keeping what was typed.
void RunForm(FormField* fields, int count) {
  // Every field is shown before any takes input, so the whole form stands on screen from the
  // start.
  for (int k = 0; k < count; ++k)
    ui::ShowInputField(2, k + 1, fields[k].width, ui::kFieldText, fields[k].label, *fields[k].text);
  int i = 0;
  for (;;) {
    FormField& f = fields[i];
    ui::InputResult r =
        ui::InputField(2, i + 1, f.width, ui::kFieldText, true, true, true, f.label, *f.text, "");
    *f.text = r.text.substr(0, f.width);
    if (r.exit_key == ui::kMkEsc) return;
    // The index wraps both ways: with 7 fields, Down on index 6 gives (6 + 1) % 7 = 0, and Up on
    // index 0 gives (0 + 7 - 1) % 7 = 6.
    if (r.exit_key == ui::kMkEnter || r.exit_key == ui::kMkDown) i = (i + 1) % count;
    if (r.exit_key == ui::kMkUp) i = (i + count - 1) % count;
  }
}

// Every label is padded to 13 characters, so the input fields of a form start in one column.
std::string Label(const std::string& text) {
  return ui::PadRight(text, 13);
}

void EditDriver(DriverRecord& d, int title) {
  ui::OpenBox(15, 8, 55, 18, PageFg(), PageBg(), ui::Text(title));
  ui::WriteAt(5, 9, ui::Text(ui::kTextChooserNote));
  // The labels of the free fields are the titles kept in record 0, so the form shows the names
  // given in EditTitles.
  const auto& titles = DriverTable[0].Free;
  FormField fields[] = {
      {Label(ui::Text(ui::kTextDriverName)), 20, &d.Name},
      {Label(ui::Text(ui::kTextDriverField2)), 3, &d.Field2},
      {Label(ui::Text(ui::kTextDriverField3)), 12, &d.Field3},
      {Label(ui::Text(ui::kTextDriverField4)), 12, &d.Field4},
      {Label(titles[1]), 7, &d.Free[1]},
      {Label(titles[2]), 7, &d.Free[2]},
      {Label(titles[3]), 7, &d.Free[3]},
  };
  RunForm(fields, 7);
  ui::FullScreen();
}

// The smallest number from 1 up that no driver has.
int FreeNumber() {
  // The scan stops, because at most 99 drivers can hold a number and 100 numbers are tried first.
  // For example, with drivers 1, 2 and 4 it returns 3.
  for (int n = 1;; ++n) {
    bool used = false;
    for (int k = 1; k <= DriverCount; ++k) used = used || DriverTable[k].Number == n;
    if (!used) return n;
  }
}

}  // namespace

void AddDriver(int file) {
  // The full table refuses the add before anything is changed or saved.
  if (DriverCount >= kMaxDrivers) {
    Message(ui::kMsgMaximumReached);
    return;
  }
  const int number = FreeNumber();
  DriverRecord d = BlankDriverRecord();
  d.Number = static_cast<uint8_t>(number);
  d.Name = "Name";
  // The new driver is appended before it is edited; the pre-increment makes the new count its
  // index.
  DriverTable[++DriverCount] = d;
  CurrentDriver = DriverCount;
  EditDriver(DriverTable[CurrentDriver], ui::kTextAddDriver);
  SortDrivers();
  // Sorting may move the new driver, so the cursor finds it again by its number, which FreeNumber
  // made unused.
  for (int k = 1; k <= DriverCount; ++k)
    if (DriverTable[k].Number == number) CurrentDriver = k;
  SaveDrivers(file);
}

void ChangeDriver(int file) {
  if (DriverCount == 0) return;
  EditDriver(DriverTable[CurrentDriver], ui::kTextChange);
  SortDrivers();
  SaveDrivers(file);
}

void DeleteDriver(int file) {
  // Deleting never takes the table below the default number of drivers; at 8 or fewer the delete
  // is refused.
  if (DriverCount <= kDefaultDrivers) {
    Message(ui::kMsgCannotDelete);
  } else if (ConfirmLoss(ui::kTextDelete, DriverTable[CurrentDriver].Name)) {
    const int number = DriverTable[CurrentDriver].Number;
    // The number is taken before the shift, which overwrites the slot; shifting keeps the order of
    // the remaining drivers.
    for (int k = CurrentDriver; k < DriverCount; ++k) DriverTable[k] = DriverTable[k + 1];
    --DriverCount;
    // After deleting the last driver, the cursor falls back to the new last one.
    CurrentDriver = std::min(CurrentDriver, DriverCount);
    // The removed number is also taken off the lanes and out of the entry list.
    TakeOffLanes(number);
    RemoveEntryOf(number);
  }
  // The file is saved in every branch, also when the delete was refused or not confirmed.
  SaveDrivers(file);
}

// With DriverFieldMode 1 the third title is fixed.
void EditTitles(int file) {
  ui::OpenBox(25, 8, 55, 14, PageFg(), PageBg(), ui::Text(ui::kTextFreeFieldTitles));
  auto& titles = DriverTable[0].Free;
  FormField fields[3];
  for (int f = 1; f <= 3; ++f) fields[f - 1] = {Label(std::to_string(f) + ":"), 7, &titles[f]};
  // With a count of 2, RunForm wraps between titles 1 and 2 only and never shows the third field.
  RunForm(fields, settings::settings.DriverFieldMode == 1 ? 2 : 3);
  ui::FullScreen();
  SaveDrivers(file);
}

}  // namespace drivers
