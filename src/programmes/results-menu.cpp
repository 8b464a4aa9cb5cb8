// The results menu after a race, a series or a restore: menu 11 (the lists or on), menu 12
// (list 1 to 3), menu 14 (the order of the laps, list 3 only) and menu 13 (screen, printer,
// file), at levels 5 to 7; a confirmation shows as level 8.
#include "core/globals.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "menus/menu.h"
#include "platform/console.h"
#include "programmes/menu-tree.h"
#include "programmes/programme-pages.h"
#include "race/menu-idle-hook.h"
#include "results/evaluation.h"
#include "results/globals.h"
#include "results/printout.h"
#include "results/race-files.h"
#include "results/race-lists.h"
#include "results/series-state.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/message-codes.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace programmes {

namespace {

constexpr int kLevelMenu = 5;    // menu 11
constexpr int kLevelLists = 6;   // menu 12
constexpr int kLevelOutput = 7;  // menu 13, or first menu 14 for list 3
constexpr int kLevelConfirm = 8;
constexpr int kWidth = 27;
constexpr int kHintRow = 16;
constexpr int kIdleLevel = 6;
constexpr int kIdleMs = 50;

// The list is ready once the lap order is chosen (list 3) or none is needed; written once it
// stands in the result file.
bool ListReady = false;
bool ListWritten = false;
// The boxes on the screen at levels 6 and 7 (0 = none), so that a box opened by Enter gets
// its frame.
bool lists_box_shown = false;
int output_box_shown = 0;

uint8_t& Choice(int level) {
  return ui::menu.MenuChoice[static_cast<size_t>(level)];
}

void Hint(const std::string& text) {
  ui::SetColours(ui::palette.page.fg, ui::palette.page.bg, false);
  ui::InverseOn();
  ui::WriteAt(25, kHintRow, ui::CentreText(text, 31));
  ui::InverseOff();
}

// The frame of a box is drawn when the box is new on the screen or the menu asks for it.
void Paint(int menu_number, int level, bool shown) {
  if (!shown) ui::menu.RepaintBox = true;
  menus::PaintMenu(menu_number, level, kWidth);
}

void PaintResultsBox() {
  if (lists_box_shown) menus::ClearArea(25, 10, 55, kHintRow);  // the larger list box goes
  lists_box_shown = false;
  ui::menu.RepaintBox = true;
  menus::PaintMenu(menus::kMenuResults, kLevelMenu, kWidth);
  Hint(" ");
}

void PaintListsBox() {
  Paint(menus::kMenuResultOutput, kLevelLists, lists_box_shown);
  lists_box_shown = true;
  results::ShowEventTitle();
  Hint(ui::Text(ui::kTextResultListHint));
}

void PaintOutputBox(int menu_number) {
  if (!ui::menu.MenuChanged && output_box_shown == menu_number) return;
  Paint(menu_number, kLevelOutput, output_box_shown == menu_number);
  output_box_shown = menu_number;
}

void ClearFlags() {
  ListReady = ListWritten = false;
}

// Back to the list menu once an output is done, so that the list is written again for the
// next one.
void AfterOutput() {
  Choice(kLevelConfirm) = 0;
  Choice(kLevelOutput) = 0;
  ui::menu.MenuLevel = kLevelLists;
  ui::menu.RepaintBox = ui::menu.MenuChanged = true;
  output_box_shown = 0;
  ClearFlags();
}

void SortLaps(bool by_time) {
  for (int lane = 1; lane <= core::LanesInUse(); ++lane)
    if (core::Lanes.LapCount[lane] > 0)
      results::SortLapList(lane, core::Lanes.LapCount[lane], by_time);
  results::LapsByTime = by_time;
}

// Menu 14 has two items; Enter on either confirms, so the box counts four and the cursor
// wraps over two by hand. True once the order is chosen.
bool LapOrderStep() {
  ui::menu.MenuItemCount = 4;
  uint8_t& item = Choice(kLevelOutput);
  if (item > 2) item = ui::keys.KeyUp ? 2 : 1;
  if (Choice(kLevelConfirm) != 1) {
    PaintOutputBox(menus::kMenuResultChoice);
    return false;
  }
  SortLaps(item == 2);
  Choice(kLevelConfirm) = 0;
  item = 1;
  ui::menu.MenuLevel = kLevelOutput;
  ui::menu.MenuChanged = true;
  ListReady = true;
  return true;
}

void WriteLapList() {
  ui::ShowMessage(ui::kMsgWritingList, "", ui::palette.box.bg, ui::palette.box.fg);
  results::LapList();
  ListWritten = true;
  ui::ClearMessage();
}

void OutputStep() {
  ui::menu.MenuItemCount = 4;
  if (Choice(kLevelConfirm) != 1) {
    PaintOutputBox(menus::kMenuResultPages);
    return;
  }
  switch (Choice(kLevelOutput)) {
    case 1:
      results::ViewResultFile(false);
      break;
    case 2:
      results::PrintResultFile();
      break;
    case 3:
      results::SaveResultFile();
      break;
    default:
      break;
  }
  AfterOutput();
}

void ListStep() {
  const int list = Choice(kLevelLists);
  if (ui::keys.KeyF[1]) results::EditEventTitle();
  if (list <= 2 && Choice(kLevelOutput) == 1 && !ListWritten) {
    if (list == 1) results::ResultList();
    if (list == 2) results::HeatList();
    ListWritten = ListReady = true;
  }
  if (list == 3 && !ListReady && !LapOrderStep()) return;
  if (list == 3 && !ListWritten) WriteLapList();
  if (ListWritten && ListReady) OutputStep();
}

bool ListChosen() {
  return Choice(kLevelMenu) == 1 && Choice(kLevelLists) >= 1 && Choice(kLevelLists) <= 3 &&
         Choice(kLevelOutput) != 0;
}

void Step() {
  MenuStep();
  if (ui::menu.MenuLevel == kLevelMenu) {
    ui::menu.MenuItemCount = 2;
    if (ui::menu.RepaintArea || lists_box_shown) {
      PaintResultsBox();
    } else if (ui::menu.MenuChanged) {
      menus::PaintMenu(menus::kMenuResults, kLevelMenu, kWidth);
    }
  }
  if (ListChosen()) ListStep();
  // A confirmation nobody took: the level goes back.
  if (Choice(kLevelConfirm) != 0) {
    Choice(kLevelConfirm) = 0;
    if (ui::menu.MenuLevel > kLevelOutput) ui::menu.MenuLevel = kLevelOutput;
  }
  if (Choice(kLevelMenu) == 1 && Choice(kLevelLists) != 0 && Choice(kLevelOutput) == 0) {
    // Level 7 closed without an output: the next list is written afresh.
    ClearFlags();
    output_box_shown = 0;
    ui::menu.MenuItemCount = 4;
    if (ui::menu.MenuChanged || !lists_box_shown) PaintListsBox();
  }
  race::MenuIdleHook(kIdleLevel);
  if (!ui::keys.KeyReady) platform::Idle(kIdleMs);
}

}  // namespace

void ClearResultListFlags() {
  ClearFlags();
}

void ResultsMenu() {
  const ui::WindowState window = ui::SaveWindowState();
  ui::menu.MenuLevel = kLevelMenu;
  Choice(kLevelMenu) = 1;
  for (int level = kLevelLists; level <= ui::kMenuLevels; ++level) Choice(level) = 0;
  ClearFlags();
  lists_box_shown = false;
  output_box_shown = 0;
  PaintResultsBox();
  while (Choice(kLevelMenu) != 0) Step();
  results::DeleteResultFile();
  results::Event.ResultsFromFile = false;
  ui::RestoreWindowState(window);
}

}  // namespace programmes
