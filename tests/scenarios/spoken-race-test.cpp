// The real program speaks its calls: ALSA's default device, defined in the .asoundrc of a
// scratch home, writes what the card would play into a file. A short lap race with --voice
// leaves its calls there beside the tones: best laps during the race, the result at its end.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "drivers/driver-file.h"
#include "platform/files.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "support/tone-analysis.h"
#include "tmux-session.h"

namespace {

constexpr int kLimitS = 90;  // for the race and its calls

class SpokenRace : public scenario::TmuxSession {
 protected:
  void SetUp() override {
    scenario::TmuxSession::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    platform::SetDataDir(DataDir().string());
    ASSERT_TRUE(settings::PrepareDataFolder());
    ASSERT_TRUE(settings::LoadSettings());
    settings::Settings& s = settings::settings;
    s.InterfaceKind = 2;
    s.LaneCount = 4;
    s.LapRaceLaps = 6;
    s.StartProcedure = 1;
    s.CountdownSeconds = 1;
    s.RandomCountdown = false;
    ASSERT_TRUE(settings::SaveSettings());
    drivers::EnsureDriverFile(1);
    settings::settings = settings::Settings{};
    std::filesystem::create_directories(Home());
    std::ofstream(Home() / ".asoundrc") << "pcm.!default { type file slave.pcm \"null\" file \""
                                        << Raw().string() << "\" format \"raw\" }\n";
  }

  std::filesystem::path Home() const { return dir_ / "home"; }
  std::filesystem::path Raw() const { return dir_ / "card.raw"; }

  std::vector<int16_t> Played() const {
    std::ifstream in(Raw(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
  }

  static std::vector<testsupport::Utterance> Spoken(const std::vector<int16_t>& samples) {
    std::vector<testsupport::Utterance> spoken;
    for (const auto& u : testsupport::HearUtterances(samples)) {
      if (u.varies) spoken.push_back(u);
    }
    return spoken;
  }
};

TEST_F(SpokenRace, ALapRaceSaysItsBestLapsAndItsResultBesideTheTones) {
  StartProgram("env", "HOME=" + Home().string() + " " + KARVELON_BINARY + " --dir " +
                          DataDir().string() +
                          " --sound=card --voice=best,end"
                          " --simulate=club,lanes=4,lap=1.5,seed=3,slow=0");
  ASSERT_TRUE(WaitFor("Sound: card, voice")) << Screen();
  Keys("Enter");
  ASSERT_TRUE(WaitFor("Rundenrennen")) << Screen();
  Keys("Down Enter");
  ASSERT_TRUE(WaitFor("Start")) << Screen();
  Keys("Enter");
  ASSERT_TRUE(WaitFor("Esc=Ende")) << Screen();

  // The result is the last call and the longest: three places with names and laps; a best
  // lap (lane, driver, time) takes about half as long.
  constexpr double kResultMs = 6000;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kLimitS);
  std::vector<int16_t> played;
  std::vector<testsupport::Utterance> spoken;
  while (std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    played = Played();
    spoken = Spoken(played);
    const size_t windows = played.size() / testsupport::kWindowFrames;
    if (!spoken.empty() && spoken.back().length_ms > kResultMs && windows > spoken.back().last + 50)
      break;
  }
  ASSERT_GE(spoken.size(), 2u) << "a best lap and the result; " << played.size() << " samples";
  EXPECT_GT(spoken.back().length_ms, kResultMs) << "the result with three places";
  EXPECT_LT(spoken.back().length_ms, 20000);
  for (size_t i = 0; i + 1 < spoken.size(); ++i) {
    EXPECT_GT(spoken[i].length_ms, 1500) << "a best lap: lane, driver, time";
    EXPECT_LT(spoken[i].length_ms, kResultMs);
  }
  // The tones are there too: the best-lap tone at its pitch.
  auto windows_at = [&](double hz) {
    int found = 0;
    for (size_t from = 0; from + testsupport::kWindowFrames <= played.size();
         from += testsupport::kWindowFrames) {
      if (testsupport::PitchLevel(played, from, testsupport::kWindowFrames, hz) > 6000) ++found;
    }
    return found;
  };
  EXPECT_GT(windows_at(800), 20) << "best-lap tones";
}

}  // namespace
