// The sound card's thread: it opens an ALSA playback device, takes the latest tone request
// and keeps a few milliseconds of rendered sound queued ahead of the card.
#pragma once

#include <string>

#include "platform/speech-queue.h"

namespace platform::card {

enum class CardState { kClosed, kOpening, kPlaying, kFailed };

// Starts the thread on device; it opens the device and plays from then on, with speech
// when asked for (its voices load after the device opened). Opening again closes the one
// before.
void Open(const std::string& device, bool speech = false);
// Waits up to wait_ms for the open to succeed or fail; the state then.
CardState AwaitOpen(int wait_ms);
// Stops the thread. A thread stuck in the device is left behind rather than waited for.
void Close();

CardState State();
std::string Error();  // why it failed, when it did

// How long after its request the latest tone will be heard: its wait to be written plus the
// sound queued ahead of it, in microseconds; -1 before the first. For the benchmarks.
long StartLatencyUs();

// The request: hz > 0 a tone, 0 silence. Holds the lock only to store it.
void Tone(int hz);

// Hands a call to the thread, which speaks it over the tones; never waits for the thread.
void Say(SpeechCall call);

enum class SpeechState { kOff, kLoading, kReady, kFailed };
SpeechState Speech();
std::string SpeechError();  // why the voices could not be loaded
// From a call's hand-over to its first sample heard, as StartLatencyUs; -1 before the first.
long SpeechLatencyUs();

// Queued sound ahead of the card while it plays: a new tone is heard after at most this.
constexpr int kQueuedMs = 12;

}  // namespace platform::card
