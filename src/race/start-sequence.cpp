// The countdown before the race: display, start lights, false starts, track calls.
#include "race/start-sequence.h"
#include "ui/text-ids.h"

#include <cmath>
#include <string>

#include "core/globals.h"
#include "core/lap-events.h"
#include "core/race-clock.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "core/random.h"
#include "display/race-screen.h"
#include "link/lap-counter-link.h"
#include "platform/console.h"
#include "race/globals.h"
#include "race/race-loop.h"
#include "race/track-call.h"
#include "race/voice-calls.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/message-codes.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/texts.h"

namespace race {

namespace {

using settings::settings;

constexpr double kTickSeconds = 0.2;
constexpr double kTickToneSeconds = 0.1;
constexpr int kTickHz = 200;
constexpr double kLastRowsSeconds = 0.6;
constexpr double kPassesAfter = 0.5;  // passes before this are the cars standing on the line

struct Countdown {
  int procedure = 1;
  bool bars = false, ticks = false, digits = false, columns = false;
  double start = 0;    // time of day
  int length = 0;      // C, whole seconds
  double end = 0;      // E, seconds after the start
  double elapsed = 0;  // of the countdown, track calls taken out
  int remainingWhole = 0;
  StartLights lights;
  // What the display shows now.
  int shownFigure = -1;
  int litColumns = -1;
  int darkBlocks = -1;
  bool lastRows = false;
  int tickSegment = 0;
  double nextTick = 0;
  double toneOff = -1;
  std::string falseStartLanes;  // text 115 and the numbers of the penalised lanes
};

void ChooseLength(Countdown& cd) {
  double extra = 0;
  if (cd.procedure == 5) extra = core::Random(9) / 10.0 + core::Random(3);
  cd.length = settings.CountdownSeconds;
  if (settings.RandomCountdown && cd.procedure != 5) {
    // Uniform between the minimum and below the maximum, as drawing again until the
    // minimum is reached would give; a maximum not above the minimum gives the minimum.
    int low = settings.RandomCountdownMin, high = settings.RandomCountdownMax;
    cd.length = high > low ? low + core::Random(high - low) : low;
  }
  if (cd.procedure == 5) {
    if (cd.length < 6) {
      cd.end = 5.2 + extra;
      cd.length = 5;
    } else {
      cd.end = cd.length + extra;
    }
  } else {
    cd.end = cd.length;
  }
}

void PrepareDisplay(Countdown& cd) {
  int p = cd.procedure;
  cd.bars = p == 2 || p == 4;
  cd.ticks = p == 3 || p == 4;
  cd.digits = p == 1 || p == 2;
  cd.columns = p == 5;
  if (cd.columns) DrawLightColumns();
  if (cd.bars) DrawLightBars(0, false);
  ui::SetWindow(17, 2, 63, 20);
  cd.tickSegment = core::Random(6);
}

int LanesWithPass() {
  int lanes = core::LanesInUse();
  for (int lane = 1; lane <= lanes; ++lane) {
    if (core::Lanes.PassThisTick[lane]) return lane;
  }
  return 0;
}

void WaitEnterOrEsc() {
  for (;;) {
    uint8_t key = ui::ReadMappedKey();
    if (key == ui::kMkEnter || key == ui::kMkEsc) return;
  }
}

void ShowBoxMessage(int code, const std::string& text) {
  ui::ShowMessage(code, text, ui::palette.box.bg, ui::palette.box.fg);
}

void AbortForFalseStart(Countdown& cd, int lane) {
  if (settings.InterfaceKind > 0) lnk::SwitchLanePower(LinkPort(), 0, false);
  core::Race.RaceAborted = true;
  cd.elapsed = cd.end;
  ShowBoxMessage(ui::kMsgFalseStartLane, std::to_string(lane));
  CallFalseStart(lane);
  WaitEnterOrEsc();
}

void PenaliseFalseStarts(Countdown& cd) {
  if (cd.falseStartLanes.empty()) cd.falseStartLanes = ui::Text(ui::kTextLane);
  int lanes = core::LanesInUse();
  for (int lane = 1; lane <= lanes; ++lane) {
    if (!core::Lanes.PassThisTick[lane]) continue;
    core::Lanes.PassThisTick[lane] = false;
    if (core::Lanes.FalseStartLane[lane]) continue;  // listed already
    core::Lanes.FalseStartLane[lane] = true;
    core::Lanes.StartPassDue[lane] = true;
    lnk::SwitchLanePower(LinkPort(), lane, false);
    cd.falseStartLanes += " " + std::to_string(lane);
  }
  core::Race.PowerOnPending = true;
  ShowBoxMessage(ui::kMsgFalseStartPenalty, cd.falseStartLanes);
  CallFalseStart();
}

void CheckFalseStart(Countdown& cd) {
  int lane = LanesWithPass();
  if (lane == 0) return;
  platform::ToneOff();
  cd.toneOff = -1;
  ui::WindowState window = ui::SaveWindowState();
  if (settings.FalseStartAborts) {
    AbortForFalseStart(cd, lane);
  } else {
    PenaliseFalseStarts(cd);
  }
  ui::RestoreWindowState(window);
}

void AdvanceTicks(Countdown& cd, double now) {
  if (now < cd.nextTick) return;
  cd.nextTick = now + kTickSeconds;
  cd.tickSegment = (cd.tickSegment + 1) % 6;
  DrawTickFrame(cd.tickSegment);
  if (settings.SignalToneMs > 0) {
    platform::ToneOn(kTickHz);
    cd.toneOff = now + kTickToneSeconds;
  }
}

void AdvanceDisplay(Countdown& cd, double now) {
  double remaining = cd.length - cd.elapsed;
  if (cd.columns) {
    int lit = 0;
    for (int column = 1; column <= 5; ++column) {
      if (remaining <= 6 - column) lit = column;
    }
    if (lit != cd.litColumns) LightColumns(lit);
    cd.litColumns = lit;
  }
  // A tick due as the race starts would be cut at once: none sounds then.
  if (cd.ticks && cd.elapsed < cd.end) AdvanceTicks(cd, now);
  if (cd.digits && cd.remainingWhole != cd.shownFigure && cd.remainingWhole > 0) {
    DrawCountdownFigure(cd.remainingWhole);
    cd.shownFigure = cd.remainingWhole;
  }
  if (cd.bars) {
    int dark = 0;
    for (int r = 4; r >= 1; --r) {
      if (cd.remainingWhole <= r) ++dark;
    }
    bool last = remaining < kLastRowsSeconds;
    if (dark != cd.darkBlocks || last != cd.lastRows) DrawLightBars(dark, last);
    cd.darkBlocks = dark;
    cd.lastRows = last;
  }
  ui::SetWindow(17, 2, 63, 20);
}

// The countdown's next timed step. The figure, the bars, the columns change as a whole second
// begins; the lights and the bars' last rows come on just past their time; the tick, its
// tone's end and the end of the countdown have their own times. A track call stands the
// countdown still and says its own.
void CountdownDue(const Countdown& cd, double now) {
  if (core::Race.TrackCallRunning) return;
  DueAtNextStep(cd.elapsed, 1.0);
  DueAtNextStep(cd.elapsed - kClockStep, 1.0);
  if (cd.bars && !cd.lastRows) DueIn(cd.length - kLastRowsSeconds - cd.elapsed + kClockStep);
  DueIn(cd.end - cd.elapsed);
  if (cd.ticks) DueIn(cd.nextTick - now);
  if (cd.toneOff >= 0) DueIn(cd.toneOff - now);
}

// One pass of the countdown loop; true when it found a key or a byte, or ended the countdown.
bool CountdownPass(Countdown& cd) {
  bool busy = RaceKeys();
  TrackCallStep();
  double now = RaceNow();
  if (!core::Race.TrackCallRunning) {
    cd.elapsed = now - cd.start - core::Race.StopTotal;
    cd.remainingWhole = cd.length - static_cast<int>(std::trunc(cd.elapsed));
  }
  if (settings.CountdownPower && cd.elapsed > kPassesAfter) {
    busy = PollLink(true) || busy;
    core::ProcessPasses(false);
  } else {
    busy = PollLink(false) || busy;
  }
  if (core::Race.EndRequested) {  // Esc starts the race at once
    cd.elapsed = cd.end;
    core::Race.EndRequested = false;
  }
  CheckFalseStart(cd);
  if (!core::Race.TrackCallRunning) AdvanceDisplay(cd, now);
  StartLightsStep(cd.lights, cd.length - cd.elapsed);
  if (cd.toneOff >= 0 && now >= cd.toneOff) {
    platform::ToneOff();
    cd.toneOff = -1;
  }
  CountdownDue(cd, now);
  return busy || cd.elapsed >= cd.end;
}

void ClearTrackCallState() {
  CountdownStopTime = core::Race.StopTotal;
  core::Race.TrackCallKeyRequest = core::Race.TrackCallInterfaceRequest = false;
  core::Race.TrackCallRunning = core::Race.StopInForce = core::Race.CountdownRunning = false;
  core::Race.TrackCallMessageShown = false;
  core::Race.TrackCallStart = core::Race.TrackCallEnd = core::Race.CountdownStart = 0;
  core::Race.StopDuration = 0;
  core::Race.LastCountdownFigure = 0;
  core::Race.TrackCallCount = core::Race.TrackCallsDone = 0;
  core::Race.StopTotal = 0;
  for (int lane = 1; lane <= core::kMaxLanes; ++lane) core::Lanes.LapDeduction[lane] = 0;
}

}  // namespace

void StartSequence() {
  Countdown cd;
  cd.procedure = settings.StartProcedure;
  ChooseLength(cd);
  ui::PushScreen();
  display::DrawRaceTitle();
  for (int lane = 1; lane <= core::kMaxLanes; ++lane) core::Lanes.FalseStartLane[lane] = false;
  core::Race.PowerOnPending = false;
  core::Race.LapsBlocked = true;
  PrepareDisplay(cd);
  cd.start = core::ReadClock();
  SetRunStart(cd.start);
  core::Race.RaceAborted = false;
  cd.nextTick = cd.start;
  while (cd.elapsed < cd.end) IdleUnlessBusy(CountdownPass(cd));
  // After an abort no light may show the start.
  if (!core::Race.RaceAborted) StartLightsEnd();
  ClearTrackCallState();
  platform::ToneOff();
  ui::PopScreen();
  ui::SetWindow(2, 2, 78, 24);
  ui::SetColours(ui::palette.page.fg, display::RaceBackground(), false);
  core::Race.LapsBlocked = false;
  SetRunStart(0);
}

}  // namespace race
