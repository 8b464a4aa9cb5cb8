// Track calls during a race: from the keyboard and from the interface's C input, with the
// stop in force after the run-out, the three-second countdown over the saved race screen,
// the power back and the stop taken off the race clock and the lap in progress.
#include "race-scenario.h"

#include "core/globals.h"
#include "display/globals.h"
#include "race/globals.h"
#include "race/start-sequence.h"
#include "race/track-call.h"
#include "settings/globals.h"
#include "ui/screenfile.h"

namespace scenario {
namespace {

using core::Lanes;
using core::Race;

class TrackCall : public RaceScenario {
 protected:
  void SetUp() override {
    RaceScenario::SetUp();
    Race.TimeRaceMode = true;  // 3 minutes, run-out 5 s
    LogHostMessages();
  }
  // The countdown figures as they were shown, and what the data folder held meanwhile.
  std::vector<int> figures_;
  bool screenFileSeen_ = false;
  std::string before_, after_;
  void WatchCountdown() {
    probes.push_back([this] {
      if (Race.TrackCallRunning && !Race.CountdownRunning && figures_.empty()) {
        before_ = RaceRows();  // the last look before the countdown
      }
      if (!Race.CountdownRunning) {
        if (!figures_.empty() && after_.empty() && !Race.TrackCallRunning) after_ = RaceRows();
        return;
      }
      if (figures_.empty() || figures_.back() != Race.LastCountdownFigure) {
        figures_.push_back(Race.LastCountdownFigure);
      }
      screenFileSeen_ =
          screenFileSeen_ || std::filesystem::exists(ui::ScreenFileName(race::kTrackCallScreen));
    });
  }
  // After the call the race screen's bottom rows are as before it: no message box is left.
  void ExpectTheMessageBoxGoesWithTheCall(bool fromInterface) {
    std::string before, during, after;
    auto bottom = [] {
      std::string rows;
      for (int row = 23; row <= 25; ++row) rows += platform::ScreenRowUtf8(row) + "\n";
      return rows;
    };
    probes.push_back([&] {
      double t = Race.RaceElapsed;
      if (!Race.TrackCallRunning && t > 5 && t < 9) before = bottom();
      if (Race.TrackCallRunning && !Race.CountdownRunning) during = bottom();
      if (!Race.TrackCallRunning && Race.TrackCallsDone == 1 && after.empty()) after = bottom();
    });
    if (fromInterface) {
      sim::SetInput('C', true, sim::Report::kMessage, 12000);
      sim::SetInput('C', false, sim::Report::kMessage, 16000);
    } else {
      test::PushKeyAt(kTen + 11000, ' ');
      test::PushKeyAt(kTen + 15000, test::kEnter);
    }
    Run(false);
    EXPECT_EQ(Race.TrackCallsDone, 1);
    EXPECT_FALSE(before.empty());
    EXPECT_NE(during, before) << "the box stood there during the call";
    EXPECT_EQ(after, before);
    probes.clear();
  }
  // The panels' rows, which neither the message box nor the clock line touch.
  static std::string RaceRows() {
    std::string rows;
    for (int row = 4; row <= 21; ++row) rows += platform::ScreenRowUtf8(row) + "\n";
    return rows;
  }
};

TEST_F(TrackCall, KeyboardCallStopsTheRaceAndTakesTheStopOffClockAndLap) {
  WatchCountdown();
  Laps(1, 3000, 4000, 8);    // interface 3 ... 31 s: race 2 ... 30 s
  sim::QueuePass(1, 34000);  // in the run-out: still a lap
  sim::QueuePass(1, 74000);  // the lap across the stop
  Laps(1, 78000, 4000, 3);
  test::PushKeyAt(kTen + 30500, ' ');
  test::PushKeyAt(kTen + 67500, test::kEnter);  // the call ends after the countdown at 70.5 s
  Run(false);

  EXPECT_NEAR(Race.StopTotal, 40.0, 0.03);
  EXPECT_EQ(Race.TrackCallCount, 1);
  EXPECT_EQ(Race.TrackCallsDone, 1);
  // The race clock lost the whole stop: 185 s of race took 225 s.
  EXPECT_GE(Elapsed(), 185.0);
  EXPECT_LT(Elapsed(), 185.1);
  EXPECT_NEAR((ClockMs() - kTen) / 1000.0, 225.0 + 0.3 + 3.0, 1.1);  // end tone and wait
  // Laps: 7 before the call, the run-out lap, then the lap across the stop less 35 s.
  EXPECT_NEAR(platform::FromReal48(core::Laps.Records[1][8].LapTime), 5.0, 0.001);
  EXPECT_EQ(core::Laps.Records[1][8].Flags & core::kLapDeducted, core::kLapDeducted);
  EXPECT_EQ(core::Laps.Records[1][7].Flags & core::kLapDeducted, 0);
  EXPECT_NEAR(platform::FromReal48(core::Laps.Records[1][7].LapTime), 3.0, 0.001);
  EXPECT_EQ(core::Laps.Records[1][8].LapNumber, 9);
  EXPECT_NEAR(Lanes.LaneRaceTime[1], 74.0 - Race.RaceStartStamp - 40.0 + 8.0 + 4.0, 0.05);
  // The panel marks the shortened lap with a "c"; it has moved down by the three after it.
  const std::string& shortened = display::Display.LapTimeText[1][4];
  ASSERT_FALSE(shortened.empty());
  EXPECT_EQ(shortened.back(), 'c') << shortened;
  EXPECT_NE(display::Display.LapTimeText[1][3].back(), 'c');
  EXPECT_NE(display::Display.LapTimeText[1][5].back(), 'c');

  // Power off and the red lights at the call, power and lights back after the countdown.
  const Message* off = Find("B10;");
  ASSERT_NE(off, nullptr);
  EXPECT_NEAR((off->clockMs - kTen) / 1000.0, 30.5, 0.05);
  const Message* light = Find("A01;");
  ASSERT_NE(light, nullptr);
  const Message* on = Find("B01;");
  ASSERT_NE(on, nullptr);
  EXPECT_NEAR((on->clockMs - kTen) / 1000.0, 70.5, 0.05);
  EXPECT_NE(Find("A00;"), nullptr);

  EXPECT_EQ(figures_, (std::vector<int>{3, 2, 1}));
  EXPECT_TRUE(screenFileSeen_);
  EXPECT_FALSE(std::filesystem::exists(ui::ScreenFileName(race::kTrackCallScreen)));
  EXPECT_FALSE(before_.empty());
  EXPECT_EQ(after_, before_);
}

TEST_F(TrackCall, InterfaceCallsIgnorePassesWhileTheStopIsInForceAndAddUp) {
  Laps(2, 3000, 4000, 5);  // race 2 ... 18 s
  // First call from the C input at interface 20 s, released at 30 s; a pass at 27 s falls
  // into the stop in force and leaves no trace.
  sim::SetInput('C', true, sim::Report::kMessage, 20000);
  sim::QueuePass(2, 27000);
  sim::SetInput('C', false, sim::Report::kMessage, 30000);
  // Second call 50 s to 52 s: released inside the run-out, it still has its countdown.
  sim::SetInput('C', true, sim::Report::kMessage, 50000);
  sim::SetInput('C', false, sim::Report::kMessage, 52000);
  sim::QueuePass(2, 60000);
  Run(false);

  EXPECT_EQ(Race.TrackCallCount, 2);
  EXPECT_EQ(Race.TrackCallsDone, 2);
  EXPECT_NEAR(Race.StopTotal, (10.0 + 3.0) + (2.0 + 3.0), 0.05);
  EXPECT_EQ(Lanes.LapCount[2], 5);
  // The lap across both calls: 60 - 19 s less (13 - 5) and (5 - 5) s.
  EXPECT_NEAR(Lanes.LastLapTime[2], 41.0 - 8.0, 0.05);
  EXPECT_EQ(core::Laps.Records[2][4].Flags & core::kLapDeducted, core::kLapDeducted);
  EXPECT_GE(Elapsed(), 185.0);
}

TEST_F(TrackCall, TheMessageBoxOfAKeyboardCallGoesWithTheCall) {
  ExpectTheMessageBoxGoesWithTheCall(false);
}

TEST_F(TrackCall, TheMessageBoxOfAnInterfaceCallGoesWithTheCall) {
  ExpectTheMessageBoxGoesWithTheCall(true);
}

// A call released within the run-out takes nothing off the lap: the deductions of several
// calls are each at least 0.
TEST_F(TrackCall, AShortCallNeverLengthensTheLapInProgress) {
  Laps(2, 3000, 4000, 5);                                  // race 2 ... 18 s
  sim::SetInput('C', true, sim::Report::kMessage, 20000);  // 10 s + 3 s countdown: 8 s off
  sim::SetInput('C', false, sim::Report::kMessage, 30000);
  sim::SetInput('C', true, sim::Report::kMessage, 50000);  // 0.5 s + 3 s: within the run-out
  sim::SetInput('C', false, sim::Report::kMessage, 50500);
  sim::QueuePass(2, 60000);
  Run(false);
  EXPECT_EQ(Race.TrackCallsDone, 2);
  EXPECT_EQ(Lanes.LapCount[2], 5);
  EXPECT_NEAR(Lanes.LastLapTime[2], 41.0 - 8.0, 0.05);
}

TEST_F(TrackCall, CallDuringTheCountdownFreezesItAndKeepsTheLanesOff) {
  Race.TimeRaceMode = false;
  Race.LapRaceMode = true;
  sim::QueuePass(1, 30000);
  Laps(1, 34000, 3000, 6);
  test::PushKeyAt(kTen + 2000, ' ');
  test::PushKeyAt(kTen + 6000, test::kEnter);
  Run(true);
  // 5 s of countdown plus the 4 s call; the race clock does not lose them.
  const Message* clock = Find("H1;");
  ASSERT_NE(clock, nullptr);
  EXPECT_NEAR((clock->clockMs - kTen) / 1000.0, 9.0, 0.1);
  EXPECT_EQ(Race.StopTotal, 0.0);
  EXPECT_EQ(Race.TrackCallCount, 0);
  EXPECT_NEAR(race::CountdownStopTime, 4.0, 0.05);
  // Without power in the countdown the call's end gives none either.
  std::vector<std::string> sent = LoggedTexts();
  int call = IndexOf(sent, "A01;");
  ASSERT_GE(call, 0);
  int on = IndexOf(sent, "B11;", call);
  int clockRequest = IndexOf(sent, "H1;");
  EXPECT_EQ(IndexOf(sent, "B01;", call), -1);
  EXPECT_GT(on, call);
  EXPECT_LT(on, clockRequest);
}

TEST_F(TrackCall, SpaceDoesNothingWithoutTheTrackCallKeySetting) {
  settings::settings.TrackCallKey = false;
  settings::settings.TimeUnitSeconds = true;
  settings::settings.TimeRaceTime = 20;
  test::PushKeyAt(kTen + 5000, ' ');
  Run(false);
  EXPECT_EQ(Race.TrackCallCount, 0);
  EXPECT_EQ(Race.StopTotal, 0.0);
}

}  // namespace
}  // namespace scenario
