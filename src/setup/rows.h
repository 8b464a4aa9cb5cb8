// A settings page as a table of rows: each row names its text, the setting it edits, when it
// is shown and what Enter does; the page kit draws and steps over the rows as a list page.
#pragma once

#include <iterator>
#include <span>
#include <string>

#include "menus/page-kit.h"
#include "settings/settings.h"

namespace setup {

using Flag = bool settings::Settings::*;
using Value = int settings::Settings::*;

// A number row: its range, its input box and how the row shows the value. A value that Enter
// steps through uses only the range.
struct Number {
  int min, max;
  int x = 0, y = 0, digits = 0;  // the input box
  int box_text = -1;             // the input box's label; -1: the row's text
  const char* box_tail = "";     // after the label in the input box
  int column = 0;                // the value on the row from here; 0: after the label and a blank
  const char* unit = "";         // after the value on the row
  int width = 0;                 // the value right-aligned in this many places
};

// The setting a row edits: a flag, a number with how it is edited and shown, or none (a row
// that opens a page or goes back).
struct Field {
  Flag flag = nullptr;
  Value value = nullptr;
  const Number* number = nullptr;
  constexpr Field() = default;
  constexpr Field(Flag f) : flag(f) {}
  constexpr Field(Value v, const Number* n = nullptr) : value(v), number(n) {}
};

struct Row;
using Act = void (*)(const Row& row, int level);

struct Row {
  int text;         // the label's text; -1: the label function gives it all
  Field field;      // the setting the row edits
  bool (*shown)();  // nullptr: always
  Act act;          // what Enter does
  std::string (*label)(const Row& row) = nullptr;  // other than the text and the field's value
  bool (*reached)() = nullptr;  // a shown row the cursor passes over when this is false
};

// ---- What a row does ----

void Flip(const Row& row, int level);    // toggles the flag
void Edit(const Row& row, int level);    // the number in its input box
void Step(const Row& row, int level);    // the value to the next in its range, round
void GoBack(const Row& row, int level);  // the back item (and any row that only steps back)
template <void (*page)(int level)>
void Open(const Row&, int level) {
  page(level + 1);
}

bool Never();

// ---- The table as a list page ----

bool RowShown(std::span<const Row> rows, int item);
bool RowReachable(std::span<const Row> rows, int item);
std::string RowLabel(std::span<const Row> rows, int item);
// Enter on a row: a hidden row only steps back.
void RowAct(std::span<const Row> rows, int item, int level);

template <const auto& rows>
struct RowsOf {
  static std::string Label(int item) { return RowLabel(rows, item); }
  static bool Reachable(int item) { return RowReachable(rows, item); }
  static void Act(int item, int level) { RowAct(rows, item, level); }
};

struct Box {
  int x1, y1, x2, y2;   // outer corners
  int (*background)();  // a colour setting
  int width;            // labels are padded to this
  int title = -1;       // text of the box title, -1 for none
};

template <const auto& rows>
constexpr menus::ListPage ListOf(const Box& box) {
  return {box.x1,
          box.y1,
          box.x2,
          box.y2,
          box.background,
          box.title,
          box.width,
          static_cast<int>(std::size(rows)),
          RowsOf<rows>::Label,
          RowsOf<rows>::Reachable,
          RowsOf<rows>::Act};
}

}  // namespace setup
