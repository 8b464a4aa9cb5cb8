// The language chooser: German, English or Dutch; the texts and every menu label follow.
#include <string>

#include "programmes/page-kit.h"
#include "programmes/settings/page-list.h"
#include "programmes/settings/settings-pages.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/menu-state.h"
#include "ui/screen.h"
#include "ui/text-ids.h"

namespace programmes {

static std::string LanguageLabel(int item) {
  static const char* const kNames[] = {" D   ", " GB  ", " NL   "};
  if (item <= 3) return ui::PadRight(kNames[item - 1], 20);
  return item == 7 ? Item(ui::kTextChooserNote) : "";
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
  settings::settings.Language = item;
  settings::LoadLanguage();
  RebuildMenuLabels();
  CloseLevel(level);
}

static const ListPage kLanguageChooser{
    38, 11, 61, 19, ColourM, -1, 20, 7, LanguageLabel, LanguageReachable, LanguageAction};

void LanguageChooser(int level) {
  RunChooser(kLanguageChooser, level, settings::settings.Language);
}

}  // namespace programmes
