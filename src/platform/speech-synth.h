// Speech from espeak-ng, at the card's rate. Only the sound card's thread speaks; the library
// is loaded once per process and kept.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// Takes each piece of speech (mono, kSoundRate) as it is made; false stops the speech.
using SpeechSink = std::function<bool(const int16_t* samples, int frames)>;

// Loads the voices on the first call; false, with why, when they cannot be had.
bool SpeechReady(std::string& error);
// Speaks text (UTF-8) with voice ("de", "en", "nl"). False when the voice or the text failed,
// or the library is busy on a thread left behind in a stuck device.
bool Speak(const std::string& voice, const std::string& text, const SpeechSink& take);

// Of full scale, like the tones: speech and a tone together stay below clipping.
constexpr double kSpeechLevel = 0.55;

}  // namespace platform
