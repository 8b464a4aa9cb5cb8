/*
 * Keeps the sound choice in one file-level record and passes tones and spoken calls to the card
 * thread. StartSound stops any card before, stores the new choice and opens the card only for auto
 * or card, waiting a bounded time for it. The status line is built from the mode, the card's state
 * and its speech state. TakeSoundNotice records the text shown, and SoundNoticePending compares
 * the current text with it, so a card that answers late or is lost shows up again.
 */
#include "platform/sound.h"

#include "platform/sound-card.h"

namespace platform {

namespace {

struct SoundChoice {
  SoundMode mode = SoundMode::kBell;  // what the terminal gave before there was a card
  std::string device;
  bool speech = false;
  // Empty until the first TakeSoundNotice, and while empty no notice is ever pending.
  std::string shown;  // the status text last taken
};
SoundChoice sound;

struct ModeName {
  const char* name;
  SoundMode mode;
};
constexpr ModeName kModeNames[] = {
    {"auto", SoundMode::kAuto},
    {"card", SoundMode::kCard},
    {"bell", SoundMode::kBell},
    {"off", SoundMode::kOff},
};

bool WantsCard() {
  return sound.mode == SoundMode::kAuto || sound.mode == SoundMode::kCard;
}

}  // namespace

bool ParseSoundMode(std::string_view text, SoundMode& mode) {
  for (const ModeName& m : kModeNames) {
    if (text == m.name) {
      mode = m.mode;
      return true;
    }
  }
  return false;
}

void StartSound(SoundMode mode, const std::string& device, bool speech) {
  StopSound();
  sound.mode = mode;
  sound.device = device;
  sound.speech = speech;
  // A new choice starts with no notice pending until its text is taken.
  sound.shown.clear();
  if (!WantsCard()) return;
  card::Open(device, speech);
  // The state reached is not kept: CurrentSoundOutput and the status text ask the card each time,
  // so a card that opens after the wait is used from then on.
  card::AwaitOpen(kSoundOpenWaitMs);
}

void StopSound() {
  card::Close();
}

SoundMode CurrentSoundMode() {
  return sound.mode;
}

SoundOutput CurrentSoundOutput() {
  if (sound.mode == SoundMode::kOff) return SoundOutput::kNone;
  if (sound.mode == SoundMode::kBell) return SoundOutput::kBell;
  // Only reached in auto or card mode.
  if (card::State() == card::CardState::kPlaying) return SoundOutput::kCard;
  // A card that is still opening or was lost: auto rings the bell meanwhile.
  return sound.mode == SoundMode::kAuto ? SoundOutput::kBell : SoundOutput::kNone;
}

void SoundTone(int hz) {
  card::Tone(hz);
}

long SoundStartLatencyUs() {
  return card::StartLatencyUs();
}

void SoundSay(int kind, bool keep, std::string voice, std::string text) {
  SpeechCall call;
  call.kind = kind;
  call.keep = keep;
  call.voice = std::move(voice);
  call.text = std::move(text);
  card::Say(std::move(call));
}

long SpeechStartLatencyUs() {
  return card::SpeechLatencyUs();
}

// Right after the choice of output, before the reason the card is not used.
static std::string SpeechNote() {
  if (!sound.speech) return "";
  if (card::State() != card::CardState::kPlaying) return ", voice needs the card";
  switch (card::Speech()) {
    case card::SpeechState::kReady:
    case card::SpeechState::kLoading:
      return ", voice";
    case card::SpeechState::kFailed:
      return ", no voice (" + card::SpeechError() + ")";
    case card::SpeechState::kOff:
      break;
  }
  return "";
}

static std::string OutputText() {
  switch (sound.mode) {
    case SoundMode::kOff:
      return "Sound: off";
    case SoundMode::kBell:
      return "Sound: bell";
    case SoundMode::kAuto:
    case SoundMode::kCard:
      break;
  }
  // The output used meanwhile: auto falls back to the bell, card stays silent.
  std::string instead = sound.mode == SoundMode::kAuto ? "Sound: bell (" : "Sound: off (";
  switch (card::State()) {
    case card::CardState::kPlaying:
      return sound.device == "default" ? "Sound: card" : "Sound: card " + sound.device;
    case card::CardState::kOpening:
      return instead + sound.device + " does not answer)";
    case card::CardState::kFailed:
    case card::CardState::kClosed:
      break;
  }
  std::string why = card::Error();
  // A card that failed without a message, or was closed, reads as "closed".
  return instead + sound.device + (why.empty() ? " closed)" : ": " + why + ")");
}

std::string SoundStatusText() {
  std::string text = OutputText();
  std::string note = SpeechNote();
  // The speech note goes before the reason in brackets, e.g. "Sound: bell (default does not
  // answer)" becomes "Sound: bell, voice needs the card (default does not answer)"; with no reason
  // it goes at the end.
  size_t reason = text.find(" (");
  return text.insert(reason == std::string::npos ? text.size() : reason, note);
}

bool SoundNoticePending() {
  return !sound.shown.empty() && SoundStatusText() != sound.shown;
}

int SoundNoticeWaitMs() {
  constexpr int kUnsettledMs = 1000, kSettledMs = 10000;
  // The same test as WantsCard; bell and off never change, so they are looked at rarely.
  const bool card = sound.mode == SoundMode::kAuto || sound.mode == SoundMode::kCard;
  if (!card) return kSettledMs;
  const bool unsettled =
      card::State() == card::CardState::kOpening || card::Speech() == card::SpeechState::kLoading;
  return unsettled ? kUnsettledMs : kSettledMs;
}

std::string TakeSoundNotice() {
  sound.shown = SoundStatusText();
  return sound.shown;
}

}  // namespace platform
