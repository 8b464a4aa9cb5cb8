// Where the speaker's tones go: the sound card, the terminal bell, or nowhere.
//
// The card is fed by a thread of its own. The program's side only leaves a tone request under
// a short lock, so a race never waits for a sound device, however slow or stuck it is.
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class SoundMode { kAuto, kCard, kBell, kOff };  // --sound=auto|card|bell|off
enum class SoundOutput { kNone, kCard, kBell };      // what a tone does now

// "auto", "card", "bell" or "off"; false for anything else.
bool ParseSoundMode(std::string_view text, SoundMode& mode);

// How long StartSound waits for the card to open before the program carries on.
constexpr int kSoundOpenWaitMs = 1500;

// Sets the speaker up as mode asks. With auto and card, the ALSA device (the system's
// "default" reaches PipeWire or PulseAudio on a desktop) is opened on the sound thread; auto
// falls back to the bell when it fails, card stays silent. Speech needs the card: with it,
// the calls are spoken over the tones.
void StartSound(SoundMode mode, const std::string& device = "default", bool speech = false);
// Ends the sound thread; safe to call twice. Never waits long for a stuck device.
void StopSound();

SoundMode CurrentSoundMode();
SoundOutput CurrentSoundOutput();

// The tone request: hz > 0 sounds that pitch, 0 ends the tone. Only the sound card plays it.
void SoundTone(int hz);

// A spoken call: handed to the sound thread, never waited for. Calls of one kind that wait
// are replaced by a newer one, unless kept. Goes nowhere without speech on the card.
void SoundSay(int kind, bool keep, std::string voice, std::string text);
// From the hand-over of the latest call to its first sample on the card, in microseconds
// (as SoundStartLatencyUs); -1 before the first.
long SpeechStartLatencyUs();

// How long after its request the latest tone on the card will be heard, in microseconds
// (the device's own latency not included); -1 before the first. For the benchmarks.
long SoundStartLatencyUs();

// One line for the status line: the choice and why the card is not used. Once taken, a
// change (the card lost during the run, or answering late) makes it pending.
std::string SoundStatusText();
bool SoundNoticePending();
std::string TakeSoundNotice();
// How long a wait may last before the status line must be looked at again: short while the
// card is still opening or its voices loading, long once it is settled (only a lost card
// changes it then).
int SoundNoticeWaitMs();

}  // namespace platform
