// Every row of the settings pages as a case: the text and value it shows where the page puts
// them, the field Enter edits, and what a row that opens or steps does; the club interface
// with every option on, so that every row but the start page's ninth is shown.
#include <string>

#include "core/globals.h"
#include "core/race-state.h"
#include "platform/console.h"
#include "programmes/menu-tree.h"
#include "settings-pages-fixture.h"
#include "settings/globals.h"
#include "ui/globals.h"
#include "ui/numtext.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace {

using settings::settings;
using S = settings::Settings;

// A page: the keys from settings menu item 1 that open it, its level, the screen row above
// its first item, its first inside column and its width.
struct Page {
  // Used only to label each table case in SCOPED_TRACE, so a failure names the page.
  const char* name;
  // Keys typed after OpenColumn, which already leaves the cursor on settings item 1; the settings
  // menu itself therefore needs none.
  const char* opener;
  // level is the MenuChoice index that holds the cursor on this page; the screen row of item n is
  // top + n; left is a 1-based column, which RowText turns into a 0-based offset.
  int level, top, left, width;
  int never_shown = 0;  // a row the cursor always passes
};

const Page kMenu{"settings menu", "", 2, 7, 37, 39};
const Page kDisplay{"display", "d\r", 3, 9, 38, 40};
const Page kPrinter{"printer", "dd\r", 3, 10, 38, 40};
const Page kOptions{"printout options", "dd\rd\r", 4, 12, 37, 41};
const Page kDriver{"driver", "dddd\r", 3, 12, 38, 40};
// The start page's ninth row stays hidden even with every option on, so OpenAt uses one Down fewer
// for items past it.
const Page kStart{"start", "ddddd\r", 3, 10, 38, 40, 9};
const Page kClub{"club", "dddddd\r", 3, 13, 38, 40};

// Table-driven checks of single rows. Each case reopens the column from a fresh fixture with
// AllRowsShown applied, so one case's edits never carry over to the next.
class SettingsRows : public settings_test::SettingsPages {
 protected:
  // Every row shown: the club interface with the start lights, procedure 1 with the random
  // countdown, results saved.
  void AllRowsShown() {
    UseClubInterface();
    settings.InterfaceExtended = true;
    settings.StartProcedure = 1;
    settings.RandomCountdown = true;
    settings.RandomCountdownMin = 2;
    settings.RandomCountdownMax = 6;
    settings.AutoSaveResults = true;
    settings.DriverFieldMode = 0;
    // These values are what kOthers' shows functions expect to read before their keys step them:
    // list 1, port 2 as "LPT2", light mode 2, the path "C:\RENNEN".
    settings.AutoPrintList = settings.AutoSaveList = settings.PrintListKind = 1;
    settings.PrinterPort = 2;
    settings.StartLightMode = 2;
    settings.ResultPath = "C:\\RENNEN";
    settings.ColourDisplay = true;
  }

  // The page open with the cursor on `item`.
  void OpenAt(const Page& page, int item) {
    // SetUp runs again for every case, giving a newly prepared data folder and state; callers pair
    // each OpenAt with TearDown.
    SetUp();
    AllRowsShown();
    // The column is built and painted after the interface and options above are set, so hidden
    // rows follow these values rather than the loaded ones.
    OpenColumn();
    int downs = item - 1;
    // Example: start item 11 gives 10 Downs less one, so 9, because the cursor passes row 9 on its
    // own.
    if (page.never_shown != 0 && item > page.never_shown) --downs;
    Keys(std::string(page.opener) + std::string(downs, 'd'));
    // Confirms the key script landed on the intended row before the row's text is read.
    ASSERT_EQ(Choice(page.level), item);
  }

  // The row's text inside the page's box, as the screen holds it.
  std::string RowText(const Page& page, int item) const {
    // Example: display page item 2 is screen row 11; left 38 and width 40 take 0-based columns 37
    // to 76.
    return platform::ScreenRowCp437(page.top + item).substr(page.left - 1, page.width);
  }
};

// Rows start with a blank column before their text, so labels are compared with that blank in
// front.
std::string Label(int text) {
  return " " + ui::Text(text);
}

// ---- Toggles ----

struct ToggleCase {
  const Page& page;
  int item;
  int text;
  // A pointer to the Settings member this row flips, read and compared through settings.*flag.
  bool S::*flag;
};

const ToggleCase kToggles[] = {
    {kMenu, 1, ui::kTextTrackCallKey, &S::TrackCallKey},
    {kDisplay, 2, ui::kTextLeaderHighlight, &S::LeaderHighlight},
    {kDisplay, 3, ui::kTextInvertLeaderHighlight, &S::HighlightInverted},
    {kDisplay, 4, ui::kTextLanePanelsReversed, &S::LaneOrderReversed},
    {kDisplay, 5, ui::kTextLargePanelsReversed, &S::PanelLayoutFlipped},
    {kDisplay, 6, ui::kTextFirstSlotBestLap, &S::BestSoFarList},
    {kDisplay, 7, ui::kTextTimesInSeconds, &S::TimeUnitSeconds},
    {kPrinter, 4, ui::kTextSingleRaceTables, &S::ResultTableByLanes},
    {kPrinter, 5, ui::kTextAutoPrintResults, &S::AutoPrintResults},
    {kOptions, 1, ui::kTextBestLap, &S::PrintOption1},
    {kOptions, 2, ui::kTextPrintDriverFields, &S::PrintOption2},
    {kOptions, 3, ui::kTextPrintFreeFields, &S::PrintOption3},
    {kOptions, 4, ui::kTextPrintMetres, &S::PrintOption4},
    {kOptions, 5, ui::kTextPrintLaneTable, &S::PrintOption5},
    {kDriver, 1, ui::kTextOneDriverFile, &S::SharedDriverFile},
    {kStart, 1, ui::kTextCountdownPower, &S::CountdownPower},
    {kStart, 4, ui::kTextRandomCountdown, &S::RandomCountdown},
    {kStart, 8, ui::kTextFalseStartAborts, &S::FalseStartAborts},
    {kClub, 2, ui::kTextPowerAfterRace, &S::KeepLanesPowered},
};

TEST_F(SettingsRows, EveryToggleShowsItsTextAndMarkAndSwitchesItsField) {
  for (const ToggleCase& c : kToggles) {
    SCOPED_TRACE(std::string(c.page.name) + " row " + std::to_string(c.item));
    OpenAt(c.page, c.item);
    const bool before = settings.*c.flag;
    std::string row = RowText(c.page, c.item);
    // The mark depends on the field's value before Enter: " X" when on, " -" when off.
    EXPECT_EQ(row.substr(0, 2), before ? " X" : " -") << row;
    // The text's first character gives way to the mark.
    EXPECT_NE(row.find(ui::Text(c.text).substr(1)), std::string::npos) << row;
    // Enter flips the flag in place; the row is read again to see the repaint.
    Keys("\r");
    EXPECT_NE(settings.*c.flag, before);
    row = RowText(c.page, c.item);
    EXPECT_EQ(row.substr(0, 2), before ? " -" : " X") << row;
    EXPECT_EQ(Choice(c.page.level), c.item) << "the cursor stays on the row";
    TearDown();
  }
}

// ---- Numbers ----

struct NumberCase {
  const Page& page;
  int item;
  int text;
  int S::*value;
  const char* typed;
  int expected;
  // 33 stands for a fixed value column on rows where the label is shorter than that.
  int column;         // where the value stands on the row; 0: after the text and a blank
  const char* shown;  // the value with its unit, after the edit
};

const NumberCase kNumbers[] = {
    {kMenu, 4, ui::kTextSignalTone, &S::SignalToneMs, "750", 750, 33, "750 ms"},
    {kMenu, 8, ui::kTextLanesInUse, &S::LaneCount, "3", 3, 33, "3"},
    {kPrinter, 3, ui::kTextLinesPerPage, &S::LinesPerPage, "55", 55, 0, "55"},
    {kStart, 3, ui::kTextCountdownLength, &S::CountdownSeconds, "7", 7, 33, "7 s"},
    {kStart, 5, ui::kTextCountdownLength, &S::RandomCountdownMin, "4", 4, 33, "4 s"},
    {kStart, 6, ui::kTextCountdownLength, &S::RandomCountdownMax, "9", 9, 33, "9 s"},
    {kStart, 7, ui::kTextFalseStartDelay, &S::PowerOnDelay, "4", 4, 33, "4 s"},
    {kClub, 1, ui::kTextRunOutSeconds, &S::RunOutSeconds, "5", 5, 33, "5 s"},
};

TEST_F(SettingsRows, EveryNumberShowsItsTextAndValueAndEditsItsField) {
  for (const NumberCase& c : kNumbers) {
    SCOPED_TRACE(std::string(c.page.name) + " row " + std::to_string(c.item));
    OpenAt(c.page, c.item);
    EXPECT_EQ(RowText(c.page, c.item).substr(0, Label(c.text).size()), Label(c.text));
    // Enter opens the field, the quoted digits are typed as text and the second Enter takes them.
    Keys(std::string("\r\"") + c.typed + "\"\r");
    EXPECT_EQ(settings.*c.value, c.expected);
    const std::string row = RowText(c.page, c.item);
    // Example: column 33 gives offset 32; for the lines-per-page row (column 0) the value starts
    // one place after the label.
    const size_t at = c.column == 0 ? Label(c.text).size() + 1 : c.column - 1;
    EXPECT_EQ(row.substr(at, std::string(c.shown).size()), c.shown) << row;
    TearDown();
  }
}

// ---- Rows that show a value of their own and step it, choose it or open a page ----

struct OtherCase {
  const char* name;
  const Page& page;
  int item;
  std::string (*shows)();  // what the row shows with the settings of AllRowsShown
  const char* keys;
  bool (*done)();  // what the keys did
};

// Rows that open a page pass when the next level's choice is 1, i.e. the new page opened on its
// first item; back rows pass when their own level's choice drops to 0.
const OtherCase kOthers[] = {
    {"display page", kMenu, 2, [] { return Label(ui::kTextDisplayPage); }, "\r",
     [] { return ui::menu.MenuChoice[3] == 1; }},
    {"printer page", kMenu, 3, [] { return Label(ui::kTextPrinterPage); }, "\r",
     [] { return ui::menu.MenuChoice[3] == 1; }},
    {"driver page", kMenu, 5, [] { return Label(ui::kTextDrivers); }, "\r",
     [] { return ui::menu.MenuChoice[3] == 1; }},
    {"start page", kMenu, 6, [] { return Label(ui::kTextStartPage); }, "\r",
     [] { return ui::menu.MenuChoice[3] == 1; }},
    {"club page", kMenu, 7, [] { return Label(ui::kTextClubPage); }, "\r",
     [] { return ui::menu.MenuChoice[3] == 1; }},
    {"info page", kMenu, 9, [] { return Label(ui::kTextInfoPage); }, "\r",
     [] { return ui::menu.MenuChoice[3] == 1; }},
    {"language", kMenu, 10, [] { return ui::PadRight(Label(ui::kTextLanguage), 32) + "D"; },
     "\rd\r", [] { return settings.Language == 2; }},
    {"settings back", kMenu, 11, [] { return Label(ui::kTextBack); }, "\r",
     [] { return ui::menu.MenuChoice[2] == 0; }},
    {"colours", kDisplay, 1, [] { return Label(ui::kTextColoursWhileColour); }, "\r",
     [] { return ui::menu.MenuChoice[4] == 1; }},
    {"display back", kDisplay, 8, [] { return Label(ui::kTextBack); }, "\r",
     [] { return ui::menu.MenuChoice[3] == 0; }},
    {"printer port", kPrinter, 1, [] { return Label(ui::kTextPrinter) + "LPT2"; }, "\rd\r",
     [] { return settings.PrinterPort == 3; }},
    {"printout options", kPrinter, 2, [] { return Label(ui::kTextPrintOptionsPage); }, "\r",
     [] { return ui::menu.MenuChoice[4] == 1; }},
    {"list printed", kPrinter, 6, [] { return Label(ui::kTextList1); }, "\r",
     [] { return settings.AutoPrintList == 2; }},
    {"list saved", kPrinter, 8, [] { return Label(ui::kTextList1); }, "\r\r\r",
     [] { return settings.AutoSaveList == 1; }},  // 1, 2, 3 and round to 1
    {"result path", kPrinter, 9, [] { return Label(ui::kTextResultDirectory) + " C:\\RENNEN"; },
     "\r\"\\A\"\r", [] { return settings.ResultPath == "C:\\RENNEN\\A"; }},
    {"printer back", kPrinter, 10, [] { return Label(ui::kTextBack); }, "\r",
     [] { return ui::menu.MenuChoice[3] == 0; }},
    {"list kind", kOptions, 6, [] { return Label(ui::kTextRankingNone); }, "\r",
     [] { return settings.PrintListKind == 2 && ui::menu.MenuChoice[4] == 0; }},
    {"options back", kOptions, 7, [] { return Label(ui::kTextBack); }, "\r",
     [] { return ui::menu.MenuChoice[4] == 0; }},
    {"field mode", kDriver, 2, [] { return Label(ui::kTextDriverFieldMode0); }, "\r",
     [] { return settings.DriverFieldMode == 1; }},
    {"driver back", kDriver, 4, [] { return Label(ui::kTextBack); }, "\r",
     [] { return ui::menu.MenuChoice[3] == 0; }},
    {"procedure", kStart, 2,
     [] {
       // The procedure row is built from four text pieces behind one blank, not from a single
       // label.
       return " " + ui::Text(ui::kTextStartPieceA) + ui::Text(ui::kTextStartPieceMiddle) +
              ui::Text(ui::kTextStartPieceB) + ui::Text(ui::kTextStartPieceEnd);
     },
     "\rdddd\r", [] { return settings.StartProcedure == 5; }},
    {"start lights", kStart, 10,
     [] { return Label(ui::kTextStartLightMode) + " " + ui::Text(ui::kTextStartLightMode2); },
     "\rd\r", [] { return settings.StartLightMode == 3; }},
    {"start back", kStart, 11, [] { return Label(ui::kTextBack); }, "\r",
     [] { return ui::menu.MenuChoice[3] == 0; }},
    {"club back", kClub, 3, [] { return Label(ui::kTextBack); }, "\r",
     [] { return ui::menu.MenuChoice[3] == 0; }},
};

TEST_F(SettingsRows, EveryOtherRowShowsItsTextAndDoesItsPart) {
  for (const OtherCase& c : kOthers) {
    SCOPED_TRACE(c.name);
    OpenAt(c.page, c.item);
    const std::string shows = c.shows();
    // Only the prefix as long as the expected text is compared, so padding or a value further
    // along the row does not matter.
    EXPECT_EQ(RowText(c.page, c.item).substr(0, shows.size()), shows);
    Keys(c.keys);
    EXPECT_TRUE(c.done());
    TearDown();
  }
}

// ---- The race options page ----

class RaceOptionRows : public settings_test::SettingsPages {
 protected:
  // Puts the menu state straight on the race options page at level 4 instead of typing a path
  // there.
  void Open(int item) {
    SetUp();
    core::Race.SeriesRaceMode = true;
    // With series mode and these three options on, the number rows 8, 10 and 15 are shown and
    // reachable for the cases below.
    settings.PracticeOption = settings.PreparationTimerOption = settings.PointsRanking = true;
    ui::menu = ui::MenuState{};
    ui::menu.MenuChoice[1] = 1;
    ui::menu.MenuChoice[2] = 3;
    ui::menu.MenuChoice[3] = 7;
    // MenuChoice holds uint8_t here, hence the narrowing cast of the item number.
    ui::menu.MenuChoice[4] = static_cast<uint8_t>(item);
    ui::menu.MenuLevel = 4;
    ui::menu.MenuItemCount = 17;  // as the page left it in the cycle before
    // With no keys queued the loop steps once and stops, then the trailing step paints the page,
    // so RowText reads a drawn screen.
    Run("");
  }
  void TearDown() override {
    core::Race.SeriesRaceMode = false;
    SettingsPages::TearDown();
  }
  // Only Enter and digits are pushed: each case starts on its own row, so no cursor keys are
  // needed. Unlike RaceOptions::Run this saves nothing, so cases read the fields in memory rather
  // than ZOK.INI.
  void Run(std::string_view keys) {
    for (char c : keys) {
      if (c == '\r') platform::test::PushKey(platform::test::kEnter);
      if (c >= '0' && c <= '9') platform::test::PushText(std::string(1, c));
    }
    // Each pass handles queued input and repaints the page; 500 passes bound a script the page
    // never consumes.
    for (int guard = 0; guard < 500; ++guard) {
      programmes::MenuStep();
      setup::RaceOptionsPage(4);
      if (platform::test::KeysPending() == 0) break;
    }
    // One more step and paint after the last key, so the screen shows the state that key left.
    programmes::MenuStep();
    setup::RaceOptionsPage(4);
  }
  // Item n sits on screen row 6 + n; columns 4 to 49 hold the mark or label and the value.
  std::string RowText(int item) const { return platform::ScreenRowCp437(6 + item).substr(3, 46); }
};

struct RaceOptionCase {
  int item;
  int text;
  bool S::*flag;            // a toggle, or
  int S::*value = nullptr;  // a number typed as `typed`, shown from column 39 three places wide
  const char* typed = "";
  const char* shown = "";
};

// Number cases put flag to nullptr, which the test uses to choose the number branch.
const RaceOptionCase kRaceOptions[] = {
    {1, ui::kTextOneGroupOf15, &S::OneGroupOption},
    {2, ui::kTextDetailedPartLaps, &S::PartLapDetail},
    {3, ui::kTextZigzag, &S::ZigzagRotation},
    {4, ui::kTextGroupsAlternate, &S::AlternateGroups},
    {5, ui::kTextOfferStoredEvent, &S::ResumeEventOption},
    {6, ui::kTextNextGroupByHand, &S::ChooseNextGroup},
    {7, ui::kTextShortPractice, &S::PracticeOption},
    {8, ui::kTextPracticeTime, nullptr, &S::PracticeTime, "120", "120 s"},
    {9, ui::kTextPreparationTimer, &S::PreparationTimerOption},
    {10, ui::kTextPauseTime, nullptr, &S::PreparationTime, "45", " 45 s"},
    {11, ui::kTextPostRaceWait, nullptr, &S::PostRaceWait, "12", " 12 s"},
    {12, ui::kTextHeatResultWait, nullptr, &S::HeatResultWait, "8", "  8 s"},
    {13, ui::kTextCarriedLapsInPositions, &S::CarriedLapsInPositions},
    {14, ui::kTextPointsPerHeat, &S::PointsRanking},
    {15, ui::kTextIdleWatchdog, nullptr, &S::WatchdogSeconds, "30", " 30 s"},
    {16, ui::kTextStandingsBeforeHeat, &S::StandingsBeforeHeat},
};

TEST_F(RaceOptionRows, EveryRowShowsItsTextAndValueAndEditsItsField) {
  for (const RaceOptionCase& c : kRaceOptions) {
    SCOPED_TRACE(c.item);
    Open(c.item);
    std::string row = RowText(c.item);
    if (c.flag != nullptr) {
      const bool before = settings.*c.flag;
      EXPECT_EQ(row.substr(0, 2), before ? " X" : " -") << row;
      EXPECT_NE(row.find(ui::Text(c.text).substr(1)), std::string::npos) << row;
      Run("\r");
      EXPECT_NE(settings.*c.flag, before);
      EXPECT_EQ(RowText(c.item).substr(0, 2), before ? " -" : " X");
    } else {
      EXPECT_EQ(row.substr(0, Label(c.text).size()), Label(c.text)) << row;
      Run(std::string("\r") + c.typed + "\r");
      // Each typed value lies inside its field's range, so the stored value equals the typed text
      // as a number, e.g. "120" gives 120.
      EXPECT_EQ(settings.*c.value, std::stoi(c.typed));
      row = RowText(c.item);
      // Offset 38 is column 39; values are right-aligned in three places, so 8 shows as "  8 s"
      // and 120 as "120 s".
      EXPECT_EQ(row.substr(38, std::string(c.shown).size()), c.shown) << row;
    }
    TearDown();
  }
}

}  // namespace
