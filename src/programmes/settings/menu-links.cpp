// Where the settings pages reach into the menus: the labels after a change of language and
// the whole screen after a change of colours.
#include "programmes/menu.h"
#include "programmes/page-kit.h"
#include "programmes/settings/page-list.h"

namespace programmes {

void RebuildMenuLabels() {
  programmes::BuildMenuTable();
  // The top bar stays on the screen while the drop-down is open: its texts change now.
  programmes::PaintTopBar();
  ForgetPainted();
}

void RepaintWholeScreen() {
  programmes::BuildMenuTable();  // the boxes take their colours from it
  programmes::PaintMainFrame();
  ForgetPainted();
}

}  // namespace programmes
