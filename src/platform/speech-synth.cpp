#include "platform/speech-synth.h"

#include <espeak-ng/espeak_ng.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "platform/tone-synth.h"

namespace platform {

namespace {

constexpr int kPieceMs = 20;  // speech handed over in pieces of this length

// The library keeps global state: one speaker at a time, and a thread that would have to wait
// for another gives up instead.
std::mutex library;
bool loaded = false;
std::string load_error;
int library_rate = 0;
std::string current_voice;

// Linear interpolation from the library's rate up to the card's, carried across pieces.
struct Resampler {
  double step = 1;  // input samples per output sample
  double at = 0;    // position of the next output between prev (0) and the next input (1)
  double prev = 0;
  std::vector<int16_t> out;

  void Take(const short* in, int count) {
    out.clear();
    for (int i = 0; i < count; ++i) {
      double next = in[i] * kSpeechLevel;
      for (; at < 1; at += step)
        out.push_back(static_cast<int16_t>(std::lround(prev + (next - prev) * at)));
      at -= 1;
      prev = next;
    }
  }
};

struct Speaking {
  const SpeechSink* take;
  Resampler resampler;
  bool stopped = false;
};

int OnSpeech(short* wav, int count, espeak_EVENT* events) {
  auto* speaking = static_cast<Speaking*>(events ? events->user_data : nullptr);
  if (!speaking || !wav || count <= 0) return 0;
  speaking->resampler.Take(wav, count);
  const auto& out = speaking->resampler.out;
  if (!(*speaking->take)(out.data(), static_cast<int>(out.size()))) speaking->stopped = true;
  return speaking->stopped ? 1 : 0;
}

std::string StatusText(espeak_ng_STATUS status) {
  char text[160] = {};
  espeak_ng_GetStatusCodeMessage(status, text, sizeof text);
  return text;
}

void Load() {
  loaded = true;
  espeak_ng_InitializePath(nullptr);
  espeak_ng_STATUS status = espeak_ng_Initialize(nullptr);
  if (status == ENS_OK)
    status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, kPieceMs, nullptr);
  if (status != ENS_OK) {
    load_error = "espeak-ng: " + StatusText(status);
    return;
  }
  library_rate = espeak_ng_GetSampleRate();
  espeak_SetSynthCallback(OnSpeech);
}

}  // namespace

bool SpeechReady(std::string& error) {
  std::unique_lock<std::mutex> lk(library, std::try_to_lock);
  if (!lk.owns_lock()) {
    error = "espeak-ng busy";
    return false;
  }
  if (!loaded) Load();
  error = load_error;
  return library_rate > 0;
}

bool Speak(const std::string& voice, const std::string& text, const SpeechSink& take) {
  std::unique_lock<std::mutex> lk(library, std::try_to_lock);
  if (!lk.owns_lock()) return false;
  if (!loaded) Load();
  if (library_rate <= 0) return false;
  if (voice != current_voice) {
    if (espeak_ng_SetVoiceByName(voice.c_str()) != ENS_OK) return false;
    current_voice = voice;
  }
  Speaking speaking{&take, {}, false};
  speaking.resampler.step = static_cast<double>(library_rate) / kSoundRate;
  espeak_ng_STATUS status = espeak_ng_Synthesize(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                                 espeakCHARS_UTF8, nullptr, &speaking);
  return status == ENS_OK && !speaking.stopped;
}

}  // namespace platform
