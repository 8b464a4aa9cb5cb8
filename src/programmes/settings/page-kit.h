// What every settings page shares: the box, the cursor stepping over hidden rows, the
// painting of labels, and the ways an activated item hands the menu back.
#pragma once

#include <string>

namespace programmes {

struct Page {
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
void RunPage(const Page& page, int level);
// RunPage for a chooser of one value: in the cycle it opens, its cursor goes to `value`.
void RunChooser(const Page& page, int level, int value);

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
// A change made on a page: derived values follow at once.
void Changed();

// Colours of the pages.
int ColourL();  // background of the settings menu (foreground of every page)
int ColourM();
int ColourN();

// The area the settings use below the top bar, cleared in the main colours.
void ClearSettingsArea();

}  // namespace programmes
