#include "platform/sound-card.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/speech-queue.h"
#include "platform/speech-synth.h"
#include "platform/tone-synth.h"

namespace platform::card {
namespace {

using std::chrono::milliseconds;

constexpr int kChunkFrames = kSoundRate / 400;  // 2.5 ms rendered at a time
constexpr long kQueuedFrames = kSoundRate * kQueuedMs / 1000;
constexpr unsigned kBufferUs = 50000;              // the card's buffer: room above the queue
constexpr long kIdleAfterFrames = kSoundRate / 5;  // after 200 ms of silence the stream stops
constexpr int kCloseWaitMs = 500;
// The next call is made while this much of the one before is still to be played: calls
// follow each other closely, and those that wait can still be replaced by newer ones.
constexpr long kSpeechLeadFrames = kSoundRate / 10;
constexpr long kCallPauseFrames = kSoundRate / 2;  // after each call: calls stay apart

// What the program and the sound thread share. A thread left stuck in a device keeps it
// alive after the program's side has let go.
struct Shared {
  std::mutex lock;
  std::condition_variable wake;     // a new request, or stop
  std::condition_variable settled;  // opened, failed, or finished
  int hz = 0;
  unsigned asks = 0;
  bool stop = false;
  bool finished = false;
  std::string device;
  std::string error;
  std::atomic<CardState> state{CardState::kClosed};
  std::chrono::steady_clock::time_point asked_at;  // of the latest request
  std::atomic<long> start_latency_us{-1};
  bool speech_wanted = false;
  bool speech_ready = false;
  std::string speech_error;
  SpeechQueue speech;
  std::atomic<long> speech_latency_us{-1};
};

std::shared_ptr<Shared> current;
std::thread worker;

// ALSA prints its complaints to stderr, where they would scribble over the terminal screen.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

int StartAtFirstWrite(snd_pcm_t* pcm) {
  snd_pcm_sw_params_t* sw = nullptr;
  snd_pcm_sw_params_alloca(&sw);
  int err = snd_pcm_sw_params_current(pcm, sw);
  if (err >= 0) err = snd_pcm_sw_params_set_start_threshold(pcm, sw, 1);
  if (err >= 0) err = snd_pcm_sw_params(pcm, sw);
  return err;
}

// Non-blocking: a busy or stuck device fails or makes a write wait for nothing.
snd_pcm_t* OpenPcm(const std::string& device, snd_pcm_uframes_t& buffer, std::string& error) {
  snd_pcm_t* pcm = nullptr;
  int err = snd_pcm_open(&pcm, device.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
  if (err < 0) {
    error = snd_strerror(err);
    return nullptr;
  }
  err = snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kSoundRate, 1,
                           kBufferUs);
  if (err >= 0) err = StartAtFirstWrite(pcm);
  snd_pcm_uframes_t period = 0;
  if (err >= 0) err = snd_pcm_get_params(pcm, &buffer, &period);
  if (err >= 0 && static_cast<long>(buffer) < kQueuedFrames + kChunkFrames) err = -EINVAL;
  if (err < 0) {
    error = snd_strerror(err);
    snd_pcm_close(pcm);
    return nullptr;
  }
  return pcm;
}

using SteadyClock = std::chrono::steady_clock;

struct Stream {
  snd_pcm_t* pcm = nullptr;
  long buffer = 0;
  bool running = false;
  long silent = 0;  // frames of silence written since the last sound
  // Frames written since the anchor: a device that takes everything at once (the null
  // device, a file) is paced by the clock, or the thread would render as fast as it can.
  SteadyClock::time_point anchor;
  long written = 0;
  // A tone asked for and not yet written: when it was asked, and how long it took to be
  // written plus what was queued before it, the time until the card plays it.
  bool tone_pending = false;
  SteadyClock::time_point tone_asked_at;
  long start_latency_us = -1;
  std::string error;
  // Speech made and not yet written, mixed over the tones.
  std::vector<int16_t> voice;
  size_t voice_at = 0;
  bool speech_pending = false;  // the call's first sample is still to be written
  size_t speech_first = 0;      // where in voice that sample stands
  SteadyClock::time_point speech_asked_at;
  long speech_latency_us = -1;
};

long VoiceLeft(const Stream& st) {
  return static_cast<long>(st.voice.size() - st.voice_at);
}

long LatencyUs(SteadyClock::time_point asked, long queued) {
  auto waited = std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now() - asked);
  return waited.count() + queued * 1000000L / kSoundRate;
}

// Adds the waiting speech to a rendered chunk; a sum beyond full scale is clipped.
void MixVoice(Stream& st, int16_t* chunk, int frames, long queued) {
  if (VoiceLeft(st) == 0) return;
  int n = static_cast<int>(std::min<long>(frames, VoiceLeft(st)));
  // The call may follow the end of the one before in this chunk.
  if (st.speech_pending && st.speech_first < st.voice_at + static_cast<size_t>(n)) {
    st.speech_latency_us =
        LatencyUs(st.speech_asked_at, queued + static_cast<long>(st.speech_first - st.voice_at));
    st.speech_pending = false;
  }
  for (int i = 0; i < n; ++i) {
    int sum = chunk[i] + st.voice[st.voice_at + static_cast<size_t>(i)];
    chunk[i] = static_cast<int16_t>(std::clamp(sum, -32768, 32767));
  }
  st.voice_at += static_cast<size_t>(n);
  if (VoiceLeft(st) == 0) {
    st.voice.clear();
    st.voice_at = st.speech_first = 0;
  }
}

void Anchor(Stream& st, long queued) {
  st.anchor = SteadyClock::now();
  st.written = queued;
}

// Frames written that have not been played yet; an ALSA error code when negative.
long Queued(Stream& st) {
  snd_pcm_sframes_t avail = snd_pcm_avail_update(st.pcm);
  if (avail < 0) return avail;
  long device = std::max(0L, st.buffer - static_cast<long>(avail));
  if (device > 0) {  // a device that plays in time says best what is left
    Anchor(st, device);
    return device;
  }
  auto played =
      std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now() - st.anchor);
  long paced = st.written - static_cast<long>(played.count() * kSoundRate / 1000000);
  if (paced < 0) Anchor(st, 0);
  return std::max(0L, paced);
}

// An underrun or a suspend is recovered from; anything else ends the card.
bool Recover(Stream& st, long err) {
  int r = snd_pcm_recover(st.pcm, static_cast<int>(err), 1);
  if (r < 0) st.error = snd_strerror(r);
  return r >= 0;
}

// Tops the card's queue up to kQueuedFrames. Returns the milliseconds until it wants to be
// called again, 0 when the stream went idle, -1 when the card failed.
int Feed(Stream& st, ToneSynth& synth) {
  if (!st.running) {
    int err = snd_pcm_prepare(st.pcm);
    if (err < 0 && !Recover(st, err)) return -1;
    st.running = true;
    st.silent = 0;
    Anchor(st, 0);
  }
  long queued = Queued(st);
  if (queued < 0) {
    if (!Recover(st, queued)) return -1;
    queued = 0;
    Anchor(st, 0);
  }
  int16_t chunk[kChunkFrames];
  while (queued < kQueuedFrames) {
    if (st.tone_pending) {
      st.start_latency_us = LatencyUs(st.tone_asked_at, queued);
      st.tone_pending = false;
    }
    SynthRender(synth, chunk, kChunkFrames);
    MixVoice(st, chunk, kChunkFrames, queued);
    snd_pcm_sframes_t n = snd_pcm_writei(st.pcm, chunk, kChunkFrames);
    if (n == -EAGAIN) break;
    if (n < 0) {  // the queue is lost: refill it on the next call
      if (!Recover(st, n)) return -1;
      Anchor(st, 0);
      return 1;
    }
    queued += n;
    st.written += n;
    st.silent = SynthSilent(synth) && VoiceLeft(st) == 0 ? st.silent + n : 0;
  }
  if (st.silent >= kIdleAfterFrames) {  // what is still queued is silence
    snd_pcm_drop(st.pcm);
    st.running = false;
    return 0;
  }
  // Back when half of the queue has played.
  return std::max(1L, (queued - kQueuedFrames / 2) * 1000 / kSoundRate);
}

// The requests of the program's side, taken under the lock.
struct Requests {
  unsigned seen;
  void Take(Shared& s, Stream& st, ToneSynth& synth) {
    SynthAsk(synth, s.hz);
    if (s.asks != seen && s.hz > 0) {
      st.tone_pending = true;
      st.tone_asked_at = s.asked_at;
    }
    seen = s.asks;
  }
};

// Makes the call's speech while the card goes on playing: each piece is queued for mixing
// and the card topped up, so tones keep sounding and the call starts with its first piece.
// False when the card failed meanwhile.
bool SpeakCall(Shared& s, Stream& st, ToneSynth& synth, Requests& requests,
               const SpeechCall& call) {
  st.speech_pending = true;
  st.speech_asked_at = call.asked_at;
  st.speech_first = st.voice.size();
  bool failed = false;
  Speak(call.voice, call.text, [&](const int16_t* samples, int frames) {
    st.voice.insert(st.voice.end(), samples, samples + frames);
    {
      std::lock_guard<std::mutex> lk(s.lock);
      if (s.stop) return false;
      requests.Take(s, st, synth);
    }
    failed = Feed(st, synth) < 0;
    return !failed;
  });
  if (st.speech_pending && VoiceLeft(st) == 0) {
    st.speech_pending = false;  // nothing was said
  } else {
    st.voice.insert(st.voice.end(), kCallPauseFrames, 0);
  }
  return !failed;
}

bool SpeechDue(const Shared& s, const Stream& st) {
  return s.speech_ready && !s.speech.calls.empty() && VoiceLeft(st) <= kSpeechLeadFrames;
}

void Play(Shared& s, Stream& st) {
  ToneSynth synth;
  std::unique_lock<std::mutex> lk(s.lock);
  Requests requests{s.asks - 1};
  while (!s.stop) {
    requests.Take(s, st, synth);
    auto asked = [&] { return s.stop || s.asks != requests.seen || SpeechDue(s, st); };
    int wait_ms = 0;
    SpeechCall call;
    if (SpeechDue(s, st) && NextSpeech(s.speech, call)) {
      lk.unlock();
      wait_ms = SpeakCall(s, st, synth, requests, call) ? 1 : -1;
      lk.lock();
    } else if (!st.running && SynthSilent(synth) && VoiceLeft(st) == 0) {
      s.wake.wait(lk, asked);
      continue;
    } else {
      lk.unlock();
      wait_ms = Feed(st, synth);
      lk.lock();
    }
    s.start_latency_us = st.start_latency_us;
    s.speech_latency_us = st.speech_latency_us;
    if (wait_ms < 0) {
      s.error = st.error;
      s.state = CardState::kFailed;
      return;
    }
    if (wait_ms > 0) s.wake.wait_for(lk, milliseconds(wait_ms), asked);
  }
}

// The voices load after the card opened, so the program's start does not wait for them.
void LoadSpeech(Shared& s) {
  std::string error;
  bool ready = SpeechReady(error);
  std::lock_guard<std::mutex> lk(s.lock);
  s.speech_ready = ready;
  s.speech_error = ready ? "" : error;
}

void Run(std::shared_ptr<Shared> s) {
  Stream st;
  snd_pcm_uframes_t buffer = 0;
  std::string error;
  st.pcm = OpenPcm(s->device, buffer, error);
  st.buffer = static_cast<long>(buffer);
  {
    std::lock_guard<std::mutex> lk(s->lock);
    s->error = error;
    s->state = st.pcm ? CardState::kPlaying : CardState::kFailed;
  }
  s->settled.notify_all();
  if (st.pcm) {
    if (s->speech_wanted) LoadSpeech(*s);
    Play(*s, st);
    snd_pcm_drop(st.pcm);
    snd_pcm_close(st.pcm);
  }
  {
    std::lock_guard<std::mutex> lk(s->lock);
    s->finished = true;
  }
  s->settled.notify_all();
}

}  // namespace

void Open(const std::string& device, bool speech) {
  Close();
  snd_lib_error_set_handler(QuietAlsa);
  current = std::make_shared<Shared>();
  current->device = device;
  current->speech_wanted = speech;
  current->state = CardState::kOpening;
  worker = std::thread(Run, current);
}

CardState AwaitOpen(int wait_ms) {
  if (!current) return CardState::kClosed;
  std::unique_lock<std::mutex> lk(current->lock);
  current->settled.wait_for(lk, milliseconds(wait_ms),
                            [] { return current->state != CardState::kOpening; });
  return current->state;
}

void Close() {
  if (!current) return;
  bool finished = false;
  {
    std::unique_lock<std::mutex> lk(current->lock);
    current->stop = true;
    current->wake.notify_all();
    finished =
        current->settled.wait_for(lk, milliseconds(kCloseWaitMs), [] { return current->finished; });
  }
  if (finished) {
    worker.join();
  } else {
    worker.detach();  // it owns its share of the state and ends when the device lets it
  }
  current.reset();
}

CardState State() {
  return current ? current->state.load() : CardState::kClosed;
}

std::string Error() {
  if (!current) return "";
  std::lock_guard<std::mutex> lk(current->lock);
  return current->error;
}

long StartLatencyUs() {
  return current ? current->start_latency_us.load() : -1;
}

void Tone(int hz) {
  if (!current) return;
  {
    std::lock_guard<std::mutex> lk(current->lock);
    if (current->hz == hz) return;
    current->hz = hz;
    current->asked_at = std::chrono::steady_clock::now();
    ++current->asks;
  }
  current->wake.notify_one();
}

void Say(SpeechCall call) {
  if (!current) return;
  {
    std::lock_guard<std::mutex> lk(current->lock);
    if (!current->speech_wanted) return;
    call.asked_at = std::chrono::steady_clock::now();
    QueueSpeech(current->speech, std::move(call));
  }
  current->wake.notify_one();
}

SpeechState Speech() {
  if (!current) return SpeechState::kOff;
  std::lock_guard<std::mutex> lk(current->lock);
  if (!current->speech_wanted) return SpeechState::kOff;
  if (current->speech_ready) return SpeechState::kReady;
  return current->speech_error.empty() ? SpeechState::kLoading : SpeechState::kFailed;
}

std::string SpeechError() {
  if (!current) return "";
  std::lock_guard<std::mutex> lk(current->lock);
  return current->speech_error;
}

long SpeechLatencyUs() {
  return current ? current->speech_latency_us.load() : -1;
}

}  // namespace platform::card
