// The speaker's synthesis: pitch, length and fades of the rendered tones, and silence.
#include "platform/tone-synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "support/tone-analysis.h"

namespace {

using testsupport::HearTones;
using testsupport::kFramesPerMs;

// Silence, then each (hz, ms) in turn; hz 0 is a pause.
std::vector<int16_t> Render(const std::vector<std::pair<int, int>>& steps) {
  platform::ToneSynth synth;
  std::vector<int16_t> out;
  for (auto [hz, ms] : steps) {
    platform::SynthAsk(synth, hz);
    size_t at = out.size();
    out.resize(at + static_cast<size_t>(ms * kFramesPerMs));
    platform::SynthRender(synth, out.data() + at, static_cast<int>(out.size() - at));
  }
  return out;
}

// The largest step between neighbouring samples: a click is a step far above what the sine
// itself makes.
int LargestStep(const std::vector<int16_t>& s) {
  int largest = 0;
  for (size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
  return largest;
}
int SineStep(int hz) {
  return static_cast<int>(
      std::ceil(platform::kToneLevel * 32767 * 2 * std::numbers::pi * hz / platform::kSoundRate));
}

struct PitchCase {
  int hz;
  int ms;
};

TEST(ToneSynth, SoundsThePitchAndLengthAsked) {
  const PitchCase kCases[] = {{200, 100}, {500, 40}, {800, 300}, {1000, 15}, {3000, 1000}};
  for (const PitchCase& c : kCases) {
    std::vector<int16_t> s = Render({{0, 50}, {c.hz, c.ms}, {0, 50}});
    auto heard = HearTones(s);
    ASSERT_EQ(heard.size(), 1u) << c.hz;
    EXPECT_NEAR(heard[0].hz, c.hz, c.hz * 0.005) << c.hz;
    EXPECT_NEAR(heard[0].length_ms, c.ms, 1.5) << c.hz;
    EXPECT_NEAR(heard[0].start_ms, 50 + platform::kRampFrames / 2 / kFramesPerMs, 1.5) << c.hz;
    // The sound starts at the request and has faded out a ramp after the end.
    EXPECT_NEAR(heard[0].first, 50 * kFramesPerMs, 0.1 * kFramesPerMs) << c.hz;
    EXPECT_LE(heard[0].last, static_cast<long>((50 + c.ms) * kFramesPerMs) + platform::kRampFrames)
        << c.hz;
  }
}

TEST(ToneSynth, FadesInAndOutWithoutAClick) {
  // Ends at every phase of the sine, and a change of pitch without a pause between.
  for (int ms : {20, 21, 22, 23}) {
    for (int hz : {200, 800, 2500}) {
      std::vector<int16_t> s = Render({{hz, ms}, {0, 10}});
      EXPECT_LE(LargestStep(s), SineStep(hz)) << hz << " Hz, " << ms << " ms";
      EXPECT_EQ(s.back(), 0);
    }
  }
  std::vector<int16_t> change = Render({{800, 33}, {200, 33}, {0, 10}});
  EXPECT_LE(LargestStep(change), SineStep(800));
  const auto middle = change.begin() + static_cast<long>(33 * kFramesPerMs);
  // The old pitch fades out in the first ramp after the change, then the new one comes in.
  const auto faded = middle + platform::kRampFrames;
  EXPECT_EQ(*(faded - 1), 0);
  auto first = HearTones({change.begin(), faded});
  auto second = HearTones({faded, change.end()});
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_NEAR(first[0].hz, 800, 8);
  EXPECT_NEAR(second[0].hz, 200, 2);
  EXPECT_NEAR(second[0].start_ms, platform::kRampFrames / 2 / kFramesPerMs, 1.5);
  // The fade is a few milliseconds: quiet in the first, at full level after it.
  std::vector<int16_t> s = Render({{1000, 50}});
  int early = 0, later = 0;
  for (int i = 0; i < static_cast<int>(kFramesPerMs); ++i) early = std::max(early, std::abs(s[i]));
  for (size_t i = platform::kRampFrames; i < s.size(); ++i) later = std::max(later, std::abs(s[i]));
  EXPECT_LT(early, later / 10);
  EXPECT_GE(later, static_cast<int>(platform::kToneLevel * 32767) - 1);
}

TEST(ToneSynth, SilenceForNoToneAndForPitchesItCannotRender) {
  for (int hz : {0, -800, platform::kSoundRate / 2, 100000}) {
    platform::ToneSynth synth;
    platform::SynthAsk(synth, hz);
    std::vector<int16_t> s(4800, 1);
    platform::SynthRender(synth, s.data(), static_cast<int>(s.size()));
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](int16_t v) { return v == 0; })) << hz;
    EXPECT_TRUE(platform::SynthSilent(synth)) << hz;
  }
  platform::ToneSynth synth;
  platform::SynthAsk(synth, 800);
  EXPECT_FALSE(platform::SynthSilent(synth));
  std::vector<int16_t> s(480);
  platform::SynthRender(synth, s.data(), 480);
  platform::SynthAsk(synth, 0);
  EXPECT_FALSE(platform::SynthSilent(synth)) << "still fading out";
  platform::SynthRender(synth, s.data(), platform::kRampFrames);
  EXPECT_TRUE(platform::SynthSilent(synth));
}

}  // namespace
