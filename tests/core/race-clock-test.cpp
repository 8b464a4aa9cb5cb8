/*
 * Checks how core turns the backend's time of day into race seconds: ReadClock gives seconds since
 * midnight with hundredths, TickClock flags the first reading of each new second, and a race that
 * crosses midnight keeps counting upward. The backend clock is set in milliseconds since midnight.
 */
#include "core/race-clock.h"
#include "app/reset-state.h"

#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/race-state.h"
#include "platform/test-backend.h"

namespace {

using platform::test::SetClock;

constexpr int64_t kHour = 3600000;

class RaceClockTest : public ::testing::Test {
 protected:
  // Both resets are needed so the clock's remembered last second starts at zero for every test.
  void SetUp() override {
    platform::test::Reset();
    app::ResetState();
  }
};

TEST_F(RaceClockTest, ReadClockGivesSecondsWithHundredths) {
  SetClock(10 * kHour);
  EXPECT_DOUBLE_EQ(core::ReadClock(), 36000.0);
  SetClock(24 * kHour - 10);  // 23:59:59.99
  EXPECT_DOUBLE_EQ(core::ReadClock(), 86399.99);
  SetClock(12 * kHour + 34 * 60000 + 56780);
  // 12 h 34 min 56.78 s is 43200 + 2040 + 56.78 = 45296.78 s.
  EXPECT_DOUBLE_EQ(core::ReadClock(), 45296.78);
}

TEST_F(RaceClockTest, SecondTickOnlyOnTheFirstReadingOfANewSecond) {
  struct Step {
    int64_t clock_ms;
    bool tick;
  };
  const Step steps[] = {
      {10 * kHour, true},          // first reading after start: last-second time is 0
      {10 * kHour + 10, false},    // same second
      {10 * kHour + 990, false},   // still the same second
      {10 * kHour + 1000, true},   // new second
      {10 * kHour + 1500, false},  //
      {10 * kHour + 3200, true},   // two seconds on: one tick
      {24 * kHour - 10, true},     // 23:59:59.99
      {0, true},                   // midnight: second 0 differs from 86399
      {50, false},
  };
  // The tick compares whole seconds of the day, so the wrap from 86399 to 0 at midnight still
  // counts as a new second.
  for (const auto& s : steps) {
    SetClock(s.clock_ms);
    core::TickClock();
    EXPECT_EQ(core::Clock.SecondTick, s.tick) << s.clock_ms;
  }
}

TEST_F(RaceClockTest, ARaceAcrossMidnightKeepsCounting) {
  core::Race.RaceStartClock = 86390.0;  // 23:59:50
  SetClock(5000);                       // 00:00:05
  core::TickClock();
  core::CorrectClockForMidnight();
  // The reading of 5 s is below the race start of 86390 s, so a day is added: 5 + 86400 = 86405.
  EXPECT_DOUBLE_EQ(core::Clock.ClockNow, 86405.0);

  SetClock(24 * kHour - 5000);  // before midnight: unchanged
  core::TickClock();
  core::CorrectClockForMidnight();
  // 86395 is not below the start, so no day is added.
  EXPECT_DOUBLE_EQ(core::Clock.ClockNow, 86395.0);
}

TEST_F(RaceClockTest, RaceTimeOfDayFollowsTheRaceAcrossMidnightOnlyWhileItRuns) {
  core::Race.RaceStartClock = 86390.0;
  SetClock(5000);
  EXPECT_DOUBLE_EQ(core::RaceTimeOfDay(), 5.0);  // no race running: the plain reading
  core::Race.RaceLoopActive = true;
  EXPECT_DOUBLE_EQ(core::RaceTimeOfDay(), 86405.0);
}

}  // namespace
