// Whole races against the simulated interface: by time with run-out, by laps under each end
// rule, timed training, the dry run, and a start without an answer to the clock request.
#include "core/globals.h"
#include "race-scenario.h"
#include "settings/globals.h"

namespace scenario {
namespace {

using core::Lanes;
using core::Race;

class RaceRun : public RaceScenario {};

TEST_F(RaceRun, TimeRaceCutsPowerAtTheTargetAndCountsPassesDuringTheRunOut) {
  Race.TimeRaceMode = true;  // 3 minutes, run-out 5 s
  LogHostMessages();
  // The race starts at about 1 s of interface time (no start sequence).
  Laps(1, 3000, 4000, 46);  // passes up to 183 s: the last lap falls into the run-out
  Laps(2, 3500, 5000, 40);  // up to 198.5 s: passes after the end are not counted
  Run(false);

  const Message* off = Find("B10;");
  ASSERT_NE(off, nullptr);
  EXPECT_GE(off->elapsed, 180.0);
  EXPECT_LT(off->elapsed, 180.1);
  EXPECT_NE(Find("B40;"), nullptr);
  EXPECT_GE(Elapsed(), 185.0);
  EXPECT_LT(Elapsed(), 185.1);
  EXPECT_EQ(Lanes.LapCount[1], 45);  // the pass at 183 s still counts
  EXPECT_GT(Lanes.LaneRaceTime[1], 180.0);
  EXPECT_EQ(Lanes.LapCount[2], 36);  // 3.5 + 36 x 5 = 183.5 s; the next is after the end
  EXPECT_EQ(Lanes.LanePosition[1], 1);
  EXPECT_DOUBLE_EQ(Lanes.BestLapTime[1], 4.0);
  EXPECT_FALSE(Race.RaceLoopActive);
  // The end: the end tone, "RESET;", then the post-race wait of 3 s without a key.
  ASSERT_FALSE(test::Tones().empty());
  const test::Tone& end = test::Tones().back();
  EXPECT_EQ(end.hz, 800);
  EXPECT_EQ(end.length_ms, 300);
  EXPECT_NE(Find("RESET;"), nullptr);
  EXPECT_NEAR(static_cast<double>(ClockMs() - end.start_ms - 300) / 1000.0, 3.0, 1.01);
}

struct LapRuleCase {
  int rule;
  double endAt;  // interface seconds of the pass that ends the race
  int laps[4];   // lanes 1-3 (slot 0 unused)
  bool finished[4];
};

class LapRace : public RaceRun, public ::testing::WithParamInterface<LapRuleCase> {};

TEST_P(LapRace, EndsAsTheRuleSays) {
  const LapRuleCase& c = GetParam();
  settings::settings.LaneCount = 3;
  settings::settings.LapRaceEndRule = c.rule;
  Race.LapRaceMode = true;  // 5 laps
  LogHostMessages();
  Laps(1, 2000, 3000, 8);  // lap 5 at 17 s
  Laps(2, 2000, 3200, 8);  // lap 5 at 18 s
  Laps(3, 2000, 4500, 8);  // lap 4 at 20 s, lap 5 at 24.5 s
  Run(false);
  for (int lane = 1; lane <= 3; ++lane) {
    EXPECT_EQ(Lanes.LapCount[lane], c.laps[lane]) << "lane " << lane;
    EXPECT_EQ(Lanes.LaneFinished[lane], c.finished[lane]) << "lane " << lane;
  }
  EXPECT_NEAR(1.0 + Elapsed(), c.endAt, 0.2);  // the race started at about 1 s
  // A lap race never cuts the power at a time target; lanes at the limit go off.
  if (c.rule != 1) {
    EXPECT_NE(Find("B10;"), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EndRules, LapRace,
    ::testing::Values(LapRuleCase{1, 17.0, {0, 5, 4, 3}, {false, false, false, false}},
                      LapRuleCase{2, 20.0, {0, 5, 5, 4}, {false, true, true, true}},
                      LapRuleCase{3, 24.5, {0, 5, 5, 5}, {false, true, true, true}}),
    [](const auto& info) { return "Rule" + std::to_string(info.param.rule); });

TEST_F(RaceRun, TimedTrainingEndsAtItsTimeAndF1ClearsALane) {
  Race.TrainingMode = true;
  settings::settings.TrainingTimed = true;  // 1 minute
  LogHostMessages();
  Laps(1, 2000, 3000, 30);
  Laps(2, 2000, 3000, 30);
  test::PushKeyAt(kTen + 30500, test::F(1));  // lane 1 starts again at 30.5 s
  Run(false);
  EXPECT_GE(Elapsed(), 60.0);
  EXPECT_LT(Elapsed(), 60.1);
  const Message* off = Find("B10;");
  ASSERT_NE(off, nullptr);
  EXPECT_GE(off->elapsed, 60.0);
  // Lane 2 counted every pass up to 60 s of race time (61 s of interface time); lane 1
  // only those after F1, each one a lap at once.
  EXPECT_EQ(Lanes.LapCount[2], 19);
  EXPECT_EQ(Lanes.LapCount[1], 10);
  EXPECT_EQ(core::Laps.Records[1][0].LapNumber, 1);
}

TEST_F(RaceRun, StartPassAtStartMakesTheFirstPassLapOne) {
  settings::settings.StartPassAtStart = true;
  settings::settings.LaneDriver[3] = 0;  // no driver: no start pass
  Race.LapRaceMode = true;
  sim::QueuePass(1, 6500);
  sim::QueuePass(3, 6500);
  Laps(1, 9500, 3000, 4);
  Run(false);
  EXPECT_EQ(Lanes.LapCount[1], 5);
  EXPECT_NEAR(platform::FromReal48(core::Laps.Records[1][0].LapTime), 6.5 - Race.RaceStartStamp,
              0.001);
  EXPECT_EQ(core::Laps.Records[1][0].LapNumber, 1);
  EXPECT_EQ(Lanes.LapCount[3], 0);  // its first pass only started it
  EXPECT_TRUE(Lanes.LaneStarted[3]);
}

struct WaitCase {
  bool aborted, esc, keepPowered;
  bool waits;
};

TEST_F(RaceRun, PostRaceWaitEndsAtOnceAfterAnAbortOrEsc) {
  settings::settings.PostRaceWait = 4;
  const WaitCase cases[] = {
      {false, false, false, true}, {true, false, false, false}, {false, true, false, false},
      {false, true, true, true},  // Esc with the lanes kept powered still waits
      {true, false, true, false},
  };
  for (const WaitCase& c : cases) {
    Race.RaceAborted = c.aborted;
    Race.LeftWithEsc = c.esc;
    settings::settings.KeepLanesPowered = c.keepPowered;
    int64_t start = ClockMs();
    race::PostRaceWait();
    int64_t waited = ClockMs() - start;
    if (c.waits) {
      EXPECT_GE(waited, 3000) << c.aborted << c.esc << c.keepPowered;
      EXPECT_LE(waited, 4100) << c.aborted << c.esc << c.keepPowered;
    } else {
      EXPECT_LT(waited, 20) << c.aborted << c.esc << c.keepPowered;
    }
  }
  // A key ends the wait and is taken.
  Race.RaceAborted = Race.LeftWithEsc = false;
  test::PushKeyAt(ClockMs() + 1500, 'x');
  int64_t start = ClockMs();
  race::PostRaceWait();
  EXPECT_NEAR(ClockMs() - start, 1500, 20);
  EXPECT_EQ(test::KeysPending(), 0u);
}

TEST_F(RaceRun, DryRunLastsOneSecondWithoutTheEndOfARace) {
  LogHostMessages();
  core::ResetRaceState();
  int64_t start = ClockMs();
  race::RunRace(false, true);
  EXPECT_EQ(Race.RaceTarget, 1);
  EXPECT_GE(Elapsed(), 1.0);
  EXPECT_LT(ClockMs() - start, 1200);  // no post-race wait
  EXPECT_EQ(TonesAt(800), 0);
  std::vector<std::string> sent = LoggedTexts();
  EXPECT_TRUE(Sent(sent, "H1;"));
  EXPECT_EQ(sent.back(), "RESET;");
}

TEST_F(RaceRun, WithoutAClockReplyTheStartGivesUpWithAMessage) {
  lnk::ClosePort(1);  // the interface has gone silent; LinkUp does not know yet
  Race.LinkUp = true;
  Race.TimeRaceMode = true;
  std::string poweredUnderMessage;  // the lanes' power marks while message 208 waits
  probes.push_back([&] {
    if (platform::ScreenRowUtf8(24).find("antwortet nicht") == std::string::npos) return;
    poweredUnderMessage.clear();
    for (int lane = 1; lane <= 4; ++lane)
      poweredUnderMessage += Race.LanePowerMark[lane] ? '1' : '0';
  });
  test::PushKeyAt(kTen + 60000, test::kEnter);
  int64_t start = ClockMs();
  Run(false);
  EXPECT_TRUE(Race.RaceAborted);
  EXPECT_FALSE(Race.LinkUp);  // the next start searches again
  EXPECT_FALSE(Race.RaceLoopActive);
  // Waited the clock time-out, then for the key under the message; the race was given up
  // and the lanes had lost their power before the message.
  EXPECT_GE(ClockMs() - start, 60000);
  ASSERT_FALSE(poweredUnderMessage.empty());
  EXPECT_EQ(poweredUnderMessage.find('1'), std::string::npos) << poweredUnderMessage;
  EXPECT_EQ(test::KeysPending(), 0u);
  EXPECT_EQ(TonesAt(800), 0);
}

TEST_F(RaceRun, NoInterfaceFoundMeansNoRace) {
  lnk::ClosePort(1);
  lnk::BindPort(1, nullptr, "");
  lnk::BindPort(2, nullptr, "");
  Race.LinkUp = false;
  Race.TimeRaceMode = true;
  test::PushKey(test::kEnter);  // the search's "KEINE VERBINDUNG" waits for a key
  Run(true);
  EXPECT_TRUE(Race.RaceAborted);
  EXPECT_EQ(Race.RaceElapsed, 0.0);
}

}  // namespace
}  // namespace scenario
