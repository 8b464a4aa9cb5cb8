// What the programme pages share: knowing when a level has just opened, the page cycle of
// the page protocol, and the closing of an item whose action is done.
#pragma once

namespace programmes {

// True in the first cycle in which MenuChoice[level] holds a choice. The page that owns the
// level above calls it once in every one of its cycles, so that a closed level is seen.
bool LevelOpening(int level);
// Every level counts as closed again, as at program start.
void ForgetOpenedLevels();

// One page of the page protocol. The page's painter, its area, its driver list and its item
// actions; RunPage does the rest.
struct PageDef {
  int menu;                                // menu definition
  int level;                               // the page's own level
  void (*paint_labels)();                  // rebuilds the value labels (and the box, if it moves)
  void (*clear_area)();                    // clears what its sub-levels may leave behind
  void (*driver_list)();                   // the drivers beside the box
  void (*paint_box)();                     // PaintMenu with the page's width and skip
  void (*action)(int item, bool opening);  // item activated; opening in its first cycle
};
void RunPage(const PageDef& page, bool opening);

// The item's action is done (or cannot start): the level below the page closes.
void CloseItem(int level);

}  // namespace programmes
