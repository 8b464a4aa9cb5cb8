// The speaker's sound: a sine at the frequency asked for, faded in and out over a few
// milliseconds, since a tone that starts or stops at full level clicks.
#pragma once

#include <cstdint>

namespace platform {

constexpr int kSoundRate = 48000;                   // frames per second, mono
constexpr int kRampFrames = kSoundRate * 4 / 1000;  // 4 ms of fade at each end
constexpr int kHighestToneHz = kSoundRate / 2 - 1;  // above this a sine cannot be rendered
constexpr double kToneLevel = 0.3;                  // of full scale: loud, never clipped

struct ToneSynth {
  int asked_hz = 0;     // what the program asked for; 0 is silence
  int sounding_hz = 0;  // what sounds now: a new pitch waits until the old one faded out
  double phase = 0;     // of the sine, in turns (0 to 1)
  int ramp = 0;         // 0 (silent) to kRampFrames (full level)
};

// Asks for a tone (hz > 0) or for silence (0). Frequencies the card cannot render are silence.
void SynthAsk(ToneSynth& synth, int hz);
// Renders the next frames into out.
void SynthRender(ToneSynth& synth, int16_t* out, int frames);
// True while the synth gives only zeros and will go on doing so until asked again.
bool SynthSilent(const ToneSynth& synth);

}  // namespace platform
