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
  void TearDown() override {
    platform::StopSound();
    platform::StartSound(SoundMode::kBell);  // what the program has before the options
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
