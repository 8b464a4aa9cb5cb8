// Drivers on lanes, the entry list beside the driver list, and the entry-list screen.
#include "core/globals.h"
#include "core/race-state.h"
#include "drivers-fixture.h"
#include "drivers/globals.h"
#include "drivers/lane-assignment.h"
#include "drivers/track-file.h"
#include "settings/globals.h"

namespace drivers_test {
namespace {

using drivers::CurrentDriver;
using drivers::DriverTable;
using drivers::EventOrder;
using platform::test::PushKey;
using platform::test::PushText;
using settings::settings;
namespace keys = platform::test;

class Lanes : public DriversTest {
 protected:
  void SetUp() override {
    DriversTest::SetUp();
    WriteDriverFile(1, "D");
    drivers::LoadDrivers(1);
    settings.LaneCount = 4;
  }
  void Pick(int number) {
    for (int k = 1; k <= drivers::DriverCount; ++k)
      if (DriverTable[k].Number == number) CurrentDriver = k;
  }
  std::array<int, 5> LanesNow() const {
    return {0, settings.LaneDriver[1], settings.LaneDriver[2], settings.LaneDriver[3],
            settings.LaneDriver[4]};
  }
};

struct AssignCase {
  std::array<int, 5> before;
  int driver;
  std::string typed;  // into the lane box; empty: Esc
  std::array<int, 5> after;
};

TEST_F(Lanes, AssignLaneSwapsAndNeverDoublesADriver) {
  const AssignCase cases[] = {
      {{0, 1, 3, 0, 5}, 5, "2", {0, 1, 5, 0, 3}},   // lane 2's driver goes where 5 was
      {{0, 1, 2, 3, 4}, 9, "3", {0, 1, 2, 9, 4}},   // a new driver pushes nobody anywhere
      {{0, 1, 2, 3, 4}, 2, "", {0, 1, 2, 3, 4}},    // Esc moves nobody
      {{0, 1, 0, 3, 4}, 9, "", {0, 1, 0, 3, 4}},    // nor puts a driver without a lane on one
      {{0, 1, 2, 3, 4}, 2, "7", {0, 1, 4, 3, 2}},   // clamped to the lanes in use
      {{0, 4, 2, 77, 4}, 1, "2", {0, 4, 1, 0, 4}},  // a vanished driver leaves its lane
  };
  for (const AssignCase& c : cases) {
    for (int l = 1; l <= 4; ++l) settings.LaneDriver[l] = c.before[l];
    Pick(c.driver);
    if (c.typed.empty()) {
      PushKey(keys::kEsc);
    } else {
      PushText(c.typed);
      PushKey(keys::kEnter);
    }
    drivers::AssignLane();
    EXPECT_EQ(LanesNow(), c.after) << c.driver << " " << c.typed;
  }
  EXPECT_EQ(platform::test::KeysPending(), 0u);
}

TEST_F(Lanes, AssignmentIsStoredInTheSettingsFile) {
  Pick(6);
  PushText("3");
  PushKey(keys::kEnter);
  drivers::AssignLane();
  settings.LaneDriver[3] = 0;
  ASSERT_TRUE(settings::LoadSettings());
  EXPECT_EQ(settings.LaneDriver[3], 6);
}

TEST_F(Lanes, LaneDriverBoxListsTheLanes) {
  drivers::TrackData = Track(1, "Ring", 12.5);
  settings.LaneDriver = {0, 2, 0, 5, 1, 0, 0, 0, 0};
  drivers::LaneDriverBox(40, 6);
  EXPECT_EQ(Cols(7, 41, 64), ("NR:" + std::string("1   Ring       12.50m")).substr(0, 24));
  EXPECT_EQ(Cols(9, 41, 50), "  1 D2    ");
  EXPECT_EQ(Cols(10, 41, 50), "  -       ");  // an empty lane
  EXPECT_EQ(Cols(11, 41, 50), "  3 D5    ");
  EXPECT_EQ(Cols(14, 40, 40), "\xc0");  // the box ends 4 rows below the lanes
  EXPECT_EQ(drivers::LaneShortNames[3], "D5");
}

// ---- The entry list ----

TEST_F(Lanes, AddEntryRefusesDoublesAndAFullList) {
  Pick(3);
  drivers::AddEntry();
  EXPECT_EQ(EventOrder[1], 3);
  PushKey(keys::kEnter);
  drivers::AddEntry();
  EXPECT_NE(Row(24).find("T347"), std::string::npos);  // message 14
  EXPECT_EQ(drivers::ResultEntryCount, 1);

  struct {
    int limit;
  } cases[] = {{drivers::kEntryLimit}, {drivers::kEntryLimitRuns}};
  for (auto c : cases) {
    drivers::EntryLimit = c.limit;
    EventOrder.fill(0);
    for (int i = 1; i <= c.limit; ++i) EventOrder[i] = 100 + i;
    Pick(4);
    PushKey(keys::kEnter);
    drivers::AddEntry();
    EXPECT_NE(Row(24).find("T343"), std::string::npos);  // message 10
    EXPECT_EQ(drivers::CountEntries(), c.limit);
    EventOrder[c.limit] = 0;
    drivers::AddEntry();
    EXPECT_EQ(EventOrder[c.limit], 4);
  }
}

class EntryScreen : public Lanes {
 protected:
  void SetUp() override {
    Lanes::SetUp();
    for (int i = 1; i <= 5; ++i) EventOrder[i] = i;
  }
  std::vector<int> Order() const {
    std::vector<int> out;
    for (int i = 1; i <= drivers::CountEntries(); ++i) out.push_back(EventOrder[i]);
    return out;
  }
};

TEST_F(EntryScreen, DeleteMovesTheLaterEntriesUp) {
  PushKey(keys::kDown);
  PushKey(keys::F(2));
  PushKey(keys::kUp);
  PushKey(keys::kEnter);  // yes
  PushKey(keys::F(2));
  PushKey(keys::kEnter);  // no: the cursor starts on it
  PushKey(keys::kEsc);
  drivers::EntryScreen();
  EXPECT_EQ(Order(), (std::vector<int>{1, 3, 4, 5}));
  EXPECT_EQ(drivers::ResultEntryCount, 4);
}

TEST_F(EntryScreen, MoveSwapsTwoEntriesAndTheCursorWraps) {
  PushKey(keys::kUp);  // from 1 to the last
  PushKey(keys::F(3));
  PushText("2");
  PushKey(keys::kEnter);
  PushKey(keys::kEsc);
  drivers::EntryScreen();
  EXPECT_EQ(Order(), (std::vector<int>{1, 5, 3, 4, 2}));
  EXPECT_EQ(drivers::EntryCursor, 5);
}

TEST_F(EntryScreen, PageShowsTheCursorAndTheCounts) {
  for (int i = 1; i <= 45; ++i) EventOrder[i] = 1 + i % 9;
  PushKey(keys::kPgDn);
  PushKey(keys::kPgDn);  // entry 41: page 3
  PushKey(keys::kEsc);
  PushKey(keys::kEsc);  // the key polled away after the screen
  drivers::EntryScreen();
  EXPECT_EQ(platform::test::KeysPending(), 0u);
  EXPECT_EQ(drivers::EntryCursor, 41);
  // The window is cleared and the list shown again from entry 1.
  EXPECT_EQ(Cols(2, 57, 64), "1   D2  ");
}

// The screen is looked at while the number box of F3 waits for a key the script lacks.
TEST_F(EntryScreen, PageLayout) {
  for (int i = 1; i <= 45; ++i) EventOrder[i] = 1 + i % 9;
  drivers::EntryCursor = 21;
  PushKey(keys::kDown);  // entry 22: page 2 shows entries 21 to 41
  PushKey(keys::F(3));
  EXPECT_THROW(drivers::EntryScreen(), platform::test::KeysExhausted);
  EXPECT_EQ(Cols(2, 57, 78), ui::PadRight("21  D4", 22));
  EXPECT_EQ(Cols(3, 57, 78), ui::PadRight("22  D5", 22));
  EXPECT_TRUE((platform::GetCell(57, 3).attr & 0x0F) == 3);  // inverse: page background
  EXPECT_EQ(Cols(22, 57, 78), ui::PadRight("41  D6", 22));
  EXPECT_EQ(Cols(23, 57, 78), " S:2    Z:22    T:45  ");
  EXPECT_EQ(Cols(25, 2, 10), "<F1> T204");
}

TEST_F(EntryScreen, ClearEmptiesTheListAndDeletingFromAnEmptyListIsRefused) {
  PushKey(keys::F(1));
  PushKey(keys::kEnter);  // no: the cursor starts there
  PushKey(keys::F(1));
  PushKey(keys::kUp);
  PushKey(keys::kEnter);  // yes
  PushKey(keys::F(2));
  PushKey(keys::kEnter);  // message 12
  PushKey(keys::kEsc);
  drivers::EntryScreen();
  EXPECT_EQ(drivers::CountEntries(), 0);
  EXPECT_EQ(platform::test::KeysPending(), 0u);
}

}  // namespace
}  // namespace drivers_test
