// What the drivers hear from a race start on: the tones the race run asks for, rendered by
// the speaker's synthesis into memory, are heard at the pitch, time and length asked, with
// silence between them.
#include <string>

#include "core/globals.h"
#include "race-scenario.h"
#include "settings/globals.h"
#include "support/tone-analysis.h"

namespace scenario {
namespace {

using core::Race;
using testsupport::kFramesPerMs;

constexpr int kBestLapHz = 800;
constexpr int kTickHz = 200;
constexpr int kTickMs = 100;

struct StartCase {
  int procedure;
  int ticks;  // tick tones of the countdown; none starts as the race does
  const char* name;
};

class StartTones : public RaceScenario, public ::testing::WithParamInterface<StartCase> {
 protected:
  void SetUp() override {
    RaceScenario::SetUp();
    settings::settings.StartProcedure = GetParam().procedure;
    settings::settings.CountdownSeconds = 5;
    settings::settings.SignalToneMs = 300;
    settings::settings.TimeUnitSeconds = true;
    settings::settings.TimeRaceTime = 14;
    settings::settings.RunOutSeconds = 0;
    Race.TimeRaceMode = true;
  }
};

// The nominal length of a tone of that pitch.
int NominalMs(int hz) {
  return hz == kTickHz ? kTickMs : settings::settings.SignalToneMs;
}

TEST_P(StartTones, AreHeardAsAskedWithSilenceBetween) {
  // The race starts 5.2 to 8 s after the interface clock's 1 s. Lane 1: laps of 3.0, 2.5
  // and 3.0 s; lane 2: 3.5 s. Three best laps, each with its tone, then the end tone.
  sim::QueuePass(1, 12000);
  sim::QueuePass(2, 12500);
  sim::QueuePass(1, 15000);
  sim::QueuePass(2, 16000);
  sim::QueuePass(1, 17500);
  sim::QueuePass(1, 20500);
  Run(true);

  const std::vector<test::Tone>& asked = test::Tones();
  ASSERT_EQ(static_cast<int>(asked.size()), GetParam().ticks + 3 + 1);
  for (size_t i = 0; i < asked.size(); ++i) {
    const test::Tone& t = asked[i];
    ASSERT_GE(t.length_ms, 0) << "every tone ends";
    EXPECT_NEAR(t.length_ms, NominalMs(t.hz), 10) << t.hz << " Hz at " << t.start_ms;
  }
  EXPECT_EQ(asked.front().hz, GetParam().ticks ? kTickHz : kBestLapHz);
  EXPECT_EQ(asked.back().hz, kBestLapHz);

  const int64_t from = kTen, to = asked.back().start_ms + asked.back().length_ms + 500;
  std::vector<int16_t> sound = testsupport::RenderRecordedTones(asked, from, to);
  auto heard = testsupport::HearTones(sound);
  ASSERT_EQ(heard.size(), asked.size());
  size_t silent_from = 0;
  for (size_t i = 0; i < heard.size(); ++i) {
    const test::Tone& a = asked[i];
    EXPECT_NEAR(heard[i].hz, a.hz, a.hz * 0.02) << i;
    EXPECT_NEAR(heard[i].length_ms, a.length_ms, 10) << i;
    EXPECT_NEAR(heard[i].start_ms, a.start_ms - from, 10) << i;
    // Nothing sounds from the end of one tone (its fade included) to the start of the next.
    size_t tone_from = static_cast<size_t>((a.start_ms - from) * kFramesPerMs);
    for (size_t k = silent_from; k < tone_from; ++k) ASSERT_EQ(sound[k], 0) << i << " at " << k;
    silent_from = static_cast<size_t>((a.start_ms + a.length_ms - from) * kFramesPerMs) +
                  platform::kRampFrames;
  }
  for (size_t k = silent_from; k < sound.size(); ++k) ASSERT_EQ(sound[k], 0) << "after the end";
}

INSTANTIATE_TEST_SUITE_P(Procedures, StartTones,
                         ::testing::Values(StartCase{5, 0, "FiveLights"},
                                           StartCase{4, 25, "TicksAndBars"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scenario
