#include "platform/tone-synth.h"

#include <cmath>
#include <numbers>

namespace platform {

void SynthAsk(ToneSynth& synth, int hz) {
  synth.asked_hz = hz > 0 && hz <= kHighestToneHz ? hz : 0;
}

bool SynthSilent(const ToneSynth& synth) {
  return synth.ramp == 0 && synth.asked_hz == 0;
}

// A raised cosine: no corner at either end of the fade, so no click.
static double RampGain(int ramp) {
  return 0.5 - 0.5 * std::cos(std::numbers::pi * ramp / kRampFrames);
}

void SynthRender(ToneSynth& synth, int16_t* out, int frames) {
  for (int i = 0; i < frames; ++i) {
    bool fading_out = synth.sounding_hz != synth.asked_hz;
    if (fading_out && synth.ramp == 0) {
      synth.sounding_hz = synth.asked_hz;
      synth.phase = 0;  // from silence, the sine starts at its zero
      fading_out = false;
    }
    if (fading_out) {
      --synth.ramp;
    } else if (synth.sounding_hz > 0 && synth.ramp < kRampFrames) {
      ++synth.ramp;
    }
    if (synth.ramp == 0) {
      out[i] = 0;
      continue;
    }
    double level = kToneLevel * 32767 * RampGain(synth.ramp);
    out[i] =
        static_cast<int16_t>(std::lround(level * std::sin(2 * std::numbers::pi * synth.phase)));
    synth.phase += static_cast<double>(synth.sounding_hz) / kSoundRate;
    if (synth.phase >= 1) synth.phase -= 1;
  }
}

}  // namespace platform
