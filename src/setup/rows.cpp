// The rows of the settings pages: their labels, the cursor's stops and what Enter does.
#include "setup/rows.h"

#include "settings/globals.h"
#include "setup/settings-pages.h"
#include "ui/input.h"
#include "ui/numtext.h"
#include "ui/texts.h"

namespace setup {

// Every row function reads and writes the one global settings object through this accessor.
static settings::Settings& s() {
  return settings::settings;
}

bool Never() {
  return false;
}

// Needs a row whose field holds a flag; the level is unused, and Changed() lets derived settings
// follow the new value at once.
void Flip(const Row& row, int) {
  s().*row.field.flag = ui::ToggleOption(s().*row.field.flag);
  Changed();
}

// A box_text of -1 falls back to the row's own text, so a box needs its own text only when it
// differs from the row's.
static std::string BoxLabel(const Row& row) {
  const Number& n = *row.field.number;
  return menus::Item(n.box_text >= 0 ? n.box_text : row.text) + n.box_tail;
}

// Needs both field.value and field.number; the edited number, kept within min and max by
// EditNumber, replaces the setting.
void Edit(const Row& row, int) {
  const Number& n = *row.field.number;
  int& value = s().*row.field.value;
  value = ui::EditNumber(n.x, n.y, n.digits, value, n.min, n.max, BoxLabel(row));
  Changed();
}

void Step(const Row& row, int) {
  const Number& n = *row.field.number;
  int& value = s().*row.field.value;
  // Wraps round: with min 1 and max 3, a value of 2 becomes 3, while 3 (or an out-of-range 0)
  // becomes 1.
  value = value >= n.max || value < n.min ? n.min : value + 1;
  menus::StepBack();
  Changed();
}

void GoBack(const Row&, int) {
  menus::StepBack();
}

// Items count from 1, so item 0 or any item past the table's size gives nullptr.
static const Row* RowAt(std::span<const Row> rows, int item) {
  return item >= 1 && item <= static_cast<int>(rows.size()) ? &rows[item - 1] : nullptr;
}

bool RowShown(std::span<const Row> rows, int item) {
  const Row* row = RowAt(rows, item);
  return row != nullptr && (row->shown == nullptr || row->shown());
}

// RowShown is checked first, so row is non-null by the time reached is read.
bool RowReachable(std::span<const Row> rows, int item) {
  const Row* row = RowAt(rows, item);
  return RowShown(rows, item) && (row->reached == nullptr || row->reached());
}

// The unit follows the padded value; column 0 puts the value after a single blank instead of at a
// fixed column.
static std::string NumberLabel(const Row& row, int value) {
  const Number& n = *row.field.number;
  const std::string shown = ui::IntToText(value, n.width) + n.unit;
  if (n.column == 0) return menus::Item(row.text) + " " + shown;
  return menus::WithValue(menus::Item(row.text), n.column, shown);
}

// A hidden row gives an empty label; otherwise a label function comes first, then a flag's toggle,
// then a number, then the bare text.
std::string RowLabel(std::span<const Row> rows, int item) {
  if (!RowShown(rows, item)) return "";
  const Row& row = *RowAt(rows, item);
  if (row.label != nullptr) return row.label(row);
  if (row.field.flag != nullptr) return menus::Toggle(row.text, s().*row.field.flag);
  if (row.field.value != nullptr) return NumberLabel(row, s().*row.field.value);
  return menus::Item(row.text);
}

// Enter on a hidden or out-of-range item only steps back, so an act is never called for a row that
// is not shown.
void RowAct(std::span<const Row> rows, int item, int level) {
  if (!RowShown(rows, item)) {
    menus::StepBack();
    return;
  }
  const Row& row = *RowAt(rows, item);
  row.act(row, level);
}

}  // namespace setup
