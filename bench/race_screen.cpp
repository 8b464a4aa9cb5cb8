// Cost of one pass on the race screen: from the last byte of its "S" reply in the port's ring
// to the repainted lane panel and ranking strip in the screen model. The reply parser takes
// the bytes, the lap processing records the lap, and its hooks repaint the screen. The
// scripted backend presents nothing, so the terminal's own drawing is not included.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/lap-events.h"
#include "core/race-hooks.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "display/race-screen.h"
#include "drivers/driver-file.h"
#include "drivers/track-data.h"
#include "link/lap-counter-link.h"
#include "link/serial-device.h"
#include "link/serial-port.h"
#include "platform/console.h"
#include "platform/test-backend.h"
#include "settings/settings.h"
#include "sim/sim.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/texts.h"

namespace {

constexpr int kLanes = 8;
constexpr int kPassesPerRace = 8 * 2000;

std::string feed;
size_t feed_at = 0;

bool FeedOpen(int, const std::string&) {
  return true;
}
void FeedClose(int) {}
int FeedRead(int, uint8_t* buffer, int max) {
  size_t n = std::min(feed.size() - feed_at, static_cast<size_t>(max));
  std::copy_n(feed.data() + feed_at, n, buffer);
  feed_at += n;
  return static_cast<int>(n);
}
bool FeedWrite(int, uint8_t) {
  return true;
}
int FeedWaitFd(int) {
  return -1;
}
const lnk::DeviceOps kFeed = {"feed", FeedOpen, FeedClose, FeedRead, FeedWrite, FeedWaitFd};

void PrepareRace(uint32_t stamp[kLanes + 1]) {
  feed.clear();
  feed_at = 0;
  for (int i = 0; i < kPassesPerRace; ++i) {
    int lane = i % kLanes + 1;
    stamp[lane] += 1000 + static_cast<uint32_t>(i % 701);
    feed += "S" + std::to_string(lane) + sim::Hex(stamp[lane]) + ";";
  }
  core::ResetRaceState();
  display::DrawRaceScreen();
}

void SetUpRace(int style) {
  platform::test::Reset();
  ui::StartToolkit();
  for (int lane = 1; lane <= kLanes; ++lane) {
    ui::SetText(364 + lane, "Spur " + std::to_string(lane));
    drivers::LaneShortNames[lane] = "Fahr" + std::to_string(lane);
  }
  settings::settings = settings::Settings{};
  settings::settings.LaneCount = kLanes;
  settings::settings.PanelStyle = style;
  settings::settings.LeaderHighlight = true;
  settings::settings.LapRaceLaps = 30000;
  settings::ComputeLaneLayout();
  drivers::TrackData.MinLapTime = 0.5;
  for (int lane = 1; lane <= kLanes; ++lane) drivers::TrackData.LaneLength[lane] = 12.5;
  core::AllocateLapStore(1000);
  core::Race = core::RaceState{};
  core::Race.LapRaceMode = true;
  core::ComputeRaceKind();
  display::InstallRaceHooks();
  lnk::BindPort(1, &kFeed, "");
  lnk::SetLineParameters(1, 9600, 0, 8, 1);
  lnk::OpenPort(1, 100, 0);
  core::Race.ComPort = 1;
  core::Race.LinkUp = true;
}

// The panel must show the lap count the lane has, or the figure means nothing.
void CheckScreen(int lane) {
  const std::string count = ui::IntToText(display::ShownLapCount(lane));
  std::string row;
  if (core::Race.LargePanels) {
    return;  // figures, not text; the lap count is checked below
  }
  row = platform::ScreenRowCp437(6).substr(static_cast<size_t>(settings::settings.LaneColumn[lane]),
                                           4);
  if (row.find(count) == std::string::npos) {
    std::fprintf(stderr, "%s\n%s\n", platform::ScreenRowUtf8(5).c_str(),
                 platform::ScreenRowUtf8(6).c_str());
    std::fprintf(stderr, "lane %d: panel shows '%s', lap count %s\n", lane, row.c_str(),
                 count.c_str());
    std::abort();
  }
}

void BM_PassToRepaintedPanel(benchmark::State& state) {
  SetUpRace(static_cast<int>(state.range(0)));
  uint32_t stamp[kLanes + 1] = {0, 10000, 10100, 10200, 10300, 10400, 10500, 10600, 10700};
  PrepareRace(stamp);
  int passes = 0, in_race = 0;
  for (auto _ : state) {
    if (in_race == kPassesPerRace) {
      state.PauseTiming();
      PrepareRace(stamp);
      in_race = 0;
      state.ResumeTiming();
    }
    int lane = in_race % kLanes + 1;
    while (!core::Race.PassPending[lane]) lnk::PollReply(true);
    core::ProcessPasses(false);
    benchmark::DoNotOptimize(platform::ScreenGeneration());
    ++passes;
    ++in_race;
  }
  for (int lane = 1; lane <= kLanes; ++lane) {
    int lane_passes = in_race / kLanes + (in_race % kLanes >= lane ? 1 : 0);
    if (core::Lanes.LapCount[lane] != std::max(lane_passes - 1, 0)) std::abort();
    if (lane_passes > 0) CheckScreen(lane);
  }
  state.counters["passes"] = passes;
  lnk::ClosePort(1);
}
BENCHMARK(BM_PassToRepaintedPanel)->Arg(1)->Arg(2)->Arg(3)->ArgName("style");

// The same without a screen: what the link and the lap processing cost alone.
void BM_PassWithoutScreen(benchmark::State& state) {
  SetUpRace(1);
  core::raceHooks = core::DefaultRaceHooks();
  uint32_t stamp[kLanes + 1] = {0, 10000, 10100, 10200, 10300, 10400, 10500, 10600, 10700};
  PrepareRace(stamp);
  int in_race = 0;
  for (auto _ : state) {
    if (in_race == kPassesPerRace) {
      state.PauseTiming();
      PrepareRace(stamp);
      in_race = 0;
      state.ResumeTiming();
    }
    int lane = in_race % kLanes + 1;
    while (!core::Race.PassPending[lane]) lnk::PollReply(true);
    core::ProcessPasses(false);
    ++in_race;
  }
  lnk::ClosePort(1);
}
BENCHMARK(BM_PassWithoutScreen);

}  // namespace

BENCHMARK_MAIN();
