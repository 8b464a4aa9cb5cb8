// A race across midnight, the X input, the lane power from the menus, and the new track
// record and personal-best boxes after a race.
#include "race-scenario.h"

#include <fstream>

#include "core/globals.h"
#include "drivers/driver-file.h"
#include "drivers/globals.h"
#include "drivers/track-file.h"
#include "drivers/track-record.h"
#include "race/globals.h"
#include "settings/globals.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/menu-state.h"
#include "ui/text-ids.h"

namespace scenario {
namespace {

using core::Lanes;
using core::Race;

// Takes the whole setup from RaceScenario: four lanes with drivers, the simulated club interface
// on COM1 and a data folder of its own.
class RaceEdges : public RaceScenario {};

TEST_F(RaceEdges, RaceAcrossMidnightKeepsCounting) {
  // 23:58:00 is 86,280,000 ms, so the three-minute race and its 5 s run-out cross midnight at
  // 00:01:05.
  const int64_t start = (23LL * 3600 + 58 * 60) * 1000;  // 23:58:00
  test::SetClock(start);
  Race.TimeRaceMode = true;  // 3 minutes and 5 s run-out: ends at 00:01:05
  Laps(1, 3000, 4000, 60);
  Run(false);
  EXPECT_GE(Elapsed(), 185.0);
  EXPECT_LT(Elapsed(), 185.1);
  // A scripted clock under two minutes after the run proves it wrapped past midnight, yet Elapsed
  // still reached 185 s, so the race time did not jump back.
  EXPECT_LT(test::ClockMs(), 2 * 60 * 1000);  // the clock is past midnight
  EXPECT_GT(Race.RaceStartClock, 86000.0);
  EXPECT_EQ(Lanes.LapCount[1], 45);
  // Passes start at 3 s and repeat every 4 s, so the last counted pass is at 3 + 45 x 4 = 183 s,
  // inside the run-out. The lane's race time is that pass less the start stamp.
  EXPECT_NEAR(Lanes.LaneRaceTime[1], 183.0 - Race.RaceStartStamp, 0.001);
}

// A race without the start sequence (a heat of a series that runs on) counts its race times
// from its own start, not from the interface's power-on.
TEST_F(RaceEdges, RaceTimesWithoutTheStartSequenceCountFromTheRaceStart) {
  // With TimeUnitSeconds, TimeRaceTime 20 means a 20 s race rather than minutes.
  Race.TimeRaceMode = true;
  settings::settings.TimeUnitSeconds = true;
  settings::settings.TimeRaceTime = 20;
  Laps(1, 1000, 3000, 6);
  Run(false);
  const uint32_t second_start = sim::InterfaceClock();
  // The second race must begin after 20 s of interface time. Otherwise a race time counted from
  // power-on could not be told apart from one counted from the race start.
  ASSERT_GT(second_start, 20000u);
  Laps(1, second_start + 1000, 3000, 6);  // the first pass starts the lane
  Run(false);
  EXPECT_EQ(Lanes.LapCount[1], 5);
  // Six passes 3 s apart give 5 laps and about 15 to 16 s of race time. Counted from power-on, the
  // time would exceed the 20 s already on the interface clock.
  EXPECT_NEAR(Lanes.LaneRaceTime[1], 16.0, 1.0);
}

TEST_F(RaceEdges, CountdownAcrossMidnightEndsOnTime) {
  // Two seconds before midnight, the 5 s countdown ends at 00:00:03, after the wrap.
  test::SetClock((23LL * 3600 + 59 * 60 + 58) * 1000);  // 23:59:58
  LogHostMessages();
  Race.LapRaceMode = true;
  Laps(1, 8000, 3000, 6);
  Run(true);  // 5 s countdown
  const Message* clock = Find("H1;");
  ASSERT_NE(clock, nullptr);
  // clockMs is milliseconds since midnight here, so "H1;" near 3.0 s means the countdown ended on
  // time instead of waiting for the clock to reach its pre-midnight target.
  EXPECT_NEAR(clock->clockMs / 1000.0, 3.0, 0.05);
  EXPECT_EQ(Lanes.LapCount[1], 5);
}

TEST_F(RaceEdges, XInputCutsThePowerAndItsReturnPowersTheLanes) {
  Race.TimeRaceMode = true;
  settings::settings.TimeUnitSeconds = true;
  settings::settings.TimeRaceTime = 30;
  LogHostMessages();
  // X goes active at 10 s of interface time and back at 15 s. Both changes are reported as
  // messages.
  sim::SetInput('X', true, sim::Report::kMessage, 10000);
  sim::SetInput('X', false, sim::Report::kMessage, 15000);
  Run(false);
  const Message* on = Find("B01;");
  ASSERT_NE(on, nullptr);
  // The power-on "B01;" must come after X returns, about 14 s after the scripted clock's 10:00:00.
  EXPECT_NEAR((on->clockMs - kTen) / 1000.0, 14.0, 0.1);
  EXPECT_FALSE(Race.XSeen);
  EXPECT_TRUE(sim::LanePowered(1) || Find("B10;") != nullptr);
}

class MenuHook : public RaceScenario {
 protected:
  // Clears every key flag first, so only function key f is pressed on this call and earlier
  // presses never carry over.
  static void Press(int f) {
    ui::keys = ui::KeyFlags{};
    ui::keys.KeyF[f] = true;
  }
};

TEST_F(MenuHook, F4AndF5SwitchTheTrackPowerWhenTheMenuBelowIsFree) {
  sim::TakeHostMessages();
  Press(4);
  race::MenuIdleHook(1);
  // F4 powers all lanes with the single "B01;", while F5 below switches them off one lane at a
  // time, B10 to B80.
  EXPECT_EQ(sim::TakeHostMessages(), std::vector<std::string>{"B01;"});
  EXPECT_TRUE(race::menuPower.LanesPoweredFromMenu);
  EXPECT_NE(platform::ScreenRowUtf8(25).find(ui::Text(ui::kTextPowerOnBottomLine)),
            std::string::npos);
  Press(5);
  race::MenuIdleHook(1);
  EXPECT_EQ(sim::TakeHostMessages(), (std::vector<std::string>{"B10;", "B20;", "B30;", "B40;",
                                                               "B50;", "B60;", "B70;", "B80;"}));
  EXPECT_FALSE(race::menuPower.LanesPoweredFromMenu);

  // Each case sets the interface kind, the standings flag, the choice at the level below and the
  // hook's level. switches says whether F4 must send anything.
  struct Case {
    const char* what;
    int kind;
    bool standings;
    int choiceBelow;
    int level;
    bool switches;
  };
  const Case cases[] = {
      {"standard interface", 0, false, 0, 1, false},
      {"standings open", 2, true, 0, 1, false},
      {"item chosen below", 2, false, 3, 1, false},
      {"level 10 always", 2, false, 3, 10, true},
  };
  for (const Case& c : cases) {
    settings::settings.InterfaceKind = c.kind;
    race::menuPower.StandingsOpen = c.standings;
    // Clears choices left by the previous case, so only the one choice set next can block the
    // hook.
    ui::menu.MenuChoice = {};
    // Level 10 has no level below to set, which is why the test expects it to switch regardless.
    if (c.level < 10) ui::menu.MenuChoice[static_cast<size_t>(c.level + 1)] = c.choiceBelow;
    Press(4);
    race::MenuIdleHook(static_cast<uint8_t>(c.level));
    EXPECT_EQ(!sim::TakeHostMessages().empty(), c.switches) << c.what;
  }
  // Restores a default menu state so later tests start from level zero.
  ui::menu = ui::MenuState{};
}

TEST_F(MenuHook, XBackAtZeroPowersTheLanesAgainWhilePoweredFromTheMenu) {
  race::menuPower.LanesPoweredFromMenu = true;
  ui::keys = ui::KeyFlags{};
  Race.XState = true;
  // The first call only sees X active. The return to false on the next call is the edge that
  // powers the lanes.
  race::MenuIdleHook(1);
  Race.XState = false;
  sim::TakeHostMessages();
  race::MenuIdleHook(1);
  EXPECT_EQ(sim::TakeHostMessages(), std::vector<std::string>{"B01;"});
  // A third call with X still false sends nothing, so the power-on happens once per return.
  race::MenuIdleHook(1);
  EXPECT_TRUE(sim::TakeHostMessages().empty());
}

TEST_F(MenuHook, TheInterfacesXInputReachesTheMenus) {
  race::menuPower.LanesPoweredFromMenu = true;
  ui::keys = ui::KeyFlags{};
  sim::SetInput('X', true, sim::Report::kMessage, sim::InterfaceClock());
  sim::SetInput('X', false, sim::Report::kMessage, sim::InterfaceClock() + 500);
  sim::TakeHostMessages();
  // 40 cycles of 50 ms give 2 s of idling, enough for both X messages sent 500 ms apart to arrive
  // and be read by the hook.
  for (int cycle = 0; cycle < 40; ++cycle) {
    race::MenuIdleHook(1);
    platform::Idle(50);
  }
  EXPECT_EQ(sim::TakeHostMessages(), std::vector<std::string>{"B01;"});
  EXPECT_EQ(sim::PendingBytes(), 0u) << "the menus leave nothing unread";
}

TEST_F(RaceEdges, KeepLanesPoweredGivesPowerAfterTheRace) {
  // KeepLanesPowered leaves the lanes on after the race. The last message sent must be the
  // power-on, and the menu then treats the lanes as powered from it.
  settings::settings.KeepLanesPowered = true;
  Race.LapRaceMode = true;
  Laps(1, 2000, 3000, 6);
  LogHostMessages();
  Run(false);
  std::vector<std::string> sent = LoggedTexts();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), "B01;");
  EXPECT_TRUE(race::menuPower.LanesPoweredFromMenu);
}

class Records : public RaceScenario {
 protected:
  // The old record is 3.5 s by "Old". Lane 2's 3 s laps beat it, and lane 1's 4 s laps do not.
  void SetUp() override {
    RaceScenario::SetUp();
    settings::settings.CurrentTrack = 1;
    drivers::TrackData.TrackNumber = 1;
    drivers::TrackData.RecordLapTime = 3.5;
    drivers::TrackData.RecordHolder = "Old";
    ASSERT_TRUE(drivers::WriteFirstTrackFile(platform::DataPath("BAHN.DAT"), "Heim", 2.0));
    drivers::CreateDriverFile(1);
    drivers::LoadDrivers(1);
    drivers::LoadLaneDrivers(1);
    // The stored record date takes the first 10 characters of this field, so the trailing x must
    // not reach the file.
    drivers::LaneDriverRecords[2].Field3 = "12.05.2026x";
    Race.LapRaceMode = true;
    settings::settings.LaneCount = 2;
    Laps(1, 2000, 4000, 6);
    Laps(2, 2000, 3000, 6);  // 3.0 s: a new track record
  }
  // Keys once the race is over: the post-race wait takes the first.
  static void KeysAfterRace(std::initializer_list<uint16_t> keys) {
    // The first key comes at 17.5 s and each further key 1 s later. The post-race wait swallows
    // the first key, so the second one answers the record box.
    int64_t at = kTen + 16500;  // the race ends at about 16.3 s
    for (uint16_t k : keys) test::PushKeyAt(at += 1000, k);
  }
  // Gives the first track entry in the file, or a default entry when reading fails or finds none.
  // The failure also fails the test.
  static drivers::TrackEntry StoredTrack() {
    std::vector<drivers::TrackEntry> tracks;
    EXPECT_TRUE(drivers::ReadTracks(tracks));
    return tracks.empty() ? drivers::TrackEntry{} : tracks[0];
  }
};

TEST_F(Records, EnterStoresTheNewTrackRecordWithHolderAndDate) {
  KeysAfterRace({test::kEnter, test::kEnter});
  Run(false);
  drivers::TrackEntry stored = StoredTrack();
  EXPECT_DOUBLE_EQ(stored.RecordLapTime, 3.0);
  EXPECT_EQ(stored.RecordHolder, "Fahrer2");
  EXPECT_EQ(stored.RecordDate, "12.05.2026");
  EXPECT_DOUBLE_EQ(drivers::TrackData.RecordLapTime, 3.0);
}

TEST_F(Records, EscKeepsTheOldRecordAndTheTimeOutStoresIt) {
  KeysAfterRace({test::kEnter, test::kEsc});
  Run(false);
  // After Esc the file keeps its earlier record value. The in-memory track and race record stay at
  // the old 3.5 s.
  EXPECT_DOUBLE_EQ(StoredTrack().RecordLapTime, 99.0);
  EXPECT_DOUBLE_EQ(drivers::TrackData.RecordLapTime, 3.5);
  EXPECT_DOUBLE_EQ(Race.TrackRecord, 3.5);

  Fresh();
  Laps(2, 2000, 3000, 6);
  int64_t before = test::ClockMs();
  // Only lane 2 is queued. The run must last at least the 3 s post-race wait plus the 5 s box
  // time-out before the record is stored.
  Run(false);  // no keys: the post-race wait and the box both time out
  EXPECT_DOUBLE_EQ(StoredTrack().RecordLapTime, 3.0);
  EXPECT_GT(test::ClockMs() - before, (3 + 5) * 1000);
}

TEST_F(Records, PersonalBestsAreListedAndSavedOnlyOnEnterOrTimeOut) {
  settings::settings.DriverFieldMode = 1;
  settings::settings.BestLapDate = true;
  // A 1.0 s record cannot be beaten, so only the personal-best box can appear.
  drivers::TrackData.RecordLapTime = 1.0;  // no track record this time
  drivers::LaneDriverRecords[1].Free[3] = "3.800";
  drivers::LaneDriverRecords[2].Free[3] = "3.200";
  std::string box;
  // Captures rows 11 and 12 the first time row 11 shows lane 2's new 3.000 s best, while the box
  // waits for its key.
  probes.push_back([&] {
    if (box.empty() && platform::ScreenRowUtf8(11).find("3.000 s") != std::string::npos) {
      box = platform::ScreenRowUtf8(11) + "\n" + platform::ScreenRowUtf8(12);
    }
  });
  KeysAfterRace({test::kEnter, test::kEsc});
  Run(false);
  // Lane 2 beat its 3.2 s; lane 1's 4.0 s did not beat 3.8 s.
  EXPECT_NE(box.find("Fahrer2"), std::string::npos) << box;
  EXPECT_EQ(box.find("Fahrer1"), std::string::npos) << box;
  EXPECT_DOUBLE_EQ(Lanes.DriverBest[2], 3.0);
  EXPECT_EQ(drivers::LaneDriverRecords[2].Free[3], "3.000");
  // With BestLapDate set, free field 1 of the lane driver's record takes a date along with the
  // best.
  EXPECT_EQ(drivers::LaneDriverRecords[2].Free[1], "010626");
  drivers::LoadDrivers(1);
  // Esc changed only the records in memory. Reloading shows the driver file was not written.
  EXPECT_EQ(drivers::DriverTable[2].Free[3], " ");  // Esc: the file keeps the old best

  Fresh();
  Laps(1, 2000, 4000, 6);
  Laps(2, 2000, 3000, 6);
  // Both drivers start with 3.5 s bests. Lane 2's 3.0 s beats them, lane 1's 4.0 s does not, and
  // Enter saves the file.
  drivers::LaneDriverRecords[1].Free[3] = "3.500";
  drivers::LaneDriverRecords[2].Free[3] = "3.500";
  KeysAfterRace({test::kEnter, test::kEnter});
  Run(false);
  drivers::LoadDrivers(1);
  EXPECT_EQ(drivers::DriverTable[2].Free[3], "3.000");
  EXPECT_EQ(drivers::DriverTable[1].Free[3], "3.500");  // 4.0 s did not beat it
}

}  // namespace
}  // namespace scenario
