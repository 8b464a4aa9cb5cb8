// The printer page with its port chooser and printout options, and the results folder.
#include <string>

#include "menus/page-kit.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "setup/page-list.h"
#include "setup/rows.h"
#include "setup/settings-pages.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/menu-state.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace setup {

using S = settings::Settings;

static bool Club() {
  return settings::settings.InterfaceKind == 2;
}

static bool ClubSavingResults() {
  return Club() && settings::settings.AutoSaveResults;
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

static std::string KindText(const Row&) {
  static const int kTexts[] = {ui::kTextRankingNone, ui::kTextRankingTotalTime,
                               ui::kTextRankingEventBestLap};
  const int kind = settings::settings.PrintListKind;
  return menus::Item(kTexts[(kind >= 1 && kind <= 3 ? kind : 1) - 1]);
}

// Text 290 is also a free-field title and carries no room for the mark: the page adds it.
static std::string DetailLabel(const Row& row) {
  std::string label = "   " + ui::Text(ui::kTextPrintOptionPrefix) + " / " + ui::Text(row.text);
  label[1] = settings::settings.*row.field.flag ? 'X' : '-';
  return label;
}

constexpr Number kListKinds{1, 3};

// The list kind closes the page on its change.
static void StepListKind(const Row& row, int level) {
  Step(row, level);
  menus::CloseLevel(level);
}

// clang-format off
static constexpr Row kOptionRows[] = {
    // text                      field                             shown    does
    {ui::kTextBestLap,           &S::PrintOption1,                 nullptr, Flip, DetailLabel},
    {ui::kTextPrintDriverFields, &S::PrintOption2,                 nullptr, Flip, DetailLabel},
    {ui::kTextPrintFreeFields,   &S::PrintOption3,                 nullptr, Flip, DetailLabel},
    {ui::kTextPrintMetres,       &S::PrintOption4,                 nullptr, Flip, DetailLabel},
    {ui::kTextPrintLaneTable,    &S::PrintOption5,                 Club,    Flip},
    {-1,                         {&S::PrintListKind, &kListKinds}, Club,    StepListKind, KindText},
    {ui::kTextBack,              {},                               nullptr, GoBack},
};
// clang-format on

bool PrintOptionsRowShown(int item) {
  return RowShown(kOptionRows, item);
}

static const menus::ListPage kPrintOptions = ListOf<kOptionRows>({36, 12, 78, 20, ColourN, 41});

static void PrintOptionsPage(int level) {
  RunPage(kPrintOptions, level);
}

// ---- Printer page ----

static std::string ListName(int kind) {
  return menus::Item(ui::kTextList1 - 1 + (kind >= 1 && kind <= 3 ? kind : 1));
}
static std::string PrintListText(const Row&) {
  return ListName(settings::settings.AutoPrintList);
}
static std::string SaveListText(const Row&) {
  return ListName(settings::settings.AutoSaveList);
}

static std::string PortText(const Row& row) {
  return menus::Item(row.text) + "LPT" + ui::IntToText(settings::settings.PrinterPort);
}

static std::string PathText(const Row& row) {
  return menus::Item(row.text) + " " + settings::settings.ResultPath;
}

static void ChoosePort(const Row&, int level) {
  menus::RunChooser(kPortChooser, level + 1, settings::settings.PrinterPort);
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

static void EditPath(const Row&, int level) {
  EditResultPath(level);
  Changed();
}

constexpr Number kLines{10, 99, 37, 12, 2, ui::kTextLinesPerPageBox};

// The result path is a text of the path file, not a setting.
// clang-format off
static constexpr Row kRows[] = {
    // text                     field                             shown              does
    {ui::kTextPrinter,          &S::PrinterPort,                  nullptr,           ChoosePort, PortText},
    {ui::kTextPrintOptionsPage, {},                               nullptr,           Open<PrintOptionsPage>},
    {ui::kTextLinesPerPage,     {&S::LinesPerPage, &kLines},      nullptr,           Edit},
    {ui::kTextSingleRaceTables, &S::ResultTableByLanes,           nullptr,           Flip},
    {ui::kTextAutoPrintResults, &S::AutoPrintResults,             Club,              Flip},
    {-1,                        {&S::AutoPrintList, &kListKinds}, Club,              Step, PrintListText},
    {ui::kTextAutoSaveResults,  &S::AutoSaveResults,              Club,              Flip},
    {-1,                        {&S::AutoSaveList, &kListKinds},  Club,              Step, SaveListText},
    {ui::kTextResultDirectory,  {},                               ClubSavingResults, EditPath, PathText},
    {ui::kTextBack,             {},                               nullptr,           GoBack},
};
// clang-format on

bool PrinterRowShown(int item) {
  return RowShown(kRows, item);
}

static const menus::ListPage kPrinterPage = ListOf<kRows>({37, 10, 78, 23, ColourM, 40});

void PrinterPage(int level) {
  RunPage(kPrinterPage, level);
}

}  // namespace setup
