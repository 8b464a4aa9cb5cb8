// The printer page with its port chooser and printout options, and the results folder.
#include <string>

#include "menus/page-kit.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "setup/page-list.h"
#include "setup/settings-pages.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/menu-state.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace setup {

using ui::menu;

static bool Club() {
  return settings::settings.InterfaceKind == 2;
}

bool PrinterRowShown(int item) {
  if (item >= 5 && item <= 8) return Club();
  if (item == 9) return Club() && settings::settings.AutoSaveResults;
  return true;
}

bool PrintOptionsRowShown(int item) {
  return item < 5 || item > 6 || Club();
}

// ---- Port chooser ----

static std::string PortLabel(int item) {
  return item <= 3 ? " LPT" + ui::IntToText(item) : menus::Item(ui::kTextChooserNote);
}

static bool PortReachable(int item) {
  return item <= 3;
}

static void PortAction(int item, int level) {
  if (item <= 3) settings::settings.PrinterPort = item;
  menus::CloseLevel(level);
}

static const menus::ListPage kPortChooser{
    38, 11, 61, 16, ColourN, -1, 20, 4, PortLabel, PortReachable, PortAction};

// ---- Printout options ----

static std::string ListKindText(int kind) {
  static const int kTexts[] = {ui::kTextRankingNone, ui::kTextRankingTotalTime,
                               ui::kTextRankingEventBestLap};
  return menus::Item(kTexts[(kind >= 1 && kind <= 3 ? kind : 1) - 1]);
}

static std::string OptionsLabel(int item) {
  const settings::Settings& s = settings::settings;
  static const int kDetails[] = {128, 285, 286, 287};
  const bool flags[] = {s.PrintOption1, s.PrintOption2, s.PrintOption3, s.PrintOption4};
  if (item <= 4) {
    // Text 290 is also a free-field title and carries no room for the mark: the page adds it.
    std::string label =
        "   " + ui::Text(ui::kTextPrintOptionPrefix) + " / " + ui::Text(kDetails[item - 1]);
    label[1] = flags[item - 1] ? 'X' : '-';
    return label;
  }
  if (!PrintOptionsRowShown(item)) return "";
  if (item == 5) return menus::Toggle(ui::kTextPrintLaneTable, s.PrintOption5);
  if (item == 6) return ListKindText(s.PrintListKind);
  return menus::Item(ui::kTextBack);
}

static int NextKind(int kind) {
  return kind >= 3 || kind < 1 ? 1 : kind + 1;
}

static void OptionsAction(int item, int level) {
  settings::Settings& s = settings::settings;
  bool* flags[] = {&s.PrintOption1, &s.PrintOption2, &s.PrintOption3, &s.PrintOption4,
                   &s.PrintOption5};
  if (item <= 5) {
    *flags[item - 1] = ui::ToggleOption(*flags[item - 1]);
  } else if (item == 6) {
    s.PrintListKind = NextKind(s.PrintListKind);
    menus::CloseLevel(level);
  } else {
    menus::StepBack();
    return;
  }
  Changed();
}

static const menus::ListPage kPrintOptions{
    36, 12, 78, 20, ColourN, -1, 41, 7, OptionsLabel, PrintOptionsRowShown, OptionsAction};

// ---- Printer page ----

static std::string ListKindName(int kind) {
  return menus::Item(ui::kTextList1 - 1 + (kind >= 1 && kind <= 3 ? kind : 1));
}

static std::string PrinterLabel(int item) {
  const settings::Settings& s = settings::settings;
  if (!PrinterRowShown(item)) return "";
  switch (item) {
    case 1:
      return menus::Item(ui::kTextPrinter) + "LPT" + ui::IntToText(s.PrinterPort);
    case 2:
      return menus::Item(ui::kTextPrintOptionsPage);
    case 3:
      return menus::Item(ui::kTextLinesPerPage) + " " + ui::IntToText(s.LinesPerPage);
    case 4:
      return menus::Toggle(ui::kTextSingleRaceTables, s.ResultTableByLanes);
    case 5:
      return menus::Toggle(ui::kTextAutoPrintResults, s.AutoPrintResults);
    case 6:
      return ListKindName(s.AutoPrintList);
    case 7:
      return menus::Toggle(ui::kTextAutoSaveResults, s.AutoSaveResults);
    case 8:
      return ListKindName(s.AutoSaveList);
    case 9:
      return menus::Item(ui::kTextResultDirectory) + " " + s.ResultPath;
    default:
      return menus::Item(ui::kTextBack);
  }
}

constexpr int kPathField = 26;
constexpr int kPageLeft = 38;  // the printer page's first inside column
constexpr int kPageWidth = 40;
constexpr int kPathRow = 19;  // item 9

static void EditResultPath(int level) {
  settings::Settings& s = settings::settings;
  s.ResultPathMenuChoice = ui::menu.MenuChoice[level + 1];
  menus::StepBack();
  ui::FullScreen();
  // The field stands where the item shows the path, on a row cleared of the item's text.
  ui::WriteAt(kPageLeft, kPathRow, std::string(kPageWidth, ' '));
  const ui::InputResult result =
      ui::InputField(kPageLeft + 1, kPathRow, kPathField, ui::kFieldText, false, true, false,
                     ui::Text(ui::kTextResultDirectory), s.ResultPath, "");
  // The field is shorter than a path may be: a path left as it was keeps its full length,
  // and Esc leaves it alone.
  const std::string shown = s.ResultPath.substr(0, kPathField);
  if (result.exit_key == ui::kMkEsc || result.text == shown) return;
  s.ResultPath = result.text.substr(0, settings::kResultPathLength);
  settings::SaveResultPath();
}

static void PrinterAction(int item, int level) {
  settings::Settings& s = settings::settings;
  switch (item) {
    case 1:
      menus::RunChooser(kPortChooser, level + 1, settings::settings.PrinterPort);
      return;
    case 2:
      RunPage(kPrintOptions, level + 1);
      return;
    case 3:
      s.LinesPerPage =
          ui::EditNumber(37, 12, 2, s.LinesPerPage, 10, 99, menus::Item(ui::kTextLinesPerPageBox));
      break;
    case 4:
      s.ResultTableByLanes = ui::ToggleOption(s.ResultTableByLanes);
      break;
    case 5:
      s.AutoPrintResults = ui::ToggleOption(s.AutoPrintResults);
      break;
    case 6:
      s.AutoPrintList = NextKind(s.AutoPrintList);
      menus::StepBack();
      break;
    case 7:
      s.AutoSaveResults = ui::ToggleOption(s.AutoSaveResults);
      break;
    case 8:
      s.AutoSaveList = NextKind(s.AutoSaveList);
      menus::StepBack();
      break;
    case 9:
      EditResultPath(level);
      break;
    default:
      menus::StepBack();
      return;
  }
  Changed();
}

static const menus::ListPage kPrinterPage{
    37, 10, 78, 23, ColourM, -1, 40, 10, PrinterLabel, PrinterRowShown, PrinterAction};

void PrinterPage(int level) {
  RunPage(kPrinterPage, level);
}

}  // namespace setup
