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

#include "platform/tone-synth.h"

namespace platform::card {
namespace {

using std::chrono::milliseconds;

constexpr int kChunkFrames = kSoundRate / 400;  // 2.5 ms rendered at a time
constexpr long kQueuedFrames = kSoundRate * kQueuedMs / 1000;
constexpr unsigned kBufferUs = 50000;              // the card's buffer: room above the queue
constexpr long kIdleAfterFrames = kSoundRate / 5;  // after 200 ms of silence the stream stops
constexpr int kCloseWaitMs = 500;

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
};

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
      auto waited = std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now() -
                                                                          st.tone_asked_at);
      st.start_latency_us = waited.count() + queued * 1000000L / kSoundRate;
      st.tone_pending = false;
    }
    SynthRender(synth, chunk, kChunkFrames);
    snd_pcm_sframes_t n = snd_pcm_writei(st.pcm, chunk, kChunkFrames);
    if (n == -EAGAIN) break;
    if (n < 0) {  // the queue is lost: refill it on the next call
      if (!Recover(st, n)) return -1;
      Anchor(st, 0);
      return 1;
    }
    queued += n;
    st.written += n;
    st.silent = SynthSilent(synth) ? st.silent + n : 0;
  }
  if (st.silent >= kIdleAfterFrames) {  // what is still queued is silence
    snd_pcm_drop(st.pcm);
    st.running = false;
    return 0;
  }
  // Back when half of the queue has played.
  return std::max(1L, (queued - kQueuedFrames / 2) * 1000 / kSoundRate);
}

void Play(Shared& s, Stream& st) {
  ToneSynth synth;
  std::unique_lock<std::mutex> lk(s.lock);
  unsigned seen = s.asks - 1;
  while (!s.stop) {
    SynthAsk(synth, s.hz);
    if (s.asks != seen && s.hz > 0) {
      st.tone_pending = true;
      st.tone_asked_at = s.asked_at;
    }
    seen = s.asks;
    auto asked = [&] { return s.stop || s.asks != seen; };
    if (!st.running && SynthSilent(synth)) {
      s.wake.wait(lk, asked);
      continue;
    }
    lk.unlock();
    int wait_ms = Feed(st, synth);
    lk.lock();
    s.start_latency_us = st.start_latency_us;
    if (wait_ms < 0) {
      s.error = st.error;
      s.state = CardState::kFailed;
      return;
    }
    if (wait_ms > 0) s.wake.wait_for(lk, milliseconds(wait_ms), asked);
  }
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

void Open(const std::string& device) {
  Close();
  snd_lib_error_set_handler(QuietAlsa);
  current = std::make_shared<Shared>();
  current->device = device;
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

}  // namespace platform::card
