// Cost of one pass on the race screen (as race_screen measures it) while the sound card
// plays, side by side with the same passes in silence: the card's thread must not slow the
// race loop. The card is ALSA's null device, defined in a configuration written here, so the
// thread renders and paces its sound as it would for a real card. Also measured: how long
// after its request a tone reaches the card. On a busy machine compare the cases with
// --benchmark_repetitions=8 --benchmark_enable_random_interleaving=true.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "core/globals.h"
#include "core/race-hooks.h"
#include "display/race-screen.h"
#include "platform/sound.h"
#include "race-screen-feed.h"

namespace {

enum Sounding { kSilent, kToneSounding, kToneEveryPass };

void StartNullCard(bool speech = false) {
  static const std::string conf = "/tmp/karvelon-bench-sound-" + std::to_string(getpid()) + ".conf";
  std::ofstream(conf) << "pcm.null { type null }\n";
  setenv("ALSA_CONFIG_PATH", conf.c_str(), 1);
  platform::StartSound(platform::SoundMode::kCard, "null", speech);
  std::remove(conf.c_str());
  if (platform::CurrentSoundOutput() != platform::SoundOutput::kCard) {
    std::fprintf(stderr, "%s\n", platform::SoundStatusText().c_str());
    std::abort();
  }
}

void (*repaint)(int lane) = nullptr;
long requests = 0;
void RepaintAndToggleTone(int lane) {
  repaint(lane);
  platform::SoundTone(++requests % 2 ? 800 : 0);
}

void BM_PassToScreenWithTone(benchmark::State& state) {
  auto sounding = static_cast<Sounding>(state.range(0));
  race_screen_feed::SetUpRace(1);
  StartNullCard();
  if (sounding == kToneSounding) platform::SoundTone(800);
  if (sounding == kToneEveryPass) {
    // A tone on or off with every pass's repaint: far more than a race asks for, the
    // request's lock at its busiest.
    repaint = core::raceHooks.RepaintLanePanel;
    core::raceHooks.RepaintLanePanel = RepaintAndToggleTone;
  }
  int in_race = pass_feed::TimePasses(state, [] { display::DrawRaceScreen(); });
  platform::SoundTone(0);
  if (sounding == kToneEveryPass) state.counters["requests"] = static_cast<double>(requests);
  platform::StopSound();
  for (int lane = 1; lane <= std::min(in_race, race_screen_feed::kLanes); ++lane) {
    race_screen_feed::CheckScreen(lane);
  }
}
BENCHMARK(BM_PassToScreenWithTone)
    ->Arg(kSilent)
    ->Arg(kToneSounding)
    ->Arg(kToneEveryPass)
    ->ArgName("tone");

// From a tone's request to the moment the card will play it (its wait for the thread plus the
// sound queued ahead of it), with the stream running and from an idle stream; the figure is
// that delay, not the cost of the loop.
void BM_ToneStart(benchmark::State& state) {
  bool from_idle = state.range(0) != 0;
  StartNullCard();
  double worst_ms = 0;
  for (auto _ : state) {
    platform::SoundTone(800);
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    double ms = platform::SoundStartLatencyUs() / 1000.0;
    state.SetIterationTime(ms / 1000.0);
    worst_ms = std::max(worst_ms, ms);
    platform::SoundTone(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(from_idle ? 300 : 40));
  }
  state.counters["worst_ms"] = worst_ms;
  platform::StopSound();
}
BENCHMARK(BM_ToneStart)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("from_idle")
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

// From a call's hand-over (what the race loop does in the tick of the pass) to its first
// sample on the card: the voice made on the sound thread, with the stream idle or playing a
// tone. The first call of a run loads the voices and is not counted.
void BM_SpeechStart(benchmark::State& state) {
  bool tone = state.range(0) != 0;
  StartNullCard(true);
  platform::SoundSay(0, false, "de", "Letzte Runde");
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  if (tone) platform::SoundTone(800);
  double worst_ms = 0;
  for (auto _ : state) {
    long before = platform::SpeechStartLatencyUs();
    platform::SoundSay(0, false, "de", "Schnellste Runde, Spur 2, Fahrer2, 3 Komma 4 1");
    long after = before;
    for (int i = 0; i < 400 && after == before; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      after = platform::SpeechStartLatencyUs();
    }
    double ms = after / 1000.0;
    state.SetIterationTime(ms / 1000.0);
    worst_ms = std::max(worst_ms, ms);
    std::this_thread::sleep_for(std::chrono::milliseconds(5000));  // the call (4 s) is over
  }
  state.counters["worst_ms"] = worst_ms;
  platform::SoundTone(0);
  platform::StopSound();
}
BENCHMARK(BM_SpeechStart)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("tone")
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
