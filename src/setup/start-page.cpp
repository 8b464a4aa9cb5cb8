// The start page: countdown, start procedure with its chooser, random countdown, false
// starts and the start lights.
#include <string>

#include "menus/page-kit.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "setup/page-list.h"
#include "setup/rows.h"
#include "setup/settings-pages.h"
#include "ui/input.h"
#include "ui/numtext.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace setup {

// kValueColumn is where values start on the rows; kInputColumn is the x of every input box on this
// page.
constexpr int kValueColumn = 33;
constexpr int kInputColumn = 37;

// The bounds rows appear only while the random countdown is on and the procedure is not 5, which
// draws the countdown at random anyway.
static bool RandomRowsShown() {
  return settings::settings.StartProcedure != 5 && settings::settings.RandomCountdown;
}

static bool LightRowShown() {
  return settings::settings.InterfaceExtended && settings::settings.InterfaceKind >= 1;
}

// The small picture of a start: four pieces in a row, or one text for the start lights.
static std::string Picture(int procedure) {
  // Procedures 1 to 4 index the table directly, so entry 0 is unused; procedure 2, for example,
  // draws A, M, A, E after a leading blank.
  constexpr int A = ui::kTextStartPieceA, B = ui::kTextStartPieceB;
  constexpr int M = ui::kTextStartPieceMiddle, E = ui::kTextStartPieceEnd;
  static const int kPieces[5][4] = {
      {0, 0, 0, 0}, {A, M, B, E}, {A, M, A, E}, {B, M, B, E}, {B, M, A, E}};
  if (procedure < 1 || procedure > 4) return menus::Item(ui::kTextStartPicture5);
  std::string picture = " ";
  for (int piece : kPieces[procedure]) picture += ui::Text(piece);
  return picture;
}

// The light-mode texts are taken as consecutive ids from mode 1's; a mode outside 1 to 3 shows as
// mode 1, and mode 3 gives the id two past mode 1's.
static std::string LightText(int mode) {
  return ui::Text(ui::kTextStartLightMode1 + (mode >= 1 && mode <= 3 ? mode : 1) - 1);
}

// ---- Choosers ----

static std::string ProcedureChoice(int item) {
  // The chooser's sixth and last item is a note, not a procedure.
  return item <= 5 ? Picture(item) : menus::Item(ui::kTextChooserNote);
}

// The cursor never lands on the note item.
static bool ChoiceReachable5(int item) {
  return item <= 5;
}

// Choosing the note item closes the chooser and leaves the procedure unchanged.
static void ProcedureAction(int item, int level) {
  if (item <= 5) settings::settings.StartProcedure = item;
  menus::CloseLevel(level);
}

// Six items: the five procedures and the note.
static const menus::ListPage kProcedureChooser{
    38, 11, 76, 19, ColourN, -1, 37, 6, ProcedureChoice, ChoiceReachable5, ProcedureAction};

static std::string LightChoice(int item) {
  return item <= 3 ? " " + LightText(item) : menus::Item(ui::kTextChooserNote);
}

static bool ChoiceReachable3(int item) {
  return item <= 3;
}

// As with the procedure chooser, only items 1 to 3 set the mode; any choice closes the level.
static void LightAction(int item, int level) {
  if (item <= 3) settings::settings.StartLightMode = item;
  menus::CloseLevel(level);
}

// Four items: the three light modes and the note.
static const menus::ListPage kLightChooser{
    38, 11, 76, 17, ColourN, -1, 37, 4, LightChoice, ChoiceReachable3, LightAction};

// ---- Actions ----

// The random draw needs the minimum below the maximum; a maximum of 0 leaves the minimum 0.
static void KeepRandomBounds() {
  // With a maximum of 4 and a minimum of 7, the minimum becomes 3; with a maximum of 0, the
  // minimum becomes 0.
  settings::Settings& s = settings::settings;
  if (s.RandomCountdownMax <= s.RandomCountdownMin)
    s.RandomCountdownMin = s.RandomCountdownMax > 0 ? s.RandomCountdownMax - 1 : 0;
}

static std::string StartText(const Row&) {
  return Picture(settings::settings.StartProcedure);
}

static std::string LightsText(const Row& row) {
  return menus::Item(row.text) + " " + LightText(settings::settings.StartLightMode);
}

// With procedure 5 the countdown is drawn at random anyway: its toggle shows "X", unreached.
static std::string RandomText(const Row& row) {
  const settings::Settings& s = settings::settings;
  return menus::Toggle(row.text, s.RandomCountdown || s.StartProcedure == 5);
}

// Used as the reached test of the random countdown row, so under procedure 5 the cursor passes
// over it.
static bool NotProcedure5() {
  return settings::settings.StartProcedure != 5;
}

// The false-start rows are shown only while this interface setting is on.
static bool InterfaceClub() {
  return settings::settings.InterfaceClub;
}

// The bounds of the random countdown: the countdown's text with the bound's.
static std::string BoundName(const Row& row) {
  return menus::Item(ui::kTextCountdownLength) + " " + ui::Text(row.text);
}

// The value follows the bound's combined name at the value column, in seconds.
static std::string BoundText(const Row& row) {
  return menus::WithValue(BoundName(row), kValueColumn,
                          ui::IntToText(settings::settings.*row.field.value) + " s");
}

// Editing either bound runs KeepRandomBounds, so lowering the maximum to or below the minimum
// pulls the minimum down with it.
static void EditBound(const Row& row, int) {
  const Number& n = *row.field.number;
  int& value = settings::settings.*row.field.value;
  value = ui::EditNumber(n.x, n.y, n.digits, value, n.min, n.max, BoundName(row) + " s ");
  KeepRandomBounds();
  Changed();
}

// The chooser opens one level below the page and is handed the current procedure.
static void ChooseStart(const Row&, int level) {
  menus::RunChooser(kProcedureChooser, level + 1, settings::settings.StartProcedure);
}

static void ChooseLights(const Row&, int level) {
  menus::RunChooser(kLightChooser, level + 1, settings::settings.StartLightMode);
}

using S = settings::Settings;

// The countdown takes 1 to 10 s in a two-digit box; the minimum bound takes 0 to 9 in one digit,
// the maximum 0 to 10 in two.
constexpr Number kCountdown{1, 10, kInputColumn, 13, 2, -1, "", kValueColumn, " s"};
constexpr Number kMinimum{0, 9, kInputColumn, 15, 1};
constexpr Number kMaximum{0, 10, kInputColumn, 16, 2};
constexpr Number kPowerOn{0, 10, kInputColumn, 17, 2, -1, "", kValueColumn, " s"};

// StartPassAtStart has no row: row 9 keeps its place and is never shown.
// clang-format off
static constexpr Row kRows[] = {
    // text                     field                                shown            does
    {ui::kTextCountdownPower,   &S::CountdownPower,                  nullptr,         Flip},
    {-1,                        &S::StartProcedure,                  nullptr,         ChooseStart, StartText},
    {ui::kTextCountdownLength,  {&S::CountdownSeconds, &kCountdown}, nullptr,         Edit},
    {ui::kTextRandomCountdown,  &S::RandomCountdown,                 nullptr,         Flip, RandomText, NotProcedure5},
    {ui::kTextMinimum,          {&S::RandomCountdownMin, &kMinimum}, RandomRowsShown, EditBound, BoundText},
    {ui::kTextMaximum,          {&S::RandomCountdownMax, &kMaximum}, RandomRowsShown, EditBound, BoundText},
    {ui::kTextFalseStartDelay,  {&S::PowerOnDelay, &kPowerOn},       InterfaceClub,   Edit},
    {ui::kTextFalseStartAborts, &S::FalseStartAborts,                InterfaceClub,   Flip},
    {-1,                        {},                                  Never,           GoBack},
    {ui::kTextStartLightMode,   &S::StartLightMode,                  LightRowShown,   ChooseLights, LightsText},
    {ui::kTextBack,             {},                                  nullptr,         GoBack},
};
// clang-format on

bool StartRowShown(int item) {
  return RowShown(kRows, item);
}

bool StartRowReachable(int item) {
  return RowReachable(kRows, item);
}

// The box gives no title, so the page keeps the title default of -1.
static const menus::ListPage kStartPage = ListOf<kRows>({37, 10, 78, 22, ColourM, 40});

void StartPage(int level) {
  RunPage(kStartPage, level);
}

}  // namespace setup
