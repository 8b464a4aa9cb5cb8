// Sizing the lap store from free memory, and the low-memory screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/globals.h"
#include "app/start-up.h"
#include "core/globals.h"
#include "core/race-state.h"
#include "platform/console.h"
#include "platform/test-backend.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/globals.h"
#include "ui/menu-state.h"
#include "ui/screen.h"

namespace {

// The cases trace capacity as the free bytes above 26400 divided by 112, capped at 1000. For
// example, 26400 + 112 * 500 + 111 still gives 500, because it is 1 byte short of lap 501. 26512
// is 26400 + 112, the first figure that gives a lap.
TEST(LapCapacity, ScalesWithFreeMemoryUpToTheCap) {
  const struct {
    int64_t free_bytes;
    int32_t laps;
  } kCases[] = {
      {1 << 20, 1000},                 // 1 MB is more than enough
      {int64_t{8} << 30, 1000},        // and so are gigabytes
      {26400 + 112 * 1000, 1000},      // exactly the cap
      {26400 + 112 * 1000 - 1, 999},   // one byte short of it
      {26400 + 112 * 500 + 111, 500},  // 112 bytes per lap
      {26512, 1},                      // the least that gives a lap
      {26511, 0},                      // below it: the low-memory path
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(app::LapCapacityFor(c.free_bytes), c.laps) << c.free_bytes;
  }
  // Zero and negative figures must also stay below one lap.
  EXPECT_LT(app::LapCapacityFor(0), 1);
  EXPECT_LT(app::LapCapacityFor(-1000000), 1);
}

TEST(LapCapacity, ThisMachineHasRoomForTheFullStore) {
  // 2 << 20 is 2097152 bytes.
  EXPECT_GT(app::MeasureFreeMemory(), 2 << 20);
}

// The probe answers from a list, one figure per measurement.
int64_t figures[2];
// The first call of the probe returns figures[0] and every later call returns figures[1].
// measurements counts the calls, so a test can check how often AllocateMemory measured.
int measurements = 0;
int64_t ListedFigure() {
  return figures[measurements++ < 1 ? 0 : 1];
}

// Rows 1 to 6 as they stood while the program waited for the key.
std::string shown[7];
// Rows are copied only while row 5 holds the low-memory message, so shown keeps the screen as it
// stood during the wait, not after it was cleared.
int SnapshotLowMemoryScreen() {
  if (platform::ScreenRowCp437(5).find("Zuwenig") != std::string::npos) {
    for (int row = 1; row <= 6; ++row) shown[row] = platform::ScreenRowCp437(row);
  }
  return -1;
}

class AllocateMemoryTest : public ::testing::Test {
 protected:
  // SetUp plants values away from the defaults, so EnoughMemoryGoesStraightOn can check that
  // AllocateMemory resets them.
  void SetUp() override {
    platform::test::Reset();
    ui::StartToolkit();
    measurements = 0;
    core::Race.LinkUp = true;
    core::Lanes.BestLapTime[3] = 12.5;
    settings::settings.StartLightMode = 1;
    ui::menu.MenuChoice[1] = 3;
    ui::menu.MenuChoice[2] = 2;
    ui::menu.MenuLevel = 2;
  }
  static std::string Row(int row) { return platform::ScreenRowCp437(row); }
};

TEST_F(AllocateMemoryTest, EnoughMemoryGoesStraightOn) {
  // 26400 + 112 * 400 gives exactly 400 laps, so one measurement is enough.
  figures[0] = 26400 + 112 * 400;
  app::AllocateMemory(ListedFigure);
  EXPECT_EQ(measurements, 1);
  EXPECT_EQ(core::Laps.LapCapacity, 400);
  for (int lane = 1; lane <= 8; ++lane) {
    EXPECT_EQ(core::Laps.Records[lane].size(), 400u);
    EXPECT_EQ(core::Laps.WritePos[lane], 0);
  }
  // The bookkeeping starts clean.
  EXPECT_FALSE(core::Race.LinkUp);
  EXPECT_EQ(core::Lanes.BestLapTime[3], core::kNoBestLap);
  EXPECT_EQ(app::HighestRaceDataFile, 1);
  EXPECT_EQ(settings::settings.StartLightMode, 3);
  EXPECT_EQ(ui::menu.MenuChoice[1], 1);
  EXPECT_EQ(ui::menu.MenuChoice[2], 0);
  EXPECT_EQ(ui::menu.MenuLevel, 1);
  EXPECT_FALSE(ui::CursorVisible());
  EXPECT_EQ(Row(1), std::string(80, ' '));
}

TEST_F(AllocateMemoryTest, TooLittleMemoryShowsTheFiguresAndWaitsForAKey) {
  // 26511 is one byte short of a lap, which forces the low-memory screen. 150000 is the figure
  // read after the key.
  figures[0] = 26511;
  figures[1] = 150000;
  // Enter arrives 50 ms later on the test clock. Until then the program waits on the screen, and
  // the wake hook can copy it.
  platform::test::PushKeyAt(platform::test::ClockMs() + 50, platform::test::kEnter);
  for (auto& row : shown) row.clear();
  platform::AddWakeHook(SnapshotLowMemoryScreen);
  app::AllocateMemory(ListedFigure);
  platform::RemoveWakeHook(SnapshotLowMemoryScreen);
  EXPECT_EQ(measurements, 2);
  EXPECT_EQ(platform::test::KeysPending(), 0u);
  // 150000 - 100000 - 26400 = 23600 bytes pay for 210 laps.
  EXPECT_EQ(core::Laps.LapCapacity, 210);
  EXPECT_EQ(shown[1].substr(0, 25), " Freier RAM :150000 Byte ");
  EXPECT_EQ(shown[2].substr(0, 24), " verwendbar :23600 Byte ");
  EXPECT_EQ(shown[4].substr(0, 40), " Daten pro Spur :210 Byte bei 8 Spuren  ");
  EXPECT_EQ(shown[5].substr(0, 59), " - Zuwenig freier Speicher! Residente Programme auslagern  ");
  EXPECT_EQ(shown[6].substr(0, 28), " - Bitte Taste bet\x84tigen -  ");
  // Afterwards the screen is clear again.
  for (int row = 1; row <= 6; ++row) EXPECT_EQ(Row(row), std::string(80, ' ')) << row;
}

TEST_F(AllocateMemoryTest, StillTooLittleOnTheSecondMeasurementGivesAHundredLaps) {
  // Both figures stay below one lap on both measurements, and each falls back to 100 laps.
  for (int64_t figure : {int64_t{20000}, int64_t{26511}}) {
    figures[0] = figures[1] = figure;
    measurements = 0;
    platform::test::PushKey(platform::test::kEsc);
    app::AllocateMemory(ListedFigure);
    EXPECT_EQ(core::Laps.LapCapacity, 100) << figure;
    EXPECT_EQ(core::Laps.Records[1].size(), 100u);
  }
}

TEST_F(AllocateMemoryTest, MoreFoundOnTheSecondMeasurementStaysWithinTheCap) {
  figures[0] = 100;
  // The second figure would pay for far more than 1000 laps, so the capacity stops at the cap.
  figures[1] = 10'000'000;
  platform::test::PushKey(platform::test::kEnter);
  app::AllocateMemory(ListedFigure);
  EXPECT_EQ(core::Laps.LapCapacity, 1000);
}

}  // namespace
