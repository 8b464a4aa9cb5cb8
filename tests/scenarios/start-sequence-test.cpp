// The start sequence: its length under the five procedures and the random countdown, the
// start lights in their three modes, what the countdown shows, Esc, and false starts.
#include "race-scenario.h"

#include <cmath>

#include "core/globals.h"
#include "race/start-sequence.h"
#include "settings/globals.h"
#include "support/expect-screen.h"

namespace scenario {
namespace {

using core::Lanes;
using core::Race;

class StartSequence : public RaceScenario {
 protected:
  void SetUp() override {
    RaceScenario::SetUp();
    Race.TimeRaceMode = true;
    settings::settings.TimeUnitSeconds = true;
    settings::settings.TimeRaceTime = 10;
    settings::settings.RunOutSeconds = 0;
    LogHostMessages();
  }
  // Seconds from the start of the run to the clock request that starts the race.
  double MeasuredCountdown() {
    const Message* clock = Find("H1;");
    return clock ? (clock->clockMs - kTen) / 1000.0 : -1;
  }
  static uint8_t Char(int x, int y) { return platform::GetCell(x, y).ch; }
};

struct LengthCase {
  int procedure;
  int countdown;
  double min, max;  // seconds
};

class CountdownLength : public StartSequence, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(CountdownLength, LastsAsTheProcedureSays) {
  const LengthCase& c = GetParam();
  settings::settings.StartProcedure = c.procedure;
  settings::settings.CountdownSeconds = c.countdown;
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    core::SeedRandom(seed);
    Fresh();
    Run(true);
    double length = MeasuredCountdown();
    EXPECT_GE(length, c.min) << "seed " << seed;
    EXPECT_LE(length, c.max + 0.05) << "seed " << seed;
    if (c.procedure == 5) {  // the extra time comes in tenths
      double extra = length - c.min;
      EXPECT_NEAR(extra * 10, std::round(extra * 10), 0.3) << "seed " << seed;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Procedures, CountdownLength,
                         ::testing::Values(LengthCase{1, 5, 5.0, 5.0}, LengthCase{2, 4, 4.0, 4.0},
                                           LengthCase{3, 6, 6.0, 6.0}, LengthCase{4, 5, 5.0, 5.0},
                                           LengthCase{5, 3, 5.2, 8.0}, LengthCase{5, 8, 8.0, 10.8}),
                         [](const auto& info) {
                           return "Procedure" + std::to_string(info.param.procedure) + "Count" +
                                  std::to_string(info.param.countdown);
                         });

TEST_F(StartSequence, RandomCountdownStaysBetweenItsLimits) {
  settings::settings.RandomCountdown = true;
  settings::settings.RandomCountdownMin = 3;
  settings::settings.RandomCountdownMax = 6;
  std::vector<int> seen;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    core::SeedRandom(seed);
    Fresh();
    Run(true);
    double length = MeasuredCountdown();
    EXPECT_NEAR(length, std::round(length), 0.05);
    seen.push_back(static_cast<int>(std::round(length)));
  }
  EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), 3);
  EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 5);
  // A maximum not above the minimum gives the minimum instead of drawing for ever.
  settings::settings.RandomCountdownMax = 2;
  Fresh();
  Run(true);
  EXPECT_NEAR(MeasuredCountdown(), 3.0, 0.05);
}

struct LightCase {
  int mode;
  std::vector<std::string> lights;  // the "A" messages of the sequence, in order
};

class StartLights : public StartSequence, public ::testing::WithParamInterface<LightCase> {};

TEST_P(StartLights, SwitchInTheirOrder) {
  settings::settings.StartLightMode = GetParam().mode;
  Run(true);
  std::vector<std::string> lights;
  for (const std::string& m : LoggedTexts()) {
    if (m[0] == 'A') lights.push_back(m);
    if (m == "H1;") break;
  }
  EXPECT_EQ(lights, GetParam().lights);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, StartLights,
    ::testing::Values(LightCase{1, {"A41;", "A40;", "A51;"}},
                      LightCase{2, {"A11;", "A21;", "A31;", "A41;", "A00;", "A51;"}},
                      LightCase{3, {"A11;", "A21;", "A31;", "A41;", "A51;", "A00;"}}),
    [](const auto& info) { return "Mode" + std::to_string(info.param.mode); });

TEST_F(StartSequence, LightsStayDarkWithoutTheExtendedInterface) {
  settings::settings.InterfaceExtended = false;
  Run(true);
  for (const std::string& m : LoggedTexts()) EXPECT_NE(m[0], 'A') << m;
}

TEST_F(StartSequence, Mode3LightsComeOnePerSecond) {
  Run(true);
  const double expected[] = {0.0, 1.0, 2.0, 3.0, 4.0};
  for (int light = 1; light <= 5; ++light) {
    const Message* m = Find("A" + std::to_string(light) + "1;");
    ASSERT_NE(m, nullptr);
    EXPECT_NEAR((m->clockMs - kTen) / 1000.0, expected[light - 1], 0.05) << light;
  }
}

TEST_F(StartSequence, LightColumnsComeOnFromTheLeftAndStayOnInTheExtraTime) {
  settings::settings.StartProcedure = 5;
  settings::settings.CountdownSeconds = 3;
  // Absolute cells of the lamp fields of columns 1 and 5 (window column 2 onwards).
  std::vector<std::pair<double, std::pair<uint8_t, uint8_t>>> seen;
  probes.push_back([&] {
    if (!Race.LapsBlocked) return;
    double t = (ClockMs() - kTen) / 1000.0;
    seen.push_back({t, {Char(6, 5), Char(66, 12)}});
  });
  Run(true);
  ASSERT_FALSE(seen.empty());
  for (auto& [t, cells] : seen) {
    if (t > 0.1 && t < 0.9) {
      EXPECT_EQ(cells.first, 0xDB) << t;   // column 1 lit at 5 s left
      EXPECT_EQ(cells.second, 0xB0) << t;  // column 5 still dark
    }
    if (t > 4.1) {
      EXPECT_EQ(cells.first, 0xDB) << t;
      EXPECT_EQ(cells.second, 0xDB) << t;  // all lit through the extra time
    }
  }
  EXPECT_GT(seen.back().first, 5.1);
}

TEST_F(StartSequence, LightBarsGoDarkFromTheTop) {
  settings::settings.StartProcedure = 2;
  std::vector<std::pair<double, std::string>> seen;  // bar cells of blocks 1, 2 and row 18
  probes.push_back([&] {
    if (!Race.LapsBlocked) return;
    double t = (ClockMs() - kTen) / 1000.0;
    seen.push_back({t,
                    {static_cast<char>(Char(5, 2)), static_cast<char>(Char(5, 6)),
                     static_cast<char>(Char(65, 19))}});
  });
  Run(true);
  const std::string lit = "\xDB\xDB\xDB", oneDark = "\xB0\xDB\xDB";
  const std::string twoDark = "\xB0\xB0\xDB", last = "\xB0\xB0\xB0";
  for (auto& [t, cells] : seen) {
    if (t > 0.1 && t < 0.9) {
      EXPECT_EQ(cells, lit) << t;
    }
    if (t > 1.1 && t < 1.9) {
      EXPECT_EQ(cells, oneDark) << t;
    }
    if (t > 2.1 && t < 2.9) {
      EXPECT_EQ(cells, twoDark) << t;
    }
    if (t > 4.5) {
      EXPECT_EQ(cells, last) << t;
    }
  }
}

// The bars stay inside the start display's window: the gaps between their blocks stay
// where they are, and nothing is drawn below the window.
TEST_F(StartSequence, LightBarsStayInTheirWindow) {
  for (int procedure : {2, 4}) {
    settings::settings.StartProcedure = procedure;
    std::vector<std::string> wrong;
    probes.push_back([&] {
      if (!Race.LapsBlocked) return;
      for (int x : {5, 65}) {
        for (int y = 2; y <= 20; ++y) {
          bool gap = (y - 1) % 4 == 0;  // rows 5, 9, 13 and 17 lie between the blocks
          bool bar = Char(x, y) == 0xDB || Char(x, y) == 0xB0;
          if (bar == gap) wrong.push_back(std::to_string(x) + "," + std::to_string(y));
        }
        if (Char(x, 21) == 0xDB || Char(x, 21) == 0xB0) wrong.push_back("row 21");
      }
    });
    Run(true);
    EXPECT_TRUE(wrong.empty()) << procedure << ": " << wrong.front();
    probes.clear();
    Fresh();
  }
}

// The countdown figure clears only its own field: the race screen's lane headers and driver
// names stay above it (with four lanes, lanes 1 to 3 stand in the sequence window).
class CountdownScreen : public StartSequence, public ::testing::WithParamInterface<int> {};

TEST_P(CountdownScreen, KeepsTheLaneHeaders) {
  settings::settings.StartProcedure = GetParam();
  ASSERT_TRUE(settings::PrepareDataFolder());
  ASSERT_TRUE(settings::LoadLanguage());
  for (int lane = 1; lane <= 4; ++lane)
    drivers::LaneShortNames[lane] =
        std::string("Anna  Bernd Carla Dora  ").substr((lane - 1) * 6, 6);
  display::DrawRaceScreen();
  std::unique_ptr<::testing::AssertionResult> page;
  probes.push_back([&] {
    if (page == nullptr && Race.LapsBlocked && ClockMs() - kTen >= 2500)
      page = std::make_unique<::testing::AssertionResult>(
          testsupport::ExpectScreen("countdown-procedure-" + std::to_string(GetParam())));
  });
  Run(true);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(*page);
}

INSTANTIATE_TEST_SUITE_P(Digits, CountdownScreen, ::testing::Values(1, 2),
                         [](const auto& info) { return "Procedure" + std::to_string(info.param); });

TEST_F(StartSequence, TickAnimationTicksEveryFifthOfASecond) {
  settings::settings.StartProcedure = 3;
  Run(true);
  std::vector<int64_t> ticks;
  for (const test::Tone& t : test::Tones()) {
    if (t.hz == 200) ticks.push_back(t.length_ms);
  }
  // Five seconds of ticks; none starts as the race does, so every one sounds whole.
  EXPECT_EQ(ticks.size(), 25u);
  for (int64_t length : ticks) EXPECT_NEAR(length, 100, 2);
  settings::settings.SignalToneMs = 0;  // silent ticks
  Fresh();
  Run(true);
  EXPECT_EQ(TonesAt(200), 0);
}

TEST_F(StartSequence, EscStartsTheRaceAtOnce) {
  test::PushKeyAt(kTen + 1500, test::kEsc);
  Laps(1, 5000, 3000, 5);
  Run(true);
  EXPECT_NEAR(MeasuredCountdown(), 1.5, 0.05);
  EXPECT_FALSE(Race.RaceAborted);
  EXPECT_GE(Elapsed(), 10.0);  // the race ran its whole time
  EXPECT_GT(Lanes.LapCount[1], 0);
}

class FalseStart : public StartSequence {
 protected:
  void SetUp() override {
    StartSequence::SetUp();
    settings::settings.CountdownPower = true;
    // The interface clock stands at about 1 s when the countdown starts.
    sim::QueuePass(2, 3000);
  }
};

TEST_F(FalseStart, WithAbortCutsEveryLaneAndEndsTheRace) {
  settings::settings.FalseStartAborts = true;
  std::string message;
  probes.push_back([&] {
    if (Race.RaceAborted && message.empty()) message = platform::ScreenRowUtf8(24);
  });
  test::PushKeyAt(kTen + 8000, test::kEnter);
  Run(true);
  EXPECT_TRUE(Race.RaceAborted);
  EXPECT_NE(message.find("2  -  "), std::string::npos) << message;
  std::vector<std::string> sent = LoggedTexts();
  int abort = IndexOf(sent, "B10;");
  ASSERT_GE(abort, 0);
  for (const char* lane : {"B20;", "B30;", "B40;"}) EXPECT_GT(IndexOf(sent, lane, abort), abort);
  // After the abort the lanes stay off, no clock is asked for and no light shows the start.
  for (size_t i = static_cast<size_t>(abort); i < sent.size(); ++i) {
    const std::string& m = sent[i];
    EXPECT_FALSE(m.size() == 4 && m[0] == 'B' && m[2] == '1') << m;
    EXPECT_NE(m, "H1;");
    EXPECT_NE(m, "A00;");  // all lights out: the start in light mode 3
  }
  EXPECT_EQ(sent.back(), "A01;");  // red after the reset
  // No race, no end tone, no post-race wait: back right after the key.
  EXPECT_EQ(Lanes.LapCount[2], 0);
  EXPECT_EQ(TonesAt(800), 0);
  EXPECT_LT(ClockMs() - (kTen + 8000), 200);
}

TEST_F(FalseStart, WithPenaltyTheLaneWaitsForItsPowerAndStartsFromTheLine) {
  std::string message;
  probes.push_back([&] {
    if (Lanes.FalseStartLane[2] && Race.LapsBlocked) message = platform::ScreenRowUtf8(24);
  });
  Laps(1, 7000, 3000, 5);
  Laps(2, 8000, 3000, 5);  // 8 s: 2 s into the race, before its power came back
  Run(true);
  EXPECT_FALSE(Race.RaceAborted);
  EXPECT_NE(message.find(" 2"), std::string::npos) << message;
  std::vector<std::string> sent = LoggedTexts();
  int off = IndexOf(sent, "B20;");
  int start = IndexOf(sent, "H1;");
  ASSERT_GE(off, 0);
  EXPECT_LT(off, start);
  // The other lanes have their power from the countdown, lane 2 only after PowerOnDelay.
  EXPECT_EQ(IndexOf(sent, "B21;", off), -1);
  const Message* on = Find("B01;");
  ASSERT_NE(on, nullptr);
  EXPECT_GE(on->elapsed, 3.0);
  EXPECT_LT(on->elapsed, 3.1);
  EXPECT_FALSE(Lanes.FalseStartLane[2]);
  // The start pass at the start (6 s) is the line: the pass at 8 s falls below the raised
  // limit of 2 + 3 s and is dropped; the one at 11 s is lap 1, from the line.
  EXPECT_TRUE(Lanes.LaneStarted[2]);
  EXPECT_EQ(Race.RaceStartStamp, 6.0);
  EXPECT_EQ(Lanes.LapCount[2], 2);
  EXPECT_NEAR(platform::FromReal48(core::Laps.Records[2][0].LapTime), 5.0, 0.001);
}

TEST_F(FalseStart, PassesInTheFirstHalfSecondAreTheCarsOnTheLine) {
  Fresh();
  sim::QueuePass(3, 1200);  // 0.2 s into the countdown
  Run(true);
  EXPECT_FALSE(Race.RaceAborted);
  EXPECT_FALSE(Lanes.FalseStartLane[3]);
  std::vector<std::string> sent = LoggedTexts();
  int off = IndexOf(sent, "B30;");
  EXPECT_TRUE(off == -1 || off > IndexOf(sent, "H1;"));
}

}  // namespace
}  // namespace scenario
