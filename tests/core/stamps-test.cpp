// Lap times from interface stamps: limits, ties and deductions in whole milliseconds, the
// 32-bit wrap of the interface clock, bad stamps and an interface that starts again.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/interface-clock.h"
#include "core/lap-events.h"
#include "drivers/globals.h"
#include "platform/real48.h"
#include "race-fixture.h"
#include "settings/globals.h"

namespace {

using core::Lanes;
using core::Race;
using racetest::calls;
using settings::settings;

constexpr uint32_t kWrapMinus(uint32_t ms) {
  return static_cast<uint32_t>(0x100000000ull - ms);
}

// A value as it comes back from a real48 field of a file.
double Stored(double value) {
  return platform::FromReal48(platform::ToReal48(value));
}

class StampsTest : public racetest::RaceTest {
 protected:
  // Absolute stamps on both sides of the places where noise used to decide.
  static std::vector<uint32_t> Bases() {
    std::vector<uint32_t> bases;
    for (uint32_t b = 6000; b < 9000; ++b) bases.push_back(b);
    for (uint32_t b : {0u, 1u, 999u, 123456789u, 0x7FFFFFFFu, 0x80000000u, 4000000000u})
      bases.push_back(b);
    return bases;
  }

  // The tick loop's start: the interface clock read at the race start anchors the line.
  int64_t startMs = 10 * 3600000;
  uint32_t startStamp = 0;
  void StartRaceLoop(uint32_t clock) {
    platform::test::SetClock(startMs);
    startStamp = clock;
    Race.RaceLoopActive = true;
    Race.Stamp[0] = clock;
    Race.RaceStartClock = core::ReadClock();
    Tick({});
  }
  // The time of day t ms after the race start.
  void At(int64_t t) { platform::test::SetClock(startMs + t); }
  // A pass stamped by an interface whose clock runs in step with the PC's.
  void PassAt(int lane, int64_t t) {
    At(t);
    Pass(lane, startStamp + static_cast<uint32_t>(t));
  }
  static void ClockReply(uint32_t clock) {
    Race.Stamp[0] = clock;
    Race.ClockReply = true;
    Tick({});
    Race.ClockReply = false;
  }
};

TEST_F(StampsTest, LapsOnTheLimitCountWhateverTheAbsoluteStamps) {
  struct Case {
    double minLap;
    bool falseStart;
    uint32_t lapMs;
    bool counted;
  };
  settings.PowerOnDelay = 3;
  const Case cases[] = {
      {2.0, false, 2000, true},  {2.0, false, 1999, false}, {1.3, false, 1300, true},
      {1.3, false, 1299, false}, {0.7, false, 700, true},   {5.1, false, 5100, true},
      {2.0, true, 5000, true},   {2.0, true, 4999, false},
  };
  for (const auto& c : cases) {
    int wrong = 0;
    uint32_t firstWrong = 0;
    for (uint32_t base : Bases()) {
      core::ResetRaceState();
      drivers::TrackData.MinLapTime = Stored(c.minLap);
      Lanes.FalseStartLane[1] = c.falseStart;
      Pass(1, base);
      Pass(1, base + c.lapMs);
      if (Lanes.LapCount[1] != (c.counted ? 1 : 0) && wrong++ == 0) firstWrong = base;
    }
    EXPECT_EQ(wrong, 0) << c.minLap << " s, lap " << c.lapMs << " ms, first at " << firstWrong;
  }
}

TEST_F(StampsTest, AnEqualLapIsABestLapAndARecordWhateverTheAbsoluteStamps) {
  drivers::TrackData.MinLapTime = Stored(2.0);
  int wrong = 0;
  for (uint32_t base : Bases()) {
    drivers::TrackData.RecordLapTime = Stored(2.3);
    core::ResetRaceState();
    Pass(1, base);
    std::string inLap;  // "in Runde" after each lap
    bool record = true;
    for (uint32_t lap = 1; lap <= 8; ++lap) {
      Race.NewTrackRecord = false;
      Race.BestToneMs = 0;
      Pass(1, base + lap * 2300);
      inLap += std::to_string(Lanes.BestLapNumber[1]);
      record = record && Race.NewTrackRecord && Race.BestToneMs > 0;
    }
    if (inLap != "12345678" || !record) {
      if (wrong++ == 0) ADD_FAILURE() << "base " << base << ": in lap " << inLap;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(StampsTest, EqualPassesShareAPlaceWhateverTheAbsoluteStamps) {
  settings.LaneCount = 2;
  for (uint32_t base : {6774u, 6775u, 0x7FFFFFFFu, kWrapMinus(2300)}) {
    core::ResetRaceState();
    Tick({{1, base}, {2, base}});
    Tick({{1, base + 2300}, {2, base + 2300}});
    EXPECT_EQ(Lanes.LanePosition[1], Lanes.LanePosition[2]) << base;
    Pass(2, base + 4600);
    Pass(1, base + 4601);
    EXPECT_EQ(Lanes.LanePosition[2], 1) << base;
    EXPECT_EQ(Lanes.LanePosition[1], 2) << base;
  }
}

TEST_F(StampsTest, ADeductionNeverLengthensALap) {
  struct Case {
    const char* name;
    double stop;  // the track call's stop; RunOutSeconds is 5
    double lap;   // what the lap is then
    bool marked;
  };
  const Case cases[] = {
      {"released within the run-out", 3.98, 6.994, false},
      {"released at once", 0.01, 6.994, false},
      {"exactly the run-out", 5.0, 6.994, false},
      {"a longer stop", 7.5, 4.494, true},
  };
  for (const auto& c : cases) {
    core::ResetRaceState();
    Pass(1, 100000);
    Lanes.LapDeduction[1] = c.stop - 5;  // what the track call leaves for the lap
    Pass(1, 106994);
    EXPECT_EQ(Lanes.LapCount[1], 1) << c.name;
    EXPECT_DOUBLE_EQ(Lanes.LastLapTime[1], c.lap) << c.name;
    EXPECT_EQ(Record(1, 0).Flags, c.marked ? core::kLapDeducted : 0) << c.name;
    EXPECT_EQ(Lanes.LapDeduction[1], 0) << c.name;
    Pass(1, 110000);
    EXPECT_DOUBLE_EQ(Lanes.LastLapTime[1], 3.006) << c.name;
  }
}

TEST_F(StampsTest, LanesCountOnPastTheWrapOfTheInterfaceClock) {
  struct Case {
    uint32_t first;  // the first pass; laps of 3 s follow
    bool raceLoop;   // stamps placed by the race loop's clock or next to the last pass
  };
  const Case cases[] = {
      {kWrapMinus(1), false},    {kWrapMinus(1000), false}, {kWrapMinus(2999), false},
      {kWrapMinus(3000), false}, {kWrapMinus(3001), false}, {kWrapMinus(14000), false},
      {kWrapMinus(1), true},     {kWrapMinus(3000), true},  {kWrapMinus(14000), true},
  };
  settings.LaneCount = 2;
  Race.LapRaceMode = true;
  settings.LapRaceLaps = 8;
  settings.LapRaceEndRule = 1;
  for (const auto& c : cases) {
    core::ResetRaceState();
    Race.LapRaceMode = true;
    if (c.raceLoop) StartRaceLoop(c.first - 500);
    for (int lap = 0; lap <= 8; ++lap) {
      int64_t t = 500 + lap * 3000;
      if (c.raceLoop) {
        PassAt(1, t);
        PassAt(2, t + 100);
      } else {
        Pass(1, c.first + static_cast<uint32_t>(lap * 3000));
        Pass(2, c.first + static_cast<uint32_t>(lap * 3000 + 100));
      }
      EXPECT_EQ(Lanes.LapCount[1], lap) << c.first << " lap " << lap;
      if (lap > 0) {
        EXPECT_DOUBLE_EQ(Lanes.LastLapTime[1], 3.0) << c.first;
      }
    }
    EXPECT_EQ(Lanes.LapCount[2], 8) << c.first;
    EXPECT_EQ(Lanes.LanePosition[1], 1) << c.first;
    EXPECT_EQ(Lanes.LanePosition[2], 2) << c.first;
    EXPECT_TRUE(Race.EndRequested) << c.first;  // the race by laps ends
    EXPECT_TRUE(Notes().empty());
    Race.RaceLoopActive = false;
  }
}

// Lanes 1 and 2 lap every 3 s; one bad stamp on lane 1 in the middle.
TEST_F(StampsTest, OneBadStampIsDroppedAndTheLaneCountsOn) {
  struct Case {
    const char* name;
    int64_t offset;     // the bad stamp's distance from the interface clock
    bool clockAnswers;  // the interface answers the clock request
  };
  const Case cases[] = {
      {"an hour ahead", 3600000, true},   {"a day ahead", 86400000, true},
      {"ten seconds ahead", 10000, true}, {"behind the last pass", -5000, true},
      {"an hour behind", -3600000, true}, {"an hour ahead, no clock reply", 3600000, false},
  };
  for (const auto& c : cases) {
    SetUp();
    settings.LaneCount = 2;
    StartRaceLoop(1000000);
    for (int lap = 0; lap <= 3; ++lap) {
      PassAt(1, 1000 + lap * 3000);
      PassAt(2, 1100 + lap * 3000);
    }
    At(10500);
    Pass(1, startStamp + static_cast<uint32_t>(10500 + c.offset));
    EXPECT_EQ(calls.clockRequests, 1) << c.name;
    EXPECT_EQ(Lanes.LapCount[1], 3) << c.name;
    if (c.clockAnswers) {
      At(10520);
      ClockReply(startStamp + 10520);
    } else {
      At(10500 + core::kClockCheckMs + 10);
      Tick({});
    }
    EXPECT_EQ(Notes(), std::vector<int>{core::kNoteStampDropped}) << c.name;
    for (int lap = 4; lap <= 13; ++lap) {
      PassAt(1, 1000 + lap * 3000);
      PassAt(2, 1100 + lap * 3000);
    }
    EXPECT_EQ(Lanes.LapCount[1], 13) << c.name;
    EXPECT_EQ(Lanes.LapCount[2], 13) << c.name;
    EXPECT_DOUBLE_EQ(Lanes.LastLapTime[1], 3.0) << c.name;
    EXPECT_DOUBLE_EQ(Lanes.BestLapTime[1], 3.0) << c.name;
    EXPECT_EQ(calls.clockRequests, 1) << c.name;
  }
}

TEST_F(StampsTest, AllOnesStampOnAFreshClockIsDropped) {
  StartRaceLoop(5000);
  PassAt(1, 1000);
  At(2500);
  Pass(1, 0xFFFFFFFFu);
  ClockReply(startStamp + 2500);
  PassAt(1, 4000);
  EXPECT_EQ(Lanes.LapCount[1], 1);
  EXPECT_DOUBLE_EQ(Lanes.LastLapTime[1], 3.0);
  EXPECT_EQ(Notes(), std::vector<int>{core::kNoteStampDropped});
}

TEST_F(StampsTest, AnInterfaceThatStartsAgainIsFollowedAndEveryLaneCountsOn) {
  settings.LaneCount = 3;
  StartRaceLoop(7000000);
  for (int lap = 0; lap <= 5; ++lap)
    for (int lane = 1; lane <= 3; ++lane) PassAt(lane, 1000 + lap * 3000 + lane * 100);
  double raceTime = Lanes.LaneRaceTime[1];
  // Power is lost at 17.5 s; the interface's clock starts at 0 at 17.6 s.
  const int64_t restart = 17600;
  auto restarted = [&](int lane, int64_t t) {
    At(t);
    Pass(lane, static_cast<uint32_t>(t - restart));
  };
  restarted(1, 19100);
  EXPECT_EQ(calls.clockRequests, 1);
  EXPECT_EQ(Lanes.LapCount[1], 5);
  restarted(2, 19200);  // held too, while the clock reply is on its way
  At(19210);
  ClockReply(static_cast<uint32_t>(19210 - restart));
  // One reply could be damaged: the clock is asked again, and the passes wait for it.
  EXPECT_EQ(calls.clockRequests, 2);
  EXPECT_TRUE(Notes().empty());
  EXPECT_EQ(Lanes.LapCount[1], 5);
  At(19260);
  ClockReply(static_cast<uint32_t>(19260 - restart));
  EXPECT_EQ(Notes(), std::vector<int>{core::kNoteClockRestarted});
  ClearNotes();  // said once: nothing comes back after it
  EXPECT_EQ(Lanes.LapCount[1], 6);
  EXPECT_EQ(Lanes.LapCount[2], 6);
  EXPECT_NEAR(Lanes.LastLapTime[1], 3.0, 0.02);  // the lap across the restart, by the PC clock
  restarted(3, 19300);
  EXPECT_EQ(Lanes.LapCount[3], 6);
  for (int lap = 7; lap <= 16; ++lap)
    for (int lane = 1; lane <= 3; ++lane) restarted(lane, 1000 + lap * 3000 + lane * 100);
  for (int lane = 1; lane <= 3; ++lane) {
    EXPECT_EQ(Lanes.LapCount[lane], 16) << lane;
    EXPECT_DOUBLE_EQ(Lanes.LastLapTime[lane], 3.0) << lane;
  }
  EXPECT_NEAR(Lanes.LaneRaceTime[1], raceTime + 11 * 3.0, 0.02);
  EXPECT_EQ(calls.clockRequests, 2);
  EXPECT_TRUE(Notes().empty());
}

// A clock reply behind the line that the next reply does not confirm: a reply damaged on the
// line, never a restart. The lanes keep their race times.
TEST_F(StampsTest, OneClockReplyBehindTheLineIsNoRestart) {
  struct Case {
    const char* what;
    uint32_t second;  // the next reply, 300 ms later
  };
  const Case kCases[] = {
      {"the next reply in step", 0x40000000 + 5300},
      {"the same damaged reply again", 0},
      {"another damaged reply", 7},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    SetUp();
    StartRaceLoop(0x40000000);
    PassAt(1, 1000);
    PassAt(1, 4000);
    const double raceTime = Lanes.LaneRaceTime[1];
    At(5000);
    ClockReply(0);  // a clock of 0 that a damaged reply gives
    EXPECT_EQ(calls.clockRequests, 1) << "asked again";
    At(5300);
    ClockReply(c.second);
    PassAt(1, 7000);
    EXPECT_EQ(Lanes.LapCount[1], 2);
    EXPECT_DOUBLE_EQ(Lanes.LastLapTime[1], 3.0);
    EXPECT_NEAR(Lanes.LaneRaceTime[1], raceTime + 3.0, 0.02);
    EXPECT_TRUE(Notes().empty());
  }
}

TEST_F(StampsTest, AClockReplyInStepKeepsTheLine) {
  StartRaceLoop(0x40000000);
  PassAt(1, 1000);
  At(2000);
  ClockReply(startStamp + 2000);
  PassAt(1, 4000);
  EXPECT_EQ(Lanes.LapCount[1], 1);
  EXPECT_DOUBLE_EQ(Lanes.LastLapTime[1], 3.0);
  EXPECT_TRUE(Notes().empty());
  EXPECT_EQ(calls.clockRequests, 0);
}

}  // namespace
