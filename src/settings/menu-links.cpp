// Where the settings pages reach into the menus: the labels after a change of language and
// the whole screen after a change of colours.
#include "settings/page-kit.h"
#include "settings/page-list.h"

namespace settings::pages {

void RebuildMenuLabels() {
  ForgetPainted();
}

void RepaintWholeScreen() {
  ClearSettingsArea();
  ForgetPainted();
}

}  // namespace settings::pages
