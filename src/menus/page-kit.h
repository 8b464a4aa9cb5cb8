// The page framework every menu page runs on, one cycle of the menu at a time. Two kinds of
// page share its level bookkeeping and its ways of handing the menu back:
// - a menu page (the programme pages) draws its items from the menu table and owns the
//   levels below it;
// - a list page (the settings pages and their choosers) hands its items to the kit, which
//   draws them in its box, steps the cursor over hidden rows and remembers what it painted.
#pragma once

#include <string>

namespace menus {

// ---- Levels ----

// True in the first cycle in which MenuChoice[level] holds a choice. The page that owns the
// level above calls it once in every one of its cycles, so that a closed level is seen.
bool LevelOpening(int level);
// Every level counts as closed again, as at program start.
void ForgetOpenedLevels();

// ---- Menu pages ----

// The page's painter, its area, its driver list and its item actions; RunPage does the rest.
struct MenuPage {
  int menu;                                // menu definition
  int level;                               // the page's own level
  void (*paint_labels)();                  // rebuilds the value labels (and the box, if it moves)
  void (*clear_area)();                    // clears what its sub-levels may leave behind
  void (*driver_list)();                   // the drivers beside the box
  void (*paint_box)();                     // PaintMenu with the page's width and skip
  void (*action)(int item, bool opening);  // item activated; opening in its first cycle
};
void RunPage(const MenuPage& page, bool opening);

// The item's action is done (or cannot start): the level below the page closes.
void CloseItem(int level);

// ---- List pages ----

struct ListPage {
  int x1, y1, x2, y2;              // outer corners of the box
  int (*background)();             // a colour setting; the foreground is always L's
  int title_text;                  // text number of the box title, -1 for none
  int width;                       // labels are padded to this
  int count;                       // items; the last is the back item
  std::string (*label)(int item);  // "" paints a blank row
  bool (*reachable)(int item);     // nullptr: every item
  void (*act)(int item, int level);
};

// One cycle of a page whose cursor is the entry of `level`, after the page protocol:
// item count, stepping, paint, the action of an activated item, repaint after a change.
void RunPage(const ListPage& page, int level);
// RunPage for a chooser of one value: in the cycle it opens, its cursor goes to `value`.
void RunChooser(const ListPage& page, int level, int value);

// The cursor after a step of the menu put it on `item`: rows the cursor cannot land on are
// passed over in the direction of the step.
int StepOverRows(int item, bool down, int count, bool (*reachable)(int));

// Forgets what was painted, so every open page draws its box again.
void ForgetPainted();
// Forgets which choosers have opened, so each puts its cursor on its value again.
void ForgetOpenedChoosers();
// The page drawn at `level` since it opened (nullptr when none); pages that are not a list
// of items mark themselves with any unique address.
const void* Painted(int level);
void MarkPainted(int level, const void* page);

// Labels: one leading blank; a toggle shows "X" or "-" in column 2.
std::string Item(int text);
std::string Toggle(int text, bool on);
// The label with `value` written from column `column` (1-based) on.
std::string WithValue(std::string label, int column, const std::string& value);

// An activated item that acts at once: the entry below goes back to 0 and the level steps
// back, as after a toggle; the settings are marked for saving.
void StepBack();
// A choice that closes its chooser: the chooser level and the choice are cleared, the box
// and the area are repainted, and the settings are marked for saving when `changed`.
void CloseLevel(int level, bool changed = true);

}  // namespace menus
