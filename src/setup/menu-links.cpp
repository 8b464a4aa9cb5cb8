// Where the settings pages reach into the menus: the labels after a change of language and
// the whole screen after a change of colours.
#include "menus/globals.h"
#include "menus/menu.h"
#include "menus/page-kit.h"
#include "setup/page-list.h"

namespace setup {

void RebuildMenuLabels() {
  menus::BuildMenuTable();
  // The top bar stays on the screen while the drop-down is open: its texts change now.
  menus::PaintTopBar();
  menus::ForgetPainted();
}

void RepaintWholeScreen() {
  menus::BuildMenuTable();  // the boxes take their colours from it
  menus::PaintMainFrame();
  menus::ForgetPainted();
}

}  // namespace setup
