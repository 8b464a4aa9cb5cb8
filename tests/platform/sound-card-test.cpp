// The speaker through the real ALSA library: its file device (over the null device) stands
// in for the sound card, defined in an ALSA configuration that the test writes, so the device
// path runs on a machine without a card. Also the choice of output and its status line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/sound.h"
#include "support/tone-analysis.h"

namespace {

using platform::SoundMode;
using platform::SoundOutput;
using Steady = std::chrono::steady_clock;
using testsupport::kFramesPerMs;

class SoundCard : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = ::testing::TempDir() + "karvelon-sound-" + std::to_string(::getpid()) + "/";
    mkdir(dir_.c_str(), 0700);
    std::remove(Raw().c_str());
    std::ofstream conf(dir_ + "asound.conf");
    conf << "pcm.null { type null }\n"
         << "pcm.tones { type file slave.pcm \"null\" file \"" << Raw() << "\" format \"raw\" }\n"
         << "pcm.stuck { type file slave.pcm \"null\" file \"" << Fifo() << "\" format \"raw\" }\n";
    conf.close();
    // Only this configuration: no card of the machine takes part.
    setenv("ALSA_CONFIG_PATH", (dir_ + "asound.conf").c_str(), 1);
  }
  // Nothing of a test stays for the next in the same run: no pipe (a failed test may leave
  // one), no configuration, no folder.
  void TearDown() override {
    platform::StopSound();
    platform::StartSound(SoundMode::kBell);  // what the program has before the options
    unlink(Fifo().c_str());
    unsetenv("ALSA_CONFIG_PATH");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  std::string Raw() const { return dir_ + "tones.raw"; }
  std::string Fifo() const { return dir_ + "stuck.fifo"; }

  std::vector<int16_t> Played() const {
    std::ifstream in(Raw(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
  }

  // What the card played once `calls` utterances were heard and a second passed after the
  // last (a second of quiet written, or nothing written, which the device does when it has
  // nothing to play), or when a generous limit passed: the machine's speed decides nothing.
  std::vector<int16_t> PlayedAfterCalls(size_t calls) const {
    const auto until = Steady::now() + std::chrono::seconds(60);
    std::vector<int16_t> played;
    auto grown = Steady::now();
    while (Steady::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      std::vector<int16_t> now = Played();
      if (now.size() != played.size()) grown = Steady::now();
      played = std::move(now);
      const auto heard = testsupport::HearUtterances(played);
      const size_t windows = played.size() / testsupport::kWindowFrames;
      const bool quiet = windows > (heard.empty() ? 0 : heard.back().last) + 100 ||
                         Steady::now() - grown > std::chrono::seconds(1);
      if (heard.size() >= calls && quiet) break;
    }
    return played;
  }

  // Waits (with the same limit) until the card plays more than silence.
  void AwaitSound() const {
    const auto until = Steady::now() + std::chrono::seconds(60);
    while (Steady::now() < until && testsupport::HearUtterances(Played(), 450, 300).empty())
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }

  std::string dir_;
};

void SoundFor(int hz, int ms) {
  platform::SoundTone(hz);
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  platform::SoundTone(0);
}

TEST_F(SoundCard, TonesReachTheDeviceAtTheirPitchWithSilenceBetween) {
  platform::StartSound(SoundMode::kCard, "tones");
  ASSERT_EQ(platform::CurrentSoundOutput(), SoundOutput::kCard) << platform::SoundStatusText();
  EXPECT_EQ(platform::SoundStatusText(), "Sound: card tones");
  struct Asked {
    int hz, ms, pause_ms;  // the last pause lets the stream go idle and start again
  };
  const Asked kTones[] = {{800, 300, 80}, {200, 100, 400}, {1000, 150, 50}};
  for (const Asked& t : kTones) {
    SoundFor(t.hz, t.ms);
    std::this_thread::sleep_for(std::chrono::milliseconds(t.pause_ms));
  }
  platform::StopSound();

  auto heard = testsupport::HearTones(Played(), 10);
  ASSERT_EQ(heard.size(), std::size(kTones));
  for (size_t i = 0; i < heard.size(); ++i) {
    EXPECT_NEAR(heard[i].hz, kTones[i].hz, kTones[i].hz * 0.02) << i;
    // Paced by a thread on a busy machine: the length only roughly.
    EXPECT_GT(heard[i].length_ms, kTones[i].ms * 0.5) << i;
    EXPECT_LT(heard[i].length_ms, kTones[i].ms * 1.5) << i;
  }
  EXPECT_LT(heard[0].first, kFramesPerMs) << "the stream starts with the tone";
}

TEST_F(SoundCard, AutoFallsBackToTheBellWhenNoCardOpens) {
  struct Case {
    SoundMode mode;
    SoundOutput output;
    std::string status_start;
  };
  const Case kCases[] = {
      {SoundMode::kAuto, SoundOutput::kBell, "Sound: bell (nonesuch: "},
      {SoundMode::kCard, SoundOutput::kNone, "Sound: off (nonesuch: "},
      {SoundMode::kBell, SoundOutput::kBell, "Sound: bell"},
      {SoundMode::kOff, SoundOutput::kNone, "Sound: off"},
  };
  for (const Case& c : kCases) {
    platform::StartSound(c.mode, "nonesuch");
    EXPECT_EQ(platform::CurrentSoundOutput(), c.output) << c.status_start;
    std::string status = platform::SoundStatusText();
    EXPECT_EQ(status.substr(0, c.status_start.size()), c.status_start) << status;
    platform::SoundTone(800);  // goes nowhere, harms nothing
    platform::SoundTone(0);
  }
  platform::StartSound(SoundMode::kAuto, "nonesuch");
  EXPECT_GT(platform::SoundStatusText().size(), std::string("Sound: bell (nonesuch: )").size())
      << "says why";
}

TEST_F(SoundCard, AStuckDeviceStallsNeitherTheTonesNorTheEnd) {
  // A file device writing into a pipe nobody reads: opening it waits for ever.
  ASSERT_EQ(mkfifo(Fifo().c_str(), 0600), 0);
  auto started = Steady::now();
  platform::StartSound(SoundMode::kAuto, "stuck");
  auto waited = Steady::now() - started;
  EXPECT_LT(waited, std::chrono::milliseconds(platform::kSoundOpenWaitMs + 1000));
  EXPECT_EQ(platform::CurrentSoundOutput(), SoundOutput::kBell);
  EXPECT_EQ(platform::SoundStatusText(), "Sound: bell (stuck does not answer)");
  started = Steady::now();
  for (int i = 0; i < 100; ++i) platform::SoundTone(i % 2 ? 800 : 0);
  platform::StopSound();
  EXPECT_LT(Steady::now() - started, std::chrono::seconds(2));
  // Let the thread left behind go: a reader opens the pipe, the thread sees it must stop.
  int fd = open(Fifo().c_str(), O_RDONLY | O_NONBLOCK);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  if (fd >= 0) close(fd);
  unlink(Fifo().c_str());
}

TEST_F(SoundCard, TheStatusIsShownOnceAndAgainWhenTheCardChanged) {
  platform::StartSound(SoundMode::kOff);
  EXPECT_FALSE(platform::SoundNoticePending()) << "the start-up shows it first";
  EXPECT_EQ(platform::TakeSoundNotice(), "Sound: off");
  EXPECT_FALSE(platform::SoundNoticePending());
  // A card that answers only after the start-up gave up waiting for it.
  ASSERT_EQ(mkfifo(Fifo().c_str(), 0600), 0);
  platform::StartSound(SoundMode::kAuto, "stuck");
  EXPECT_EQ(platform::TakeSoundNotice(), "Sound: bell (stuck does not answer)");
  EXPECT_FALSE(platform::SoundNoticePending());
  int fd = open(Fifo().c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  for (int i = 0; i < 200 && !platform::SoundNoticePending(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(platform::SoundNoticePending());
  EXPECT_EQ(platform::TakeSoundNotice(), "Sound: card stuck");
  EXPECT_EQ(platform::CurrentSoundOutput(), SoundOutput::kCard);
  EXPECT_FALSE(platform::SoundNoticePending());
  platform::StopSound();
  close(fd);
  unlink(Fifo().c_str());
}

TEST_F(SoundCard, SpeechNeedsTheCardAndSaysSoOnTheStatusLine) {
  struct Case {
    SoundMode mode;
    const char* device;
    std::string status_start;
  };
  const Case kCases[] = {
      {SoundMode::kCard, "tones", "Sound: card tones, voice"},
      {SoundMode::kOff, "tones", "Sound: off, voice needs the card"},
      {SoundMode::kBell, "tones", "Sound: bell, voice needs the card"},
      {SoundMode::kAuto, "nonesuch", "Sound: bell, voice needs the card (nonesuch: "},
      {SoundMode::kCard, "nonesuch", "Sound: off, voice needs the card (nonesuch: "},
  };
  for (const Case& c : kCases) {
    platform::StartSound(c.mode, c.device, true);
    std::string status = platform::SoundStatusText();
    EXPECT_EQ(status.substr(0, c.status_start.size()), c.status_start) << status;
    platform::SoundSay(1, true, "en", "lost");  // goes nowhere, harms nothing
  }
}

TEST_F(SoundCard, SpeechIsHeardWithATonePlayedDuringIt) {
  platform::StartSound(SoundMode::kCard, "tones", true);
  ASSERT_EQ(platform::CurrentSoundOutput(), SoundOutput::kCard) << platform::SoundStatusText();
  constexpr int kToneHz = 3000;
  platform::SoundSay(1, false, "en", "Fastest lap, lane 2, Bert, 3 point 4 1");
  AwaitSound();
  SoundFor(kToneHz, 300);  // the call goes on meanwhile
  std::vector<int16_t> played = PlayedAfterCalls(1);
  long latency_us = platform::SpeechStartLatencyUs();
  platform::StopSound();

  auto heard = testsupport::HearUtterances(played);
  ASSERT_EQ(heard.size(), 1u) << "one call, the tone inside it";
  EXPECT_TRUE(heard[0].varies) << "a voice, not a tone";
  EXPECT_GT(heard[0].length_ms, 1200);
  EXPECT_LT(heard[0].length_ms, 5000);
  int tone_windows = 0;
  for (size_t from = 0; from + testsupport::kWindowFrames <= played.size();
       from += testsupport::kWindowFrames) {
    if (testsupport::PitchLevel(played, from, testsupport::kWindowFrames, kToneHz) > 6000)
      ++tone_windows;
  }
  EXPECT_GT(tone_windows, 15) << "the tone sounded through the call";
  EXPECT_LT(tone_windows, 45);
  EXPECT_GE(latency_us, 0);
  EXPECT_LT(latency_us, 1000000) << "the call starts soon after it was handed over";
}

TEST_F(SoundCard, CallsThatPileUpAreLeftOutNotTheResult) {
  platform::StartSound(SoundMode::kCard, "tones", true);
  ASSERT_EQ(platform::CurrentSoundOutput(), SoundOutput::kCard) << platform::SoundStatusText();
  // The first call is being spoken while the others come; of the best laps only the last
  // waits, and the result stays. Three calls in all.
  platform::SoundSay(1, false, "en", "Track call");
  for (int i = 0; i < 20; ++i)
    platform::SoundSay(2, false, "en", "Fastest lap " + std::to_string(i));
  platform::SoundSay(3, true, "en", "End of the race");
  std::vector<int16_t> played = PlayedAfterCalls(3);
  platform::StopSound();
  auto heard = testsupport::HearUtterances(played);
  EXPECT_EQ(heard.size(), 3u) << "twenty best laps were not all said";
}

TEST_F(SoundCard, AStuckDeviceTakesCallsWithoutWaiting) {
  ASSERT_EQ(mkfifo(Fifo().c_str(), 0600), 0);
  platform::StartSound(SoundMode::kAuto, "stuck", true);
  EXPECT_EQ(platform::SoundStatusText(),
            "Sound: bell, voice needs the card (stuck does not answer)");
  auto started = Steady::now();
  for (int i = 0; i < 100; ++i) platform::SoundSay(i % 3, i % 10 == 0, "de", "Letzte Runde");
  platform::StopSound();
  EXPECT_LT(Steady::now() - started, std::chrono::seconds(2));
  int fd = open(Fifo().c_str(), O_RDONLY | O_NONBLOCK);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  if (fd >= 0) close(fd);
  unlink(Fifo().c_str());
}

TEST(SoundMode, ParsesTheFourChoices) {
  struct Case {
    const char* text;
    bool ok;
    SoundMode mode;
  };
  const Case kCases[] = {{"auto", true, SoundMode::kAuto}, {"card", true, SoundMode::kCard},
                         {"bell", true, SoundMode::kBell}, {"off", true, SoundMode::kOff},
                         {"", false, SoundMode::kOff},     {"Card", false, SoundMode::kOff},
                         {"on", false, SoundMode::kOff}};
  for (const Case& c : kCases) {
    SoundMode mode = SoundMode::kOff;
    EXPECT_EQ(platform::ParseSoundMode(c.text, mode), c.ok) << c.text;
    EXPECT_EQ(mode, c.mode) << c.text;
  }
}

}  // namespace
