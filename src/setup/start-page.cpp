// The start page: countdown, start procedure with its chooser, random countdown, false
// starts and the start lights.
#include <string>

#include "menus/page-kit.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "setup/page-list.h"
#include "setup/settings-pages.h"
#include "ui/input.h"
#include "ui/menu-state.h"
#include "ui/numtext.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace setup {

constexpr int kValueColumn = 33;
constexpr int kInputColumn = 37;
constexpr int kBoxTop = 10;

static bool ClubItems() {
  return settings::settings.InterfaceClub || settings::settings.InterfaceExtended;
}

static bool RandomRowsShown() {
  return settings::settings.StartProcedure != 5 && settings::settings.RandomCountdown;
}

static bool LightRowShown() {
  return settings::settings.InterfaceExtended && settings::settings.InterfaceKind >= 1;
}

bool StartRowShown(int item) {
  switch (item) {
    case 5:
    case 6:
      return RandomRowsShown();
    case 7:
    case 8:
      return settings::settings.InterfaceClub;
    case 9:
      return false;
    case 10:
      return LightRowShown();
    default:
      return true;
  }
}

// With procedure 5 the countdown is drawn at random anyway: its toggle is shown, not reached.
bool StartRowReachable(int item) {
  if (item == 4) return settings::settings.StartProcedure != 5;
  return StartRowShown(item);
}

// The small picture of a start: four pieces in a row, or one text for the start lights.
static std::string Picture(int procedure) {
  constexpr int A = ui::kTextStartPieceA, B = ui::kTextStartPieceB;
  constexpr int M = ui::kTextStartPieceMiddle, E = ui::kTextStartPieceEnd;
  static const int kPieces[5][4] = {
      {0, 0, 0, 0}, {A, M, B, E}, {A, M, A, E}, {B, M, B, E}, {B, M, A, E}};
  if (procedure < 1 || procedure > 4) return menus::Item(ui::kTextStartPicture5);
  std::string picture = " ";
  for (int piece : kPieces[procedure]) picture += ui::Text(piece);
  return picture;
}

static std::string LightText(int mode) {
  return ui::Text(ui::kTextStartLightMode1 + (mode >= 1 && mode <= 3 ? mode : 1) - 1);
}

static std::string Seconds(int value, const char* unit) {
  return ui::IntToText(value) + unit;
}

static std::string StartLabel(int item) {
  const settings::Settings& s = settings::settings;
  if (!StartRowShown(item)) return "";
  switch (item) {
    case 1:
      return menus::Toggle(ui::kTextCountdownPower, s.CountdownPower);
    case 2:
      return Picture(s.StartProcedure);
    case 3:
      return menus::WithValue(menus::Item(ui::kTextCountdownLength), kValueColumn,
                              Seconds(s.CountdownSeconds, " s"));
    case 4:
      return menus::Toggle(ui::kTextRandomCountdown, s.RandomCountdown || s.StartProcedure == 5);
    case 5:
      return menus::WithValue(
          menus::Item(ui::kTextCountdownLength) + " " + ui::Text(ui::kTextMinimum), kValueColumn,
          Seconds(s.RandomCountdownMin, " s"));
    case 6:
      return menus::WithValue(
          menus::Item(ui::kTextCountdownLength) + " " + ui::Text(ui::kTextMaximum), kValueColumn,
          Seconds(s.RandomCountdownMax, " s"));
    case 7:
      return menus::WithValue(menus::Item(ui::kTextFalseStartDelay), kValueColumn,
                              Seconds(s.PowerOnDelay, " s"));
    case 8:
      return menus::Toggle(ui::kTextFalseStartAborts, s.FalseStartAborts);
    case 10:
      return menus::Item(ui::kTextStartLightMode) + " " + LightText(s.StartLightMode);
    default:
      return menus::Item(ui::kTextBack);
  }
}

// ---- Choosers ----

static std::string ProcedureLabel(int item) {
  return item <= 5 ? Picture(item) : menus::Item(ui::kTextChooserNote);
}

static bool ChoiceReachable5(int item) {
  return item <= 5;
}

static void ProcedureAction(int item, int level) {
  if (item <= 5) settings::settings.StartProcedure = item;
  menus::CloseLevel(level);
}

static const menus::ListPage kProcedureChooser{
    38, 11, 76, 19, ColourN, -1, 37, 6, ProcedureLabel, ChoiceReachable5, ProcedureAction};

static std::string LightLabel(int item) {
  return item <= 3 ? " " + LightText(item) : menus::Item(ui::kTextChooserNote);
}

static bool ChoiceReachable3(int item) {
  return item <= 3;
}

static void LightAction(int item, int level) {
  if (item <= 3) settings::settings.StartLightMode = item;
  menus::CloseLevel(level);
}

static const menus::ListPage kLightChooser{
    38, 11, 76, 17, ColourN, -1, 37, 4, LightLabel, ChoiceReachable3, LightAction};

// ---- Actions ----

// The random draw needs the minimum below the maximum; a maximum of 0 leaves the minimum 0.
static void KeepRandomBounds() {
  settings::Settings& s = settings::settings;
  if (s.RandomCountdownMax <= s.RandomCountdownMin)
    s.RandomCountdownMin = s.RandomCountdownMax > 0 ? s.RandomCountdownMax - 1 : 0;
}

static int Number(int item, int width, int value, int min, int max, const std::string& label) {
  return ui::EditNumber(kInputColumn, kBoxTop + item, width, value, min, max, label);
}

static void StartAction(int item, int level) {
  settings::Settings& s = settings::settings;
  const bool club_item = item == 7 || item == 8 || item == 10;
  if (item == 9 || (club_item && !ClubItems())) {
    menus::StepBack();
    return;
  }
  switch (item) {
    case 1:
      s.CountdownPower = ui::ToggleOption(s.CountdownPower);
      break;
    case 2:
      menus::RunChooser(kProcedureChooser, level + 1, s.StartProcedure);
      return;
    case 3:
      s.CountdownSeconds =
          Number(item, 2, s.CountdownSeconds, 1, 10, menus::Item(ui::kTextCountdownLength));
      break;
    case 4:
      s.RandomCountdown = ui::ToggleOption(s.RandomCountdown);
      break;
    case 5:
      s.RandomCountdownMin =
          Number(item, 1, s.RandomCountdownMin, 0, 9,
                 menus::Item(ui::kTextCountdownLength) + " " + ui::Text(ui::kTextMinimum) + " s ");
      KeepRandomBounds();
      break;
    case 6:
      s.RandomCountdownMax =
          Number(item, 2, s.RandomCountdownMax, 0, 10,
                 menus::Item(ui::kTextCountdownLength) + " " + ui::Text(ui::kTextMaximum) + " s ");
      KeepRandomBounds();
      break;
    case 7:
      s.PowerOnDelay =
          Number(item, 2, s.PowerOnDelay, 0, 10, menus::Item(ui::kTextFalseStartDelay));
      break;
    case 8:
      s.FalseStartAborts = ui::ToggleOption(s.FalseStartAborts);
      break;
    case 10:
      menus::RunChooser(kLightChooser, level + 1, s.StartLightMode);
      return;
    default:
      menus::StepBack();
      return;
  }
  Changed();
}

static const menus::ListPage kStartPage{
    37, 10, 78, 22, ColourM, -1, 40, 11, StartLabel, StartRowReachable, StartAction};

void StartPage(int level) {
  RunPage(kStartPage, level);
}

}  // namespace setup
