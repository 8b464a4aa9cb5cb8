// Listening to rendered sound in tests: the tones in a stretch of samples, each with its
// start, length and pitch, measured from the samples alone.
#pragma once

#include <algorithm>
#include <cmath>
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

// Listening for speech: 10 ms windows, each with its loudness and the level of one pitch.
constexpr int kWindowFrames = platform::kSoundRate / 100;

struct Window {
  double rms = 0;
  double crossings = 0;  // rising zero crossings: a steady tone keeps them, a voice does not
};

inline std::vector<Window> Windows(const std::vector<int16_t>& samples) {
  std::vector<Window> windows;
  for (size_t from = 0; from + kWindowFrames <= samples.size(); from += kWindowFrames) {
    Window w;
    double sum = 0;
    for (size_t k = from; k < from + kWindowFrames; ++k) {
      sum += static_cast<double>(samples[k]) * samples[k];
      if (k > from && samples[k - 1] < 0 && samples[k] >= 0) ++w.crossings;
    }
    w.rms = std::sqrt(sum / kWindowFrames);
    windows.push_back(w);
  }
  return windows;
}

// The amplitude of hz in samples[from, from + frames) (Goertzel).
inline double PitchLevel(const std::vector<int16_t>& samples, size_t from, size_t frames,
                         double hz) {
  const double k = 2 * std::cos(2 * M_PI * hz / platform::kSoundRate);
  double s1 = 0, s2 = 0;
  for (size_t i = from; i < from + frames && i < samples.size(); ++i) {
    double s0 = samples[i] + k * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  double power = s1 * s1 + s2 * s2 - k * s1 * s2;
  return 2 * std::sqrt(std::max(0.0, power)) / static_cast<double>(frames);
}

// A stretch of sound whose pauses are shorter than gap_ms: a spoken call (its commas pause
// for about 300 ms, calls half a second and more), or a tone.
struct Utterance {
  size_t first = 0, last = 0;  // windows
  double length_ms = 0;
  bool varies = false;  // its crossings change from window to window as a voice's do, not a tone's
};

inline std::vector<Utterance> HearUtterances(const std::vector<int16_t>& samples,
                                             double gap_ms = 450, double level = 300) {
  std::vector<Window> w = Windows(samples);
  const size_t gap = static_cast<size_t>(gap_ms / 10);
  std::vector<Utterance> heard;
  for (size_t i = 0; i < w.size(); ++i) {
    if (w[i].rms < level) continue;
    if (!heard.empty() && i - heard.back().last <= gap) {
      heard.back().last = i;
    } else {
      heard.push_back({i, i, 0, false});
    }
  }
  for (Utterance& u : heard) {
    u.length_ms = (u.last - u.first + 1) * 10.0;
    double low = 1e9, high = 0;
    // Only windows inside the sound: one at the edge of a tone holds fewer crossings.
    for (size_t i = u.first + 1; i + 1 <= u.last; ++i) {
      if (w[i - 1].rms < level || w[i].rms < level || w[i + 1].rms < level) continue;
      low = std::min(low, w[i].crossings);
      high = std::max(high, w[i].crossings);
    }
    u.varies = high - low >= 4;
  }
  return heard;
}

}  // namespace testsupport
