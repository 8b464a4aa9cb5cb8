// The 14 menu boxes, filled from the language texts and the menu colours.
#include <string>

#include "menus/globals.h"
#include "menus/menu.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/globals.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace menus {

// For example, a text "Start" becomes " Start". Anything beyond 25 characters, counting the blank,
// is cut.
std::string MenuLabel(int text) {
  return (" " + ui::Text(text)).substr(0, menus::kMenuLabelLength);
}

// Menu or item numbers out of range are ignored. The label is cut to 25 characters and gets no
// leading blank here.
void SetMenuLabel(int n, int k, std::string_view label) {
  if (n < 1 || n > menus::kMenuCount || k < 1 || k > menus::kMenuItems) return;
  menus::MenuTable[n].label[k] = std::string(label.substr(0, menus::kMenuLabelLength));
}

// Out-of-range menu numbers are ignored. Coordinates are narrowed to uint8_t without a check, and
// colours, title and labels stay as they are.
void SetMenuBox(int n, int x1, int y1, int x2, int y2) {
  if (n < 1 || n > menus::kMenuCount) return;
  menus::MenuDef& m = menus::MenuTable[n];
  m.x1 = static_cast<uint8_t>(x1);
  m.y1 = static_cast<uint8_t>(y1);
  m.x2 = static_cast<uint8_t>(x2);
  m.y2 = static_cast<uint8_t>(y2);
}

namespace {

// The text between two blanks, cut to 40 characters, so a long title loses its closing blank.
std::string Title(int text) {
  return (" " + ui::Text(text) + " ").substr(0, menus::kMenuTitleLength);
}

// Labels given as text numbers; 0 leaves the label for a page painter (empty).
void Define(int n, int x1, int y1, int x2, int y2, std::string title,
            std::initializer_list<int> texts) {
  menus::MenuDef& m = menus::MenuTable[n];
  // The record is reset first, so labels beyond the new count that were left from an earlier build
  // come out empty.
  m = menus::MenuDef{};
  SetMenuBox(n, x1, y1, x2, y2);
  m.title = std::move(title);
  // The count includes the zero entries, and at most kMenuItems texts fit into label.
  m.count = static_cast<uint8_t>(texts.size());
  int k = 1;
  for (int text : texts) m.label[k++] = text > 0 ? MenuLabel(text) : std::string();
}

bool ClubInterface() {
  return settings::settings.InterfaceKind == 2;
}

// The third training kind is switched on by a settings flag that no page sets.
bool ThirdTrainingKind() {
  return settings::settings.ProgrammePageFlag;
}

void DefineDropDowns() {
  // The box height follows the item count: with the top frame on row 7, five items end the box on
  // row 13 and three on row 11.
  if (ClubInterface()) {
    Define(kMenuRaces, 2, 7, 27, 13, Title(ui::kTextRaces),
           {ui::kTextTimeRace, ui::kTextLapRace, ui::kTextSeries, ui::kTextSeriesInRuns,
            ui::kTextBack});
  } else {
    Define(kMenuRaces, 2, 7, 27, 11, Title(ui::kTextRaces),
           {ui::kTextTimeRace, ui::kTextLapRace, ui::kTextBack});
  }
  // Four items end the box on row 12, three on row 11.
  if (ThirdTrainingKind()) {
    Define(kMenuTraining, 23, 7, 48, 12, Title(ui::kTextTraining),
           {ui::kTextFreeTraining, ui::kTextTimedTraining, ui::kTextTrainingKind3, ui::kTextBack});
  } else {
    Define(kMenuTraining, 23, 7, 48, 11, Title(ui::kTextTraining),
           {ui::kTextFreeTraining, ui::kTextTimedTraining, ui::kTextBack});
  }
}

void DefineProgrammePages() {
  // Each box is one row taller than its count. For example, six items on rows 10 to 15 put the
  // bottom frame on row 16.
  Define(kMenuTimeRace, 3, 9, 28, 16, "",
         {ui::kTextStart, 0, ui::kTextDrivers, 0, 0, ui::kTextBack});
  Define(kMenuLapRace, 3, 10, 28, 17, "",
         {ui::kTextStart, 0, ui::kTextDrivers, 0, 0, ui::kTextBack});
  Define(kMenuSeries, 3, 11, 28, 20, "",
         {ui::kTextDrivers, 0, ui::kTextStartSeries, 0, 0, 0, ui::kTextRaceOptions, ui::kTextBack});
  Define(
      kMenuSeriesRuns, 3, 12, 28, 22, "",
      {ui::kTextDrivers, ui::kTextStartSeries, 0, 0, 0, 0, 0, ui::kTextRaceOptions, ui::kTextBack});
  Define(kMenuPanelChooser, 3, 13, 28, 18, "",
         {ui::kTextPanelNormal, ui::kTextPanelLarge, ui::kTextPanelCompact, ui::kTextChooserNote});
  Define(
      kMenuLimitChooser, 3, 14, 28, 19, "",
      {ui::kTextLimitEnds, ui::kTextLimitFinishLap, ui::kTextLimitEveryLane, ui::kTextChooserNote});
  Define(kMenuQualifying, 4, 14, 29, 22, "",
         {0, 0, 0, 0, 0, ui::kTextDrawStartingOrder, ui::kTextBack});
  // This label joins two texts, so it is set after Define has left it empty; the whole is cut to
  // 25 characters.
  SetMenuLabel(kMenuQualifying, 1, MenuLabel(ui::kTextStart) + " " + ui::Text(ui::kTextQualifying));
  // The training page's items depend on the kind; its page builds them on every cycle.
  Define(kMenuTrainingPage, 24, 9, 49, 14, "", {ui::kTextStart, 0, 0, ui::kTextBack});
}

void DefineResultMenus() {
  Define(kMenuResults, 26, 11, 54, 14, "", {ui::kTextResultLists, ui::kTextContinue});
  Define(kMenuResultOutput, 25, 10, 55, 15, "",
         {ui::kTextList1, ui::kTextList2, ui::kTextList3, ui::kTextBack});
  Define(kMenuResultPages, 25, 10, 55, 15, "",
         {ui::kTextToScreen, ui::kTextPrinter, ui::kTextToFile, ui::kTextBack});
  Define(kMenuResultChoice, 26, 11, 54, 14, "", {ui::kTextByLaps, ui::kTextByLapTime});
}

// Every box in the menu colours; the result output menu has a background of its own.
void ApplyMenuColours() {
  const settings::Settings& s = settings::settings;
  for (int n = 1; n <= menus::kMenuCount; ++n) {
    menus::MenuTable[n].fg = static_cast<uint8_t>(s.ColourL.fg);
    menus::MenuTable[n].bg = static_cast<uint8_t>(s.ColourL.bg);
  }
  // Set after the loop, so this background replaces the one the loop gave every menu.
  menus::MenuTable[kMenuResultOutput].bg = static_cast<uint8_t>(s.ColourO);
}

}  // namespace

// Colours come last because Define resets each record, which would wipe colours set before it.
void BuildMenuTable() {
  DefineDropDowns();
  DefineProgrammePages();
  DefineResultMenus();
  ApplyMenuColours();
}

}  // namespace menus
