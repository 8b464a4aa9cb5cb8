// The programme pages walked with keys: parameters, choosers, toggles, the training kinds,
// the series pages and the qualifying page's items.
#include "core/globals.h"
#include "drivers/globals.h"
#include "menu-walk.h"
#include "menus/globals.h"
#include "programmes/globals.h"
#include "settings/globals.h"
#include "ui/globals.h"
#include "ui/screenfile.h"

namespace pages_test {
namespace {

using menus::kMenuLapRace;
using menus::kMenuLimitChooser;
using menus::kMenuPanelChooser;
using menus::kMenuSeries;
using menus::kMenuSeriesRuns;
using menus::kMenuTimeRace;
using menus::kMenuTrainingPage;

class Pages : public MenuWalk {};

TEST_F(Pages, LapRaceLapsAreTypedClampedAndShown) {
  struct Case {
    std::string typed;
    int laps;
    std::string shown;
  };
  const Case cases[] = {{"5", 5, "   5 T189"}, {"999", 999, " 999 T189"}, {"0", 1, "   1 T189"}};
  for (const Case& c : cases) {
    SetUp();
    KeysAndNumber({kDown, kDown, kEnter, kDown, kEnter}, c.typed);  // races, laps, item 2
    EXPECT_EQ(settings::settings.LapRaceLaps, c.laps) << c.typed;
    // The label is cut to the box width of 23.
    EXPECT_EQ(Item(kMenuLapRace, 2), (" " + Pad(T(102), 14) + c.shown).substr(0, 23)) << c.typed;
    EXPECT_EQ(M().MenuLevel, 3);
    EXPECT_EQ(M().MenuChoice[3], 2);
    EXPECT_EQ(M().MenuChoice[4], 0);
    EXPECT_EQ(Word(16), c.laps);  // written in the same cycle
    TearDown();
  }
}

TEST_F(Pages, TimeRacePageShowsItsValuesInItsBox) {
  settings::settings.TimeRaceTime = 5;
  settings::settings.FinishLapOption = true;
  settings::settings.PanelStyle = 3;
  Keys({kDown, kEnter});
  EXPECT_TRUE(core::Race.TimeRaceMode == false);  // set only while the page runs
  EXPECT_EQ(Item(kMenuTimeRace, 1), Pad(" " + T(103), 23));
  EXPECT_EQ(Item(kMenuTimeRace, 2), Pad(" " + Pad(T(102), 14) + "  5 min", 23));
  EXPECT_EQ(Item(kMenuTimeRace, 4), Pad(" " + T(109), 23));
  EXPECT_EQ(Item(kMenuTimeRace, 5), Pad(" " + T(98), 23));
  EXPECT_EQ(Cols(9, 3, 3), "\xDA");     // the page's frame
  EXPECT_EQ(Cols(9, 32, 32), "\xDA");   // the lane driver list beside it
  Keys({kDown, kDown, kDown, kEnter});  // toggle the finish lap
  EXPECT_FALSE(settings::settings.FinishLapOption);
  EXPECT_EQ(Item(kMenuTimeRace, 4), Pad(" " + T(110), 23));
}

// Starting shows which flags the page set: RaceKind follows them. Without an interface the
// race does not run (the search box waits for a key) and the menu comes back.
TEST_F(Pages, StartRunsTheProgrammeOfThePage) {
  struct Case {
    int column, item;
    int kind;
    bool compact;
  };
  const Case cases[] = {
      {1, 1, 3, false}, {1, 2, 2, false}, {2, 1, 0, false}, {2, 2, 1, false}, {2, 3, 0, true}};
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(testing::Message() << "column " << c.column << " item " << c.item);
    settings::settings.ProgrammePageFlag = true;
    settings::settings.PanelStyle = 1;
    settings::settings.TrainingPause = 0;  // no pauses: one training
    menus::BuildMenuTable();
    core::Race.LinkUp = false;
    if (c.column == 2) Keys({kRight});
    Keys({kDown});
    for (int k = 1; k < c.item; ++k) Keys({kDown});
    Keys({kEnter, kEnter, kEsc});  // the page, start, the key for the search box
    EXPECT_EQ(core::Race.RaceKind, c.kind) << c.column << "/" << c.item;
    EXPECT_EQ(core::Race.CompactPanels, c.compact) << c.column << "/" << c.item;
    EXPECT_EQ(M().MenuLevel, 3);
    EXPECT_EQ(M().MenuChoice[3], 1);
    EXPECT_EQ(M().MenuChoice[4], 0);
    EXPECT_FALSE(core::Race.TrainingMode || core::Race.TimeRaceMode || core::Race.LapRaceMode);
    EXPECT_FALSE(std::filesystem::exists(ui::ScreenFileName("H_MENU")));
    TearDown();
  }
}

// The limit chooser of the race by laps: the cursor starts on the value, the note line
// (item 4) is stepped over, Enter takes the value under the cursor and closes.
TEST_F(Pages, LimitChooserStepsOverItsNoteLine) {
  settings::settings.LapRaceEndRule = 2;
  Keys({kDown, kDown, kEnter, kDown, kDown, kDown, kEnter});
  EXPECT_EQ(M().MenuLevel, 4);
  EXPECT_EQ(M().MenuChoice[4], 2);
  EXPECT_EQ(Item(kMenuLimitChooser, 4, 20), Pad(" " + T(35), 20));
  struct Step {
    uint16_t key;
    int choice;
  };
  const Step steps[] = {{kDown, 3}, {kDown, 1}, {kUp, 3}, {kUp, 2}, {kUp, 1}, {kUp, 3}};
  for (const Step& s : steps) {
    Keys({s.key});
    EXPECT_EQ(M().MenuChoice[4], s.choice);
    EXPECT_EQ(settings::settings.LapRaceEndRule, 2);
  }
  Keys({kEnter});
  EXPECT_EQ(settings::settings.LapRaceEndRule, 3);
  EXPECT_EQ(M().MenuLevel, 3);
  EXPECT_EQ(M().MenuChoice[4], 0);
  EXPECT_EQ(M().MenuChoice[3], 4);
  EXPECT_EQ(Word(64), 3);
  EXPECT_EQ(Item(kMenuLapRace, 4), Pad(" " + T(111), 23));
}

// Esc from a chooser keeps the stored value, on the page, in memory and in ZOK.INI alike.
TEST_F(Pages, ChooserEscKeepsTheStoredValue) {
  struct Case {
    const char* name;
    std::vector<uint16_t> keys;  // from the top bar to the chooser, open
    int item;                    // of the lap race page
    int* value;
    int word;
    std::string label;  // the item's label afterwards
  };
  const Case cases[] = {
      {"panel",
       {kDown, kDown, kEnter, kDown, kDown, kDown, kDown, kEnter},
       5,
       &settings::settings.PanelStyle,
       37,
       T(99)},
      {"limit",
       {kDown, kDown, kEnter, kDown, kDown, kDown, kEnter},
       4,
       &settings::settings.LapRaceEndRule,
       64,
       T(110)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    settings::settings.PanelStyle = 1;
    settings::settings.LapRaceEndRule = 1;
    ASSERT_TRUE(settings::SaveSettings());
    for (uint16_t key : c.keys) Keys({key});
    ASSERT_EQ(M().MenuLevel, 4);
    Keys({kDown, kEsc});
    EXPECT_EQ(*c.value, 1);
    EXPECT_EQ(Word(c.word), 1);
    EXPECT_EQ(M().MenuLevel, 3);
    EXPECT_EQ(M().MenuChoice[3], c.item);  // the cursor is back on the item that opened it
    EXPECT_EQ(Item(kMenuLapRace, c.item), Pad(" " + c.label, 23));
    TearDown();
  }
}

TEST_F(Pages, TrainingPageFollowsTheKind) {
  struct Case {
    int item;  // of the training drop-down
    int interface_kind;
    int pause;
    int y1, y2, count;
    int value_item;
    std::string value;
  };
  const Case cases[] = {
      {1, 2, 0, 9, 14, 4, 3, " " + T(99)},
      {2, 0, 5, 10, 16, 5, 2, " " + Pad(T(102), 14) + "  10 min"},
      {2, 2, 0, 10, 17, 6, 5, " " + Pad(T(86), 20)},
      {2, 2, 20, 10, 17, 6, 5, " " + Pad(T(87), 14) + "  20 s"},
      {3, 2, 0, 11, 17, 5, 4, " " + Pad(T(34), 14) + "  250 mm"},
  };
  for (const Case& c : cases) {
    SetUp();
    settings::settings.ProgrammePageFlag = true;  // the third kind is offered
    settings::settings.InterfaceKind = c.interface_kind;
    settings::settings.TrainingTime = 10;
    settings::settings.TrainingPause = c.pause;
    settings::settings.TrainingKind3Value = 250;
    menus::BuildMenuTable();
    Keys({kRight, kDown});
    for (int k = 1; k < c.item; ++k) Keys({kDown});
    Keys({kEnter});
    const menus::MenuDef& m = menus::MenuTable[kMenuTrainingPage];
    EXPECT_EQ(m.y1, c.y1) << c.item;
    EXPECT_EQ(m.y2, c.y2) << c.item;
    EXPECT_EQ(m.count, c.count) << c.item;
    EXPECT_EQ(M().MenuItemCount, c.count);
    EXPECT_EQ(Item(kMenuTrainingPage, c.value_item), Pad(c.value, 23)) << c.item;
    EXPECT_EQ(Item(kMenuTrainingPage, c.count), Pad(" " + T(47), 23));
    EXPECT_FALSE(core::Race.TrainingMode);
    EXPECT_FALSE(settings::settings.TrainingTimed);
    EXPECT_FALSE(core::Race.TrainingKind3);
    TearDown();
  }
}

// The third kind's page has a blank line 3: the cursor steps over it both ways, so Enter
// never opens a level that does nothing.
TEST_F(Pages, TrainingBlankLineIsSteppedOver) {
  settings::settings.ProgrammePageFlag = true;
  menus::BuildMenuTable();
  Keys({kRight, kDown, kDown, kDown, kEnter});  // training, third kind
  ASSERT_EQ(menus::MenuTable[kMenuTrainingPage].count, 5);
  struct Step {
    uint16_t key;
    int choice;
  };
  const Step steps[] = {{kDown, 2}, {kDown, 4}, {kUp, 2}, {kDown, 4}, {kDown, 5}, {kDown, 1}};
  for (const Step& s : steps) {
    Keys({s.key});
    EXPECT_EQ(M().MenuChoice[3], s.choice);
    EXPECT_EQ(M().MenuChoice[4], 0);
  }
}

TEST_F(Pages, SeriesWithoutDriversShowsMessage18AndCloses) {
  for (int item : {2, 3}) {
    SetUp();
    Keys({kDown, kDown, kDown, kEnter});  // series
    for (int k = 1; k < item; ++k) Keys({kDown});
    test::PushKey(kEnter);
    test::PushKey(kEnter);  // the key message 18 waits for
    Cycle();
    EXPECT_EQ(M().MenuLevel, 3) << item;
    EXPECT_EQ(M().MenuChoice[3], item);
    EXPECT_EQ(M().MenuChoice[4], 0);
    TearDown();
  }
}

TEST_F(Pages, SeriesPanelToggleTakesStyle3AsStyle2) {
  settings::settings.PanelStyle = 3;
  Keys({kDown, kDown, kDown, kEnter});
  EXPECT_EQ(Item(kMenuSeries, 6), Pad(" " + T(88), 23));
  Keys({kDown, kDown, kDown, kDown, kDown});
  EXPECT_EQ(M().MenuChoice[3], 6);
  Keys({kEnter});
  EXPECT_EQ(settings::settings.PanelStyle, 1);
  EXPECT_EQ(Item(kMenuSeries, 6), Pad(" " + T(99), 23));
  Keys({kEnter});
  EXPECT_EQ(settings::settings.PanelStyle, 2);
}

TEST_F(Pages, SeriesTargetUnitFollowsTheLimitKind) {
  settings::settings.SeriesHeatTarget = 12;
  settings::settings.RunsHeatTarget = 3;
  settings::settings.RunsCount = 2;
  ui::SetText(189, "Runden");
  EnterDrivers(10);
  settings::settings.SeriesLimitKind = 4;
  programmes::PaintProgrammeLabels();
  EXPECT_EQ(menus::MenuTable[kMenuSeries].label[4], " " + Pad(T(106), 14) + "  12 Run");
  EXPECT_EQ(menus::MenuTable[kMenuSeriesRuns].label[3], " " + Pad(T(106), 14) + "   3 Rund");
  EXPECT_EQ(menus::MenuTable[kMenuSeriesRuns].label[5], " " + Pad(T(107), 14) + "  60 Rund");
  settings::settings.SeriesLimitKind = 1;
  EnterDrivers(0);
  programmes::PaintProgrammeLabels();
  EXPECT_EQ(menus::MenuTable[kMenuSeries].label[4], " " + Pad(T(106), 14) + "  12 min");
  EXPECT_EQ(menus::MenuTable[kMenuSeriesRuns].label[5], " " + Pad(T(107), 14) + "   0 min");
  EXPECT_EQ(menus::MenuTable[kMenuSeriesRuns].label[4], " " + Pad(T(108), 14) + "   2");
}

TEST_F(Pages, SeriesInRunsStepsOverTheTotal) {
  Keys({kDown, kDown, kDown, kDown, kEnter});  // series in runs
  EXPECT_EQ(M().MenuChoice[2], 4);
  Keys({kDown, kDown, kDown});
  EXPECT_EQ(M().MenuChoice[3], 4);
  Keys({kDown});
  EXPECT_EQ(M().MenuChoice[3], 6);
  Keys({kUp});
  EXPECT_EQ(M().MenuChoice[3], 4);
}

TEST_F(Pages, SeriesLimitChooserHasFourKindsAndANote) {
  settings::settings.SeriesLimitKind = 4;
  Keys({kDown, kDown, kDown, kEnter, kDown, kDown, kDown, kDown, kEnter});
  EXPECT_EQ(M().MenuChoice[4], 4);
  EXPECT_EQ(menus::MenuTable[kMenuLimitChooser].count, 5);
  EXPECT_EQ(Item(kMenuLimitChooser, 2, 20), Pad(" " + T(110) + " " + T(80), 20));
  Keys({kDown});
  EXPECT_EQ(M().MenuChoice[4], 1);  // over the note line
  Keys({kDown, kEnter});
  EXPECT_EQ(settings::settings.SeriesLimitKind, 2);
  EXPECT_EQ(M().MenuLevel, 3);
  EXPECT_EQ(Item(kMenuSeries, 5), Pad(" " + T(110) + " " + T(80), 23));
}

TEST_F(Pages, QualifyingPageEditsItsParametersAndDrawsTheOrder) {
  EnterDrivers(5);
  settings::settings.QualifyingLane = 1;
  Keys({kDown, kDown, kDown, kEnter, kDown, kEnter});  // series, qualifying
  EXPECT_EQ(M().MenuLevel, 4);
  EXPECT_EQ(Item(menus::kMenuQualifying, 6), Pad(" " + T(320), 23));
  KeysAndNumber({kDown, kDown, kEnter}, "9");       // the lane
  EXPECT_EQ(settings::settings.QualifyingLane, 4);  // the lanes in use
  Keys({kDown, kEnter});
  EXPECT_TRUE(settings::settings.QualifyByDistance);
  Keys({kDown, kDown, kEnter});  // draw
  EXPECT_EQ(M().MenuLevel, 4);
  EXPECT_EQ(M().MenuChoice[4], 6);
  EXPECT_EQ(M().MenuChoice[5], 0);
  int sum = 0;
  for (int i = 1; i <= 5; ++i) sum += drivers::EventOrder[i];
  EXPECT_EQ(sum, 15);
  Keys({kEsc});
  EXPECT_EQ(M().MenuLevel, 3);
  EXPECT_FALSE(core::Race.SingleLaneMode);
}

TEST_F(Pages, QualifyingPanelChooserWorksAtLevel5) {
  EnterDrivers(2);
  settings::settings.QualifyingPanelStyle = 3;
  settings::settings.PanelStyle = 1;
  Keys({kDown, kDown, kDown, kEnter, kDown, kEnter, kDown, kDown, kDown, kDown, kEnter});
  EXPECT_EQ(M().MenuLevel, 5);
  EXPECT_EQ(M().MenuChoice[5], 3);
  EXPECT_EQ(menus::MenuTable[kMenuPanelChooser].x1, 5);
  Keys({kUp, kEnter});
  EXPECT_EQ(settings::settings.QualifyingPanelStyle, 2);
  EXPECT_EQ(settings::settings.PanelStyle, 1);
  EXPECT_EQ(M().MenuLevel, 4);
}

}  // namespace
}  // namespace pages_test
