// Listening to rendered sound in tests: the tones in a stretch of samples, each with its
// start, length and pitch, measured from the samples alone.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/test-backend.h"
#include "platform/tone-synth.h"

namespace testsupport {

constexpr double kFramesPerMs = platform::kSoundRate / 1000.0;

struct HeardTone {
  long first = 0, last = 0;  // first and last sample that is not silence
  double start_ms = 0;       // where the sound first reaches half its full level
  double length_ms = 0;      // from there to where it last does
  double hz = 0;             // from the rising zero crossings
};

// A tone ends where more than gap_ms of exact silence follows.
inline std::vector<HeardTone> HearTones(const std::vector<int16_t>& samples, double gap_ms = 2) {
  const long gap = static_cast<long>(gap_ms * kFramesPerMs);
  const int half = static_cast<int>(platform::kToneLevel * 32767 / 2);
  std::vector<HeardTone> tones;
  const long n = static_cast<long>(samples.size());
  long i = 0;
  while (i < n) {
    if (samples[i] == 0) {
      ++i;
      continue;
    }
    HeardTone t;
    t.first = t.last = i;
    for (long zeros = 0; i < n && zeros <= gap; ++i) {
      zeros = samples[i] == 0 ? zeros + 1 : 0;
      if (samples[i] != 0) t.last = i;
    }
    long loud_first = -1, loud_last = -1, rise_first = -1, rise_last = -1, rises = 0;
    for (long k = t.first; k <= t.last; ++k) {
      if (std::abs(samples[k]) >= half) {
        if (loud_first < 0) loud_first = k;
        loud_last = k;
      }
      if (k > t.first && samples[k - 1] < 0 && samples[k] >= 0) {
        if (rise_first < 0) rise_first = k;
        rise_last = k;
        ++rises;
      }
    }
    if (loud_first >= 0) {
      t.start_ms = loud_first / kFramesPerMs;
      t.length_ms = (loud_last - loud_first) / kFramesPerMs;
    }
    if (rises > 1) t.hz = (rises - 1) * 1000.0 / ((rise_last - rise_first) / kFramesPerMs);
    tones.push_back(t);
  }
  return tones;
}

// The tones the scripted backend recorded, played through the speaker's synthesis into
// memory, sample-exact at their clock times from from_ms to to_ms.
inline std::vector<int16_t> RenderRecordedTones(const std::vector<platform::test::Tone>& asked,
                                                int64_t from_ms, int64_t to_ms) {
  auto frame = [&](int64_t ms) {
    return static_cast<size_t>((std::max(ms, from_ms) - from_ms) * kFramesPerMs);
  };
  std::vector<int16_t> out(frame(to_ms), 0);
  platform::ToneSynth synth;
  size_t at = 0;
  auto render_to = [&](size_t end) {
    end = std::min(end, out.size());
    if (end > at) platform::SynthRender(synth, out.data() + at, static_cast<int>(end - at));
    at = std::max(at, end);
  };
  for (const platform::test::Tone& t : asked) {
    render_to(frame(t.start_ms));
    platform::SynthAsk(synth, t.hz);
    if (t.length_ms < 0) continue;  // still sounding at the end
    render_to(frame(t.start_ms + t.length_ms));
    platform::SynthAsk(synth, 0);
  }
  render_to(out.size());
  return out;
}

}  // namespace testsupport
