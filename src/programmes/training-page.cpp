// The training page (menu 10): free training, timed training and the third training kind.
// Its box and items follow the kind, which is the item of the training drop-down.
#include "core/globals.h"
#include "core/race-state.h"
#include "drivers/lane-assignment.h"
#include "menus/globals.h"
#include "menus/menu.h"
#include "menus/page-kit.h"
#include "programmes/globals.h"
#include "programmes/programme-pages.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace programmes {

using settings::settings;

namespace {

// The values match the items of the training drop-down at menu level 2.
constexpr int kFree = 1, kTimed = 2, kThird = 3;

// Any other item, including 0 before a choice is made, counts as free training.
int Kind() {
  const int item = ui::menu.MenuChoice[2];
  return item == kTimed || item == kThird ? item : kFree;
}

void PaintLabels() {
  PaintTrainingLabels(Kind());
}

void ClearTrainingArea() {
  menus::ClearArea(24, 12, 50, 23);  // the panel chooser of free training starts on row 12
  // The second rectangle is the right part of the screen, where TrainingDriverList draws from
  // column 53.
  menus::ClearArea(51, 6, 79, 23);
}

void TrainingDriverList() {
  drivers::LaneDriverBox(53, 9);
}

// The blank line 3 of the third kind is stepped over: selecting it would open nothing.
void PaintBox() {
  if (Kind() == kThird) {
    menus::PaintMenu(menus::kMenuTrainingPage, 3, 3, 3, 2, 4, 23, true);
  } else {
    menus::PaintMenu(menus::kMenuTrainingPage, 3, 23);
  }
}

// For timed training the box sits one row lower, because there the chooser is item 4 rather than
// item 3.
void Chooser(bool opening) {
  const BoxPlace box = Kind() == kTimed ? BoxPlace{25, 13, 50, 18} : BoxPlace{25, 12, 50, 17};
  PanelChooser(4, opening, settings.PanelStyle, box,
               menus::MenuTable[menus::kMenuTrainingPage].count);
}

// Pauses need the timed kind, an interface kind above 0 and a pause length above 0; a pause of 0
// gives one plain run.
void Start() {
  if (Kind() == kTimed && settings.InterfaceKind > 0 && settings.TrainingPause > 0) {
    TrainingWithPauses();
  } else {
    RunProgramme(false);
  }
}

void TimedAction(int item, bool opening) {
  switch (item) {
    case 2:
      // The unit in the prompt follows TimeUnitSeconds; the stored number is not converted.
      settings.TrainingTime = ui::EditNumber(
          25, 11, 3, settings.TrainingTime, 1, 999,
          ui::Text(ui::kTextProgrammeLength) + (settings.TimeUnitSeconds ? " s  " : " min "));
      break;
    case 3:
      SelectDrivers(0);
      break;
    case 4:
      Chooser(opening);
      break;
    case 5:
      settings.TrainingPause = ui::EditNumber(25, 14, 3, settings.TrainingPause, 0, 999,
                                              ui::Text(ui::kTextPauseTime) + " s ");
      break;
    // Item 6 and anything past it close the entry at level 3.
    default:
      menus::CloseItem(3);
      break;
  }
}

// Item 1 starts the run in every kind. In free and third training item 2 chooses drivers. The
// blank row 3 of the third kind falls through to CloseItem, as do all unlisted items.
void Action(int item, bool opening) {
  const int kind = Kind();
  if (item == 1) {
    Start();
  } else if (kind == kTimed) {
    TimedAction(item, opening);
  } else if (item == 2) {
    SelectDrivers(0);
  } else if (item == 3 && kind == kFree) {
    Chooser(opening);
  } else if (item == 4 && kind == kThird) {
    settings.TrainingKind3Value = ui::EditNumber(25, 14, 5, settings.TrainingKind3Value, 1, 30000,
                                                 ui::Text(ui::kTextTrainingKind3Value) + " min ");
  } else {
    menus::CloseItem(3);
  }
}

const menus::MenuPage kTrainingPage{
    menus::kMenuTrainingPage, 3,        PaintLabels, ClearTrainingArea,
    TrainingDriverList,       PaintBox, Action};

}  // namespace

// The two flags are set on every call, before RunPage, so a programme started from the page sees
// the kind now chosen.
void TrainingPage() {
  const int kind = Kind();
  settings.TrainingTimed = kind == kTimed;
  core::Race.TrainingKind3 = kind == kThird;
  RunPage(kTrainingPage, PageOpening);
}

}  // namespace programmes
