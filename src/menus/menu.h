// The menu kit: the table of menu boxes, the painting of boxes, the top bar and the main
// frame, and the helpers a page uses to act on its level and close the one below.
//
// A page is a function run once per menu cycle. It acts when the level below its own holds a
// choice and closes that level when its action is done.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/ask-choice.h"  // AskChoice
#include "ui/frames.h"      // PageFrame and the bottom lines
#include "ui/menu-state.h"

namespace menus {

constexpr int kMenuCount = 14;
constexpr int kMenuItems = 9;
constexpr int kMenuTitleLength = 40;
constexpr int kMenuLabelLength = 25;

// One menu box: corners on the screen, colours, the title in the top frame line and the
// item labels (an empty label is a blank line).
struct MenuDef {
  uint8_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  uint8_t fg = 0, bg = 0;
  std::string title;
  uint8_t count = 0;
  std::array<std::string, kMenuItems + 1> label{};  // slot 0 unused
};

// Menu numbers of the table.
enum MenuNumber {
  kMenuRaces = 1,
  kMenuTraining = 2,
  kMenuTimeRace = 3,
  kMenuLapRace = 4,
  kMenuSeries = 5,
  kMenuSeriesRuns = 6,
  kMenuPanelChooser = 7,
  kMenuLimitChooser = 8,
  kMenuQualifying = 9,
  kMenuTrainingPage = 10,
  kMenuResults = 11,
  kMenuResultOutput = 12,
  kMenuResultPages = 13,
  kMenuResultChoice = 14,
};

// Fills corners, colours, titles, counts and fixed labels of all 14 menus; the labels that
// show values are left empty for the page painters. At start-up and after a language change.
void BuildMenuTable();
// " " + text n, cut to a label's length: how every item label is stored.
std::string MenuLabel(int text);
// Sets label k of menu n, cut to a label's length (the page painters' value labels).
void SetMenuLabel(int n, int k, std::string_view label);
// Places menu n on the screen (the choosers stand where their programme wants them).
void SetMenuBox(int n, int x1, int y1, int x2, int y2);

// Frame, title and cleared inside of menu n in its colours; leaves the full screen active.
void PaintMenuBox(int n);
// The items of menu n with the choice at level highlighted; with skip, Up onto upItem goes
// to upTarget and Down onto downItem to downTarget (blank and note lines are stepped over).
void PaintMenu(int n, int level, int upItem, int downItem, int upTarget, int downTarget, int width,
               bool skip);
// PaintMenu without a line to step over.
void PaintMenu(int n, int level, int width);
void PaintTopBar();
void PaintMainFrame();
// The rectangle cleared in the main colours; the full screen is active afterwards.
void ClearArea(int x1, int y1, int x2, int y2);

// Page helpers. The item activated at a page's level: MenuChoice[level] when the level below
// holds a choice, else 0.
int ActivatedItem(int level);
// Closes the level below a page after its action: clears it and steps MenuLevel back.
void CloseLevelBelow(int level);

}  // namespace menus
