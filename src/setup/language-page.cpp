// The language chooser: German, English or Dutch; the texts and every menu label follow.
#include <string>

#include "menus/page-kit.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "setup/page-list.h"
#include "setup/settings-pages.h"
#include "ui/menu-state.h"
#include "ui/screen.h"
#include "ui/text-ids.h"

namespace setup {

static std::string LanguageLabel(int item) {
  static const char* const kNames[] = {" D   ", " GB  ", " NL   "};
  if (item <= 3) return ui::PadRight(kNames[item - 1], 20);
  return item == 7 ? menus::Item(ui::kTextChooserNote) : "";
}

// The language file holds three languages; the note line closes the chooser.
static bool LanguageReachable(int item) {
  return item <= 3 || item == 7;
}

static void LanguageAction(int item, int level) {
  if (item > 3) {
    menus::StepBack();
    return;
  }
  settings::settings.Language = item;
  settings::LoadLanguage();
  RebuildMenuLabels();
  menus::CloseLevel(level);
}

static const menus::ListPage kLanguageChooser{
    38, 11, 61, 19, ColourM, -1, 20, 7, LanguageLabel, LanguageReachable, LanguageAction};

void LanguageChooser(int level) {
  menus::RunChooser(kLanguageChooser, level, settings::settings.Language);
}

}  // namespace setup
