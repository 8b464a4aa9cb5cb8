// The settings column driven through the keys: every page changes a setting that the same
// menu cycle writes to ZOK.INI; the rows a page hides and steps over; the language switch.
#include <array>
#include <functional>
#include <string>

#include "core/globals.h"
#include "core/race-state.h"
#include "menus/page-kit.h"
#include "programmes/menu-tree.h"
#include "settings-pages-fixture.h"
#include "settings/globals.h"
#include "support/screen-text.h"
#include "ui/globals.h"
#include "ui/text-ids.h"

namespace {

using settings::settings;
using settings_test::SettingsPages;

// A flag switched on a page: the keys from settings menu item 1 to the toggle and Enter.
struct FlagCase {
  const char* name;
  bool club;
  const char* keys;
  int word, bit;
};

const FlagCase kFlagCases[] = {
    {"TrackCallKey", false, "\r", 47, 10},
    {"LeaderHighlight", false, "d\rd\r", 48, 6},
    {"HighlightInverted", false, "d\rdd\r", 48, 13},
    {"LaneOrderReversed", false, "d\rddd\r", 58, 13},
    {"PanelLayoutFlipped", false, "d\rdddd\r", 58, 14},
    {"BestSoFarList", false, "d\rddddd\r", 81, 6},
    {"TimeUnitSeconds", false, "d\rdddddd\r", 81, 5},
    {"ResultTableByLanes", false, "dd\rddd\r", 48, 1},
    {"AutoPrintResults", true, "dd\rdddd\r", 48, 14},
    {"AutoSaveResults", true, "dd\rdddddd\r", 81, 0},
    {"PrintOption1", false, "dd\rd\r\r", 58, 0},
    {"PrintOption4", false, "dd\rd\rddd\r", 58, 3},
    {"PrintOption5", true, "dd\rd\rdddd\r", 58, 4},
    {"SharedDriverFile", false, "dddd\r\r", 48, 0},
    {"CountdownPower", false, "ddddd\r\r", 47, 6},
    // Procedure 5: the cursor passes the random countdown rows, 3 goes on to 7.
    {"FalseStartAborts", true, "ddddd\rdddd\r", 58, 5},
    {"KeepLanesPowered", true, "dddddd\rd\r", 58, 11},
};

TEST_F(SettingsPages, EveryToggleReachesItsWordAndBit) {
  for (const FlagCase& c : kFlagCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.club) UseClubInterface();
    const bool before = SavedBit(c.word, c.bit);
    const int others = SavedWord(c.word) & ~(1 << c.bit);
    Keys(c.keys);
    EXPECT_NE(SavedBit(c.word, c.bit), before);
    EXPECT_EQ(SavedWord(c.word) & ~(1 << c.bit), others) << "only the one bit changed";
    // A toggle stays on its page with the cursor where it was.
    EXPECT_NE(Choice(2), 0);
    TearDown();
  }
}

// A value set on a page: keys from settings menu item 1, the word and the value it holds.
struct ValueCase {
  const char* name;
  bool club;
  const char* keys;
  int word, value;
};

const ValueCase kValueCases[] = {
    {"SignalToneMs", false, "ddd\r\"1234\"\r", 30, 1234},
    {"SignalToneMs clamped", false, "ddd\r\"9999\"\r", 30, 5000},
    // Standard interface: the club row 7 is stepped over, 6 goes on to 8.
    {"LaneCount", false, "dddddd\r\"3\"\r", 41, 3},
    {"LaneCount up to the track's lanes", false, "dddddd\r\"7\"\r", 41, 4},
    // A restart would read 1 as 2: the page gives what the loader keeps.
    {"LaneCount at least two", false, "dddddd\r\"1\"\r", 41, 2},
    {"LinesPerPage", false, "dd\rdd\r\"55\"\r", 46, 55},
    {"LinesPerPage clamped", false, "dd\rdd\r\"5\"\r", 46, 10},
    {"PrinterPort", false, "dd\r\rdd\r", 68, 3},
    {"PrintListKind", true, "dd\rd\rddddd\r", 80, 2},
    {"AutoPrintList", true, "dd\rddddd\r", 77, 2},
    {"AutoSaveList", true, "dd\rddddddd\r", 83, 2},
    {"DriverFieldMode", false, "dddd\rd\r", 87, 1},
    // The chooser opens on procedure 5; Down passes the note line to 1.
    {"StartProcedure", false, "ddddd\rd\rd\r", 84, 1},
    {"CountdownSeconds", false, "ddddd\rdd\r\"7\"\r", 26, 7},
    {"PowerOnDelay", true, "ddddd\rddd\r\"4\"\r", 61, 4},
    // The chooser opens on mode 3; Down passes the note line to 1, then 2.
    {"StartLightMode", true, "ddddd\rddddd\rdd\r", 88, 2},
    {"RunOutSeconds", true, "dddddd\r\r\"5\"\r", 27, 5},
    {"colour M on the colour key page", false, "d\r\r\r\"M4\"\r", 65, 4},
};

TEST_F(SettingsPages, EveryValueReachesItsWord) {
  for (const ValueCase& c : kValueCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.club) UseClubInterface();
    Keys(c.keys);
    EXPECT_EQ(SavedWord(c.word), c.value);
    TearDown();
  }
}

// Esc from a page of the settings column puts the cursor back on the item that opened it,
// also when the page has fewer items than that item's number.
TEST_F(SettingsPages, EscFromAPageReturnsToItsItem) {
  UseClubInterface();
  for (int item : {2, 3, 5, 6, 7, 9, 10}) {
    SCOPED_TRACE(item);
    OpenColumn();
    Keys(std::string(item - 1, 'd') + "\r");
    ASSERT_NE(Choice(3), 0);
    Keys("e");
    EXPECT_EQ(Choice(2), item);
    EXPECT_EQ(Choice(3), 0);
  }
}

// The minutes/seconds switch converts the stored times, which the same cycle writes; a
// series limited by laps keeps its lap targets.
TEST_F(SettingsPages, TimeUnitSwitchConvertsTheStoredTimes) {
  struct Case {
    int limit_kind;
    // TrainingTime, TimeRaceTime, SeriesHeatTarget, QualifyingTime, RunsHeatTarget
    std::array<int, 5> minutes, seconds, back;
  };
  const Case cases[] = {
      {1, {10, 5, 20, 2, 3}, {600, 300, 999, 120, 180}, {10, 5, 17, 2, 3}},
      {4, {1, 16, 30, 1, 25}, {60, 960, 30, 60, 25}, {1, 16, 30, 1, 25}},
  };
  const int words[] = {15, 17, 18, 19, 21};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit_kind);
    SetUp();
    settings.SeriesLimitKind = c.limit_kind;
    int* times[] = {&settings.TrainingTime, &settings.TimeRaceTime, &settings.SeriesHeatTarget,
                    &settings.QualifyingTime, &settings.RunsHeatTarget};
    for (int k = 0; k < 5; ++k) *times[k] = c.minutes[k];
    Keys("d\rdddddd\r");
    ASSERT_TRUE(settings.TimeUnitSeconds);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(SavedWord(words[k]), c.seconds[k]) << words[k];
    Keys("\r");  // the cursor stays on the switch
    ASSERT_FALSE(settings.TimeUnitSeconds);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(*times[k], c.back[k]) << words[k];
    TearDown();
  }
}

// A chooser of one value opens with its cursor on the value stored, so Enter keeps it.
TEST_F(SettingsPages, ChoosersOpenOnTheStoredValue) {
  struct Case {
    const char* name;
    const char* keys;  // from settings item 1 to the open chooser
    int* value;
    int stored, level;
  };
  const Case cases[] = {
      {"language", "ddddddddd\r", &settings.Language, 2, 3},
      {"start procedure", "ddddd\rd\r", &settings.StartProcedure, 3, 4},
      {"start lights", "ddddd\rddddd\r", &settings.StartLightMode, 3, 4},
      {"printer port", "dd\r\r", &settings.PrinterPort, 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    UseClubInterface();
    *c.value = c.stored;
    Keys(c.keys);
    EXPECT_EQ(Choice(c.level), c.stored);
    EXPECT_EQ(Choice(c.level + 1), 0);
    Keys("\r");
    EXPECT_EQ(*c.value, c.stored);
    TearDown();
  }
}

TEST_F(SettingsPages, ResultPathIsWrittenToPathFileAtOnce) {
  UseClubInterface();
  settings.AutoSaveResults = true;
  settings.ResultPath = "C:\\";
  // Printer page item 9, the path typed after the old one.
  Keys("dd\rdddddddd\r\"ERGEBNIS\"\r");
  EXPECT_EQ(settings.ResultPath, "C:\\ERGEBNIS");
  EXPECT_EQ(settings_test::ReadFile(Path("PFAD.INI")).substr(0, 11), "C:\\ERGEBNIS");
  EXPECT_EQ(Choice(3), 9) << "the page stays open on the item";
}

TEST_F(SettingsPages, ResultPathLongerThanTheFieldSurvivesEnter) {
  UseClubInterface();
  settings.AutoSaveResults = true;
  settings.ResultPath = "C:\\RENNEN\\ERGEBNISSE\\CLUBABEND\\2026";  // 35 characters
  Keys("dd\rdddddddd\r\r");
  EXPECT_EQ(settings.ResultPath, "C:\\RENNEN\\ERGEBNISSE\\CLUBABEND\\2026");
}

// What the row shows while the path is edited: the label once and the path, nothing of the
// page's label or of a longer old path around them.
std::string edited_row;
int TakeRow19() {
  edited_row = testsupport::Row(19);
  return -1;
}

TEST_F(SettingsPages, ResultPathRowWhileEditingHoldsOnlyTheLabelAndThePath) {
  UseClubInterface();
  settings.AutoSaveResults = true;
  settings.ResultPath = "k:/ergebnisse/club";
  Keys("dd\rdddddddd");
  edited_row.clear();
  platform::AddWakeHook(TakeRow19);
  platform::test::PushKey(platform::test::kEnter);
  platform::test::PushKeyAt(platform::test::ClockMs() + 500, platform::test::kEnter);
  Keys("");
  platform::RemoveWakeHook(TakeRow19);
  const std::string inside = edited_row.substr(37, 40);  // the page's columns 38 to 77
  EXPECT_EQ(inside,
            ui::PadRight(" " + ui::Text(ui::kTextResultDirectory) + " k:/ergebnisse/club", 40))
      << inside;
}

TEST_F(SettingsPages, RandomMaximumBelowMinimumMovesTheMinimum) {
  settings.StartProcedure = 1;
  settings.RandomCountdown = true;
  settings.RandomCountdownMin = 5;
  settings.RandomCountdownMax = 8;
  Keys("ddddd\rddddd\r\"3\"\r");
  EXPECT_EQ(SavedWord(79), 3);
  EXPECT_EQ(SavedWord(78), 2);
  // A maximum of 0 leaves the minimum at 0, not below its range.
  Keys("\r\"0\"\r");  // the cursor is still on item 6
  EXPECT_EQ(SavedWord(79), 0);
  EXPECT_EQ(SavedWord(78), 0);
}

TEST_F(SettingsPages, BestLapDateOnlyWithDriverFieldMode1) {
  Keys("dddd\rdd\r");  // mode 0: the toggle is forced off again
  EXPECT_FALSE(SavedBit(58, 6));
  Keys("u\rd\r");  // mode 1, then the toggle
  EXPECT_EQ(SavedWord(87), 1);
  EXPECT_TRUE(SavedBit(58, 6));
  Keys("u\r");  // mode 2 clears it
  EXPECT_EQ(SavedWord(87), 2);
  EXPECT_FALSE(SavedBit(58, 6));
}

TEST_F(SettingsPages, LaneOrderMovesThePanelsAtOnce) {
  ASSERT_EQ(settings.LaneColumn[1], 20);
  Keys("d\rddd\r");
  EXPECT_TRUE(settings.LaneOrderReversed);
  EXPECT_EQ(settings.LaneColumn[1], 65);
  EXPECT_EQ(settings.LaneColumn[4], 20);
}

TEST_F(SettingsPages, ResultTableByLanesIsOffWithSevenLanes) {
  settings.TrackLaneCount = settings.LaneCount = 7;
  settings::ApplySettings();
  Keys("dd\rddd\r");
  EXPECT_FALSE(SavedBit(48, 1));
}

TEST_F(SettingsPages, MonochromePresetRepaintsInTheNewColours) {
  Keys("d\r\rd\r");
  EXPECT_FALSE(SavedBit(47, 3));
  EXPECT_FALSE(SavedBit(47, 4));
  const int expected[][2] = {{0, 0},   {1, 7},  {2, 0},  {3, 7},  {4, 15}, {11, 15},
                             {12, 15}, {13, 7}, {14, 0}, {65, 0}, {66, 0}, {67, 0}};
  for (auto [word, value] : expected) EXPECT_EQ(SavedWord(word), value) << "word " << word;
  // The sub-page and the display page are closed; the settings menu stays.
  EXPECT_EQ(Choice(2), 2);
  EXPECT_EQ(Choice(3), 0);
  EXPECT_EQ(ui::menu.MenuLevel, 2);
  // The settings menu box is drawn again in L = 7 on 0.
  EXPECT_EQ(platform::GetCell(40, 8).attr, 0x07);
}

TEST_F(SettingsPages, ColourKeyPageEditsBothHalvesAndAppliesThePreset) {
  Keys("d\r\r\r\"A\"\"3\"\r\"12\"\r");
  EXPECT_EQ(SavedWord(0), 3);
  EXPECT_EQ(SavedWord(1), 12);
  Keys("\"L\"\"9\"\r\"20\"\r");  // limited to 7 and 15
  EXPECT_EQ(SavedWord(14), 7);
  EXPECT_EQ(SavedWord(13), 15);
  Keys("\"X\"");
  const int preset[][2] = {{0, 1},   {1, 7},  {2, 4},  {3, 0},  {4, 4},   {5, 15},
                           {6, 2},   {7, 14}, {8, 5},  {9, 7},  {10, 10}, {11, 11},
                           {12, 15}, {13, 0}, {14, 3}, {65, 7}, {66, 2},  {67, 5}};
  for (auto [word, value] : preset) EXPECT_EQ(SavedWord(word), value) << "word " << word;
}

// A preset is seen at once on the main frame and the top bar, not only on the page.
TEST_F(SettingsPages, PresetsRepaintTheFrameAndTheTopBar) {
  auto colour_l = [] {
    return static_cast<uint8_t>(settings.ColourL.fg | settings.ColourL.bg << 4);
  };
  for (const char* keys : {"d\r\r\r\"X\"", "d\r\rd\r"}) {  // the colour and the monochrome preset
    SCOPED_TRACE(keys);
    settings.ColourDisplay = true;
    settings.ColourL = {6, 1};
    settings::ApplySettings();
    menus::ForgetPainted();
    OpenColumn();
    const uint8_t before = colour_l();
    ASSERT_EQ(platform::GetCell(1, 2).attr, before);
    Keys(keys);
    ASSERT_NE(colour_l(), before);
    EXPECT_EQ(platform::GetCell(1, 2).attr, colour_l()) << "main frame";
    EXPECT_EQ(platform::GetCell(2, 3).attr, colour_l()) << "top bar box";
  }
}

TEST_F(SettingsPages, LaneColoursOnlyForLanesTheTrackHas) {
  // Four track lanes: G is lane 5, not edited; F is lane 4.
  Keys("d\r\r\r\"G\"");
  EXPECT_EQ(platform::test::KeysPending(), 0u);
  Keys("\"F\"\"9\"\r");
  EXPECT_EQ(SavedWord(7), 9);
  EXPECT_EQ(SavedWord(8), 5) << "lane 5 unchanged";
}

TEST_F(SettingsPages, KeyKOpensTheServiceScreenOnlyOnTheMenuItself) {
  Keys("d\r\"K\"");  // on the display page: nothing
  EXPECT_FALSE(ScreenHas("Code eingeben"));
  Keys("e\"K917254\"\r\"2\"e");
  EXPECT_TRUE(settings.ClubPreset);
  EXPECT_TRUE(SavedBit(48, 8));
  EXPECT_EQ(Choice(2), 1);
}

TEST_F(SettingsPages, InformationPage) {
  Keys("ddddddd\r");  // 6 goes on to 8 with the standard interface
  EXPECT_NE(Row(12).find(" KARVELON 4.2 "), std::string::npos) << Row(12);
  EXPECT_NE(Row(14).find("TOLVA"), std::string::npos) << Row(14);
  const std::string version =
      ui::Text(ui::kTextVersion) + " 42c09 " + ui::Text(ui::kTextDateWord) + " 21.11.2003";
  EXPECT_NE(Row(18).find(version), std::string::npos) << Row(18);
  Keys("d");
  EXPECT_NE(Row(12).find(" KARVELON 4.2 "), std::string::npos) << "Down leaves it open";
  Keys("\r");
  EXPECT_EQ(Choice(3), 0) << "Enter closes the page";
  EXPECT_EQ(Choice(2), 9) << "on its own item";
  EXPECT_EQ(Row(12).find(" KARVELON 4.2 "), std::string::npos);
  Keys("\re");
  EXPECT_EQ(Choice(3), 0) << "Esc closes it as well";
  EXPECT_EQ(Choice(2), 9);
}

TEST_F(SettingsPages, LanguageSwitchShowsTheMenusInEnglish) {
  const std::string german = ui::Text(ui::kTextSettings);
  Keys("dddddddd\r");
  EXPECT_TRUE(ScreenHas(" GB "));
  Keys("d\r");
  EXPECT_EQ(SavedWord(57), 2);
  EXPECT_EQ(ui::Text(ui::kTextSettings), "Settings");
  EXPECT_NE(ui::Text(ui::kTextSettings), german);
  EXPECT_EQ(Choice(3), 0) << "the chooser closed";
  EXPECT_NE(Row(7).find(" Settings "), std::string::npos) << Row(7);
  EXPECT_FALSE(ScreenHas(german));
  EXPECT_NE(Row(4).find("Settings"), std::string::npos) << "top bar: " << Row(4);
  EXPECT_NE(Row(7 + 10).find("GB"), std::string::npos) << "item 10 shows the language";
  EXPECT_NE(Row(7 + 11).find(ui::Text(ui::kTextBack)), std::string::npos);
}

TEST_F(SettingsPages, LanguageChooserStepsBetweenItsThreeLanguagesAndTheNote) {
  Keys("dddddddd\rddd");
  EXPECT_EQ(Choice(3), 7);
  Keys("u");
  EXPECT_EQ(Choice(3), 3);
  Keys("dd\r");  // 7 is the note: Enter there closes without a change
  EXPECT_EQ(Choice(3), 0);
  EXPECT_EQ(ui::menu.MenuLevel, 2);
  EXPECT_EQ(settings.Language, 1);
}

TEST_F(SettingsPages, ToggleMarkStandsInColumnTwoBeforeItsLabel) {
  const std::string row = platform::ScreenRowCp437(8).substr(36, 39);
  EXPECT_EQ(row.substr(0, 2), " X");
  EXPECT_EQ(row.substr(2, ui::Text(ui::kTextTrackCallKey).size() - 1),
            ui::Text(ui::kTextTrackCallKey).substr(1))
      << row;
  Keys("\r");
  EXPECT_EQ(platform::ScreenRowCp437(8).substr(36, 2), " -");
  // The printout options add the room for the mark that text 290 does not carry.
  Keys("dd\rd\r");
  EXPECT_EQ(
      platform::ScreenRowCp437(13).substr(36, 3 + ui::Text(ui::kTextPrintOptionPrefix).size()),
      " X " + ui::Text(ui::kTextPrintOptionPrefix));
}

TEST_F(SettingsPages, StandardInterfaceHidesTheClubRows) {
  EXPECT_EQ(platform::ScreenRowUtf8(8 + 7).find(ui::Text(ui::kTextClubPage)), std::string::npos);
  Keys("dddddd");
  EXPECT_EQ(Choice(2), 8);
  Keys("u");
  EXPECT_EQ(Choice(2), 6);
  // The printer page goes from item 4 to its back item.
  Keys("uuu\rddd");
  EXPECT_EQ(Choice(3), 4);
  Keys("d");
  EXPECT_EQ(Choice(3), 10);
  Keys("e");
  UseClubInterface();
  Keys("dddd");
  EXPECT_EQ(Choice(2), 7);
}

// ---- Visibility and stepping as tables ----

struct StepCase {
  int from;
  bool down;
  int to;
};

void ExpectSteps(bool (*reachable)(int), int count, std::initializer_list<StepCase> cases) {
  for (const StepCase& c : cases) {
    const int landed =
        c.down ? (c.from >= count ? 1 : c.from + 1) : (c.from <= 1 ? count : c.from - 1);
    EXPECT_EQ(menus::StepOverRows(landed, c.down, count, reachable), c.to)
        << "from " << c.from << (c.down ? " down" : " up");
  }
}

struct StartState {
  int procedure;
  bool random, club, extended;
  int kind;
};

TEST(SettingsPageRules, StartPageRowsAndSteps) {
  settings::Settings& s = settings;
  s = settings::Settings{};
  struct Row {
    StartState state;
    const char* shown;  // rows 1-11, '1' shown
    const char* reach;
  };
  const Row rows[] = {
      {{5, false, false, false, 0}, "11110000001", "11100000001"},
      {{5, true, false, false, 0}, "11110000001", "11100000001"},
      {{1, false, false, false, 0}, "11110000001", "11110000001"},
      {{1, true, false, false, 0}, "11111100001", "11111100001"},
      {{1, true, true, false, 2}, "11111111001", "11111111001"},
      {{1, true, true, true, 2}, "11111111011", "11111111011"},
      {{5, false, false, true, 0}, "11110000001", "11100000001"},
      {{5, false, true, true, 2}, "11110011011", "11100011011"},
  };
  for (const Row& r : rows) {
    s.StartProcedure = r.state.procedure;
    s.RandomCountdown = r.state.random;
    s.InterfaceClub = r.state.club;
    s.InterfaceExtended = r.state.extended;
    s.InterfaceKind = r.state.kind;
    for (int item = 1; item <= 11; ++item) {
      EXPECT_EQ(setup::StartRowShown(item), r.shown[item - 1] == '1')
          << "row " << item << " of " << r.shown;
      EXPECT_EQ(setup::StartRowReachable(item), r.reach[item - 1] == '1')
          << "row " << item << " of " << r.reach;
    }
  }

  // The steps named for the page.
  s.StartProcedure = 5;
  s.RandomCountdown = true;
  s.InterfaceClub = true;
  s.InterfaceExtended = true;
  s.InterfaceKind = 2;
  ExpectSteps(setup::StartRowReachable, 11, {{3, true, 7}, {7, false, 3}, {8, true, 10}});
  s.StartProcedure = 1;
  s.RandomCountdown = false;
  ExpectSteps(setup::StartRowReachable, 11, {{4, true, 7}, {7, false, 4}});
  s.InterfaceClub = false;
  s.InterfaceExtended = false;
  ExpectSteps(setup::StartRowReachable, 11, {{4, true, 11}, {11, false, 4}});
  s.InterfaceExtended = true;
  ExpectSteps(setup::StartRowReachable, 11, {{4, true, 10}, {10, false, 4}, {11, true, 1}});
}

TEST(SettingsPageRules, PrinterPageRows) {
  settings::Settings& s = settings;
  s = settings::Settings{};
  struct Row {
    int kind;
    bool auto_save;
    const char* shown;  // rows 1-10
  };
  const Row rows[] = {
      {0, true, "1111000001"},
      {2, false, "1111111101"},
      {2, true, "1111111111"},
  };
  for (const Row& r : rows) {
    s.InterfaceKind = r.kind;
    s.AutoSaveResults = r.auto_save;
    for (int item = 1; item <= 10; ++item)
      EXPECT_EQ(setup::PrinterRowShown(item), r.shown[item - 1] == '1') << item;
  }
  s.InterfaceKind = 0;
  ExpectSteps(setup::PrinterRowShown, 10, {{4, true, 10}, {10, false, 4}});
  for (int item = 1; item <= 7; ++item)
    EXPECT_EQ(setup::PrintOptionsRowShown(item), item != 5 && item != 6) << item;
  s.InterfaceKind = 2;
  s.AutoSaveResults = false;
  ExpectSteps(setup::PrinterRowShown, 10, {{8, true, 10}, {10, false, 8}});
}

TEST(SettingsPageRules, RaceOptionsRowsAndSteps) {
  settings::Settings& s = settings;
  s = settings::Settings{};
  struct Row {
    bool series, practice, preparation, points;
    const char* shown;  // rows 1-17
  };
  const Row rows[] = {
      {false, false, false, false, "11100010101111011"},
      {true, false, false, false, "11111110101111011"},
      {false, true, true, true, "11100011111111111"},
  };
  for (const Row& r : rows) {
    core::Race.SeriesRaceMode = r.series;
    s.PracticeOption = r.practice;
    s.PreparationTimerOption = r.preparation;
    s.PointsRanking = r.points;
    for (int item = 1; item <= 17; ++item)
      EXPECT_EQ(setup::RaceOptionsRowShown(item), r.shown[item - 1] == '1') << item;
  }
  core::Race.SeriesRaceMode = false;
  s.PracticeOption = s.PreparationTimerOption = s.PointsRanking = false;
  ExpectSteps(setup::RaceOptionsRowShown, 17,
              {{3, true, 7},
               {7, true, 9},
               {9, true, 11},
               {14, true, 16},
               {16, false, 14},
               {11, false, 9},
               {9, false, 7},
               {7, false, 3}});
}

TEST(SettingsPageRules, SettingsMenuClubRow) {
  settings::Settings& s = settings;
  s = settings::Settings{};
  s.InterfaceKind = 0;
  ExpectSteps(setup::SettingsMenuRowShown, 11, {{6, true, 8}, {8, false, 6}});
  s.InterfaceKind = 2;
  ExpectSteps(setup::SettingsMenuRowShown, 11, {{6, true, 7}, {8, false, 7}});
  EXPECT_STREQ(setup::LanguageCode(1), "D");
  EXPECT_STREQ(setup::LanguageCode(2), "GB");
  EXPECT_STREQ(setup::LanguageCode(6), "I");
}

// ---- The race options page under the keys ----

class RaceOptions : public SettingsPages {
 protected:
  void SetUp() override {
    SettingsPages::SetUp();
    core::Race.SeriesRaceMode = true;
    // Menu 5's race options item, the page open at level 4.
    ui::menu = ui::MenuState{};
    ui::menu.MenuChoice[1] = 1;
    ui::menu.MenuChoice[2] = 3;
    ui::menu.MenuChoice[3] = 7;
    ui::menu.MenuChoice[4] = 1;
    ui::menu.MenuLevel = 4;
  }
  void TearDown() override {
    core::Race.SeriesRaceMode = false;
    SettingsPages::TearDown();
  }
  void Run(std::string_view keys) {
    for (char c : keys) {
      if (c == 'd') platform::test::PushKey(platform::test::kDown);
      if (c == 'u') platform::test::PushKey(platform::test::kUp);
      if (c == '\r') platform::test::PushKey(platform::test::kEnter);
      if (c >= '0' && c <= '9') platform::test::PushText(std::string(1, c));
    }
    for (int guard = 0; platform::test::KeysPending() > 0 && guard < 500; ++guard) {
      programmes::MenuStep();
      setup::RaceOptionsPage(4);
      if (ui::menu.SettingsDirty) {
        settings::SaveSettings();
        ui::menu.SettingsDirty = false;
      }
    }
  }
};

TEST_F(RaceOptions, TogglesAndNumbersReachTheirWords) {
  const bool zigzag = SavedBit(48, 7);
  Run("dd\r");
  EXPECT_NE(SavedBit(48, 7), zigzag);
  Run("dddd\r");  // item 7 practice on: item 8 appears
  EXPECT_TRUE(SavedBit(47, 8));
  Run("d\r120\r");
  EXPECT_EQ(SavedWord(29), 120);
  Run("dd\r45\r");  // item 11, row 10 hidden
  EXPECT_EQ(SavedWord(59), 45);
  Run("ddd\r");  // item 14: points on, the watchdog row appears
  EXPECT_TRUE(SavedBit(47, 9));
  Run("d\r0\r");  // below the range: the lowest value
  EXPECT_EQ(SavedWord(89), 1);
  Run("d\r");
  EXPECT_TRUE(SavedBit(81, 4));
  EXPECT_EQ(Choice(4), 16);
}

TEST_F(RaceOptions, HiddenNumberRowIsBlankedAndSteppedOver) {
  settings.PracticeOption = false;
  Run("dddddd");
  EXPECT_EQ(Choice(4), 7);
  Run("d");
  EXPECT_EQ(Choice(4), 9);
  EXPECT_EQ(platform::ScreenRowCp437(6 + 8).substr(3, 46), std::string(46, ' '));
}

}  // namespace
