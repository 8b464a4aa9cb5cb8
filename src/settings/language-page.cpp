// The language chooser: German, English or Dutch; the texts and every menu label follow.
#include <string>

#include "programmes/menu-state.h"
#include "settings/page-kit.h"
#include "settings/page-list.h"
#include "settings/settings.h"
#include "ui/screen.h"

namespace settings::pages {

static std::string LanguageLabel(int item) {
  static const char* const kNames[] = {" D   ", " GB  ", " NL   "};
  if (item <= 3) return ui::PadRight(kNames[item - 1], 20);
  return item == 7 ? Item(35) : "";
}

// The language file holds three languages; the note line closes the chooser.
static bool LanguageReachable(int item) {
  return item <= 3 || item == 7;
}

static void LanguageAction(int item, int level) {
  if (item > 3) {
    StepBack();
    return;
  }
  settings.Language = item;
  LoadLanguage();
  RebuildMenuLabels();
  CloseLevel(level);
}

static const Page kLanguageChooser{
    38, 11, 61, 19, ColourM, -1, 20, 7, LanguageLabel, LanguageReachable, LanguageAction};

void LanguageChooser(int level) {
  RunPage(kLanguageChooser, level);
}

}  // namespace settings::pages
