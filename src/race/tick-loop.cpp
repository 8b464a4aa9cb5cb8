// The race tick loop and the race clock of each tick.
#include <cmath>
#include <cstdint>
#include <string>

#include "core/globals.h"
#include "core/interface-clock.h"
#include "core/lap-events.h"
#include "core/race-clock.h"
#include "core/race-hooks.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "display/race-screen.h"
#include "link/lap-counter-link.h"
#include "platform/console.h"
#include "race/race-loop.h"
#include "race/race-run.h"
#include "race/track-call.h"
#include "race/voice-calls.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/message-codes.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/screenfile.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace race {

namespace {

using settings::settings;

constexpr int kBestLapHz = 800;

double tone_started_at = -1;  // BestToneStart of the best-lap tone that sounds; -1 = silent

bool AnyProgramme() {
  return core::Race.TrainingMode || core::Race.TimeRaceMode || core::Race.LapRaceMode ||
         core::Race.SeriesRaceMode || core::Race.SeriesRunsMode;
}

bool TimedTraining() {
  return core::Race.TrainingMode && settings.TrainingTimed;
}

// The race is given up: the lanes lose their power before the message waits for a key.
void NoClockReply() {
  lnk::SwitchLanePower(LinkPort(), 0, false);
  ui::WindowState window = ui::SaveWindowState();
  int fg = ui::CurrentFg(), bg = ui::CurrentBg();
  ui::ShowMessage(ui::kMsgNote, "Schnittstelle antwortet nicht" + ui::Text(ui::kTextMsgCommonEnd),
                  ui::palette.box.bg, ui::palette.box.fg);
  ui::ReadMappedKey();
  ui::ClearMessage();
  ui::RestoreWindowState(window);
  ui::SetColours(fg, bg, false);
  // The next race start searches for the interface again.
  core::Race.LinkUp = false;
  core::Race.RaceAborted = core::Race.EndRequested = true;
}

// The interface clock at the start; false when no "H" reply came in time.
bool AwaitInterfaceClock() {
  core::Race.Stamp[0] = 0;
  lnk::RequestClock(LinkPort());
  int64_t deadline = platform::MonotonicMs() + kClockReplyWaitMs;
  while (core::Race.Stamp[0] == 0) {
    int64_t left = deadline - platform::MonotonicMs();
    if (left <= 0) return false;
    DueIn(left / 1000.0);
    IdleUnlessBusy(PollLink(false));
  }
  return true;
}

// Lanes that get a pass at the race start: false-start lanes, and with StartPassAtStart
// every lane with a driver in the programmes that race against a target.
bool GetsStartPass(int lane) {
  if (core::Lanes.StartPassDue[lane]) return true;
  if (!settings.StartPassAtStart || settings.LaneDriver[lane] == 0) return false;
  if (core::Race.SeriesRaceMode || core::Race.SeriesRunsMode)
    return core::Lanes.CarriedLaps[lane] == 0;
  return core::Race.TimeRaceMode || core::Race.LapRaceMode || TimedTraining();
}

void GiveStartPasses() {
  int lanes = core::LanesInUse();
  for (int lane = 1; lane <= lanes; ++lane) {
    if (!GetsStartPass(lane)) continue;
    core::Lanes.LastPassTime[lane] = core::Race.RaceStartStamp;
    core::Lanes.LastLapTime[lane] = 0;  // a false start's pass is no lap
    core::Lanes.PassThisTick[lane] = true;
    core::Race.CurrentLane = static_cast<uint8_t>(lane);
    core::RecordLap(false);
  }
}

void BestLapTone() {
  if (core::Race.BestToneMs == 0) return;
  if (tone_started_at != core::Race.BestToneStart) {  // a new best lap sounds again
    platform::ToneOn(kBestLapHz);
    tone_started_at = core::Race.BestToneStart;
  }
  if (RaceNow() - core::Race.BestToneStart > core::Race.BestToneMs / 1000.0) {
    platform::ToneOff();
    core::Race.BestToneMs = 0;
    tone_started_at = -1;
  }
}

// X at 1 cut the power at the track; back at 0 the lanes get it again.
void XInput() {
  if (core::Race.XState) {
    core::Race.XSeen = true;
  } else if (core::Race.XSeen) {
    core::Race.XSeen = false;
    lnk::SwitchLanePower(LinkPort(), 0, true);
  }
}

void TimeTargetPower(bool dryRun) {
  double unit = (dryRun || settings.TimeUnitSeconds) ? 1.0 : 60.0;
  if (core::Race.RaceElapsed < unit * core::Race.RaceTarget) return;
  bool cut = !core::Race.FinishLapMode && !core::Race.LapRaceMode && !core::Race.TrainingMode;
  if (cut || TimedTraining()) lnk::SwitchLanePower(LinkPort(), 0, false);
}

// The watchdog marks a lane idle once its last pass is too old.
void WatchdogDue() {
  if (!settings.PointsRanking) return;
  double now = core::RaceTimeOfDay();
  int lanes = core::LanesInUse();
  for (int lane = 1; lane <= lanes; ++lane) {
    if (core::Lanes.LaneFinished[lane] || core::Lanes.LaneIdle[lane]) continue;
    DueIn(core::Lanes.WatchdogPassClock[lane] + core::Race.StopTotal + settings.WatchdogSeconds -
          now + kClockStep);
  }
}

// What this pass left to time: the clock's next second (which also brings the time target,
// the end rules, the delayed power and the page's second), the watchdog, the end of the
// best-lap tone, and the clock reply a held pass waits for.
void TimedStepsDue(bool timing) {
  if (timing) {
    DueAtNextStep(core::Race.RaceElapsed, 1.0);
    WatchdogDue();
  }
  if (core::Race.BestToneMs > 0) {
    DueIn(core::Race.BestToneStart + core::Race.BestToneMs / 1000.0 - RaceNow() + kClockStep);
  }
  if (core::Race.ClockCheckPending) {
    DueIn(core::Race.ClockCheckSent + core::kClockCheckMs / 1000.0 - core::RaceTimeOfDay() +
          kClockStep);
  }
}

// One pass of the loop; true when it found a key or a byte.
bool TickPass(bool dryRun) {
  core::Race.ClockReply = false;
  bool busy = RaceKeys();
  TrackCallStep();
  busy = PollLink(true) || busy;
  WatchLink(false);
  core::ProcessPasses(dryRun);
  BestLapTone();
  XInput();
  bool timing = dryRun || (AnyProgramme() && !core::Race.TrackCallRunning);
  if (timing) {
    TimingStep(dryRun);
    TimeTargetPower(dryRun);
  }
  core::ApplyEndRules(dryRun);
  if (!dryRun && AnyProgramme()) FollowVoiceCalls();
  if (core::Race.F9Pressed) display::ChangePanelStyle();
  TimedStepsDue(timing);
  return busy;
}

// A race that ends inside a track call leaves no message and no countdown figure behind.
void CloseTrackCall() {
  ui::WindowState window = ui::SaveWindowState();
  int fg = ui::CurrentFg(), bg = ui::CurrentBg();
  if (core::Race.CountdownRunning) ui::LoadScreenFile(kTrackCallScreen, true);
  if (core::Race.TrackCallMessageShown && !core::Race.CountdownRunning) ui::ClearMessage();
  core::Race.TrackCallMessageShown = core::Race.CountdownRunning = false;
  ui::RestoreWindowState(window);
  ui::SetColours(fg, bg, false);
}

void EndSignal(bool dryRun) {
  if (!core::Race.RaceAborted && !dryRun && settings.SignalToneMs > 0) {
    platform::ToneOn(kBestLapHz);
    platform::WaitMs(settings.SignalToneMs);
  }
  platform::ToneOff();
  tone_started_at = -1;
}

}  // namespace

bool RaceTickLoop(bool dryRun) {
  core::Race.RaceLoopActive = true;
  if (dryRun) {
    core::Race.RaceTarget = 1;
  } else {
    core::SelectRaceTarget();
    display::DrawRaceTitle();
  }
  SetRunStart(0);
  if (!AwaitInterfaceClock()) {
    core::Race.RaceLoopActive = false;
    NoClockReply();
    return false;
  }
  // A heat without the start sequence still counts its race times from its own start: with 0
  // they were the interface's clock since power-on, growing heat by heat.
  core::Race.RaceStartStamp = std::floor(core::Race.Stamp[0] / 1000.0);
  core::Race.RaceStartClock = core::ReadClock();
  SetRunStart(core::Race.RaceStartClock);
  if (!dryRun) StartVoiceCalls();
  if (!dryRun) GiveStartPasses();
  WatchLink(true);
  // The pass that ends the race does not wait.
  bool over = core::Race.EndRequested || core::Race.RaceAborted;
  while (!over) {
    bool busy = TickPass(dryRun);
    over = core::Race.EndRequested || core::Race.RaceAborted;
    IdleUnlessBusy(busy || over);
  }
  CloseTrackCall();
  bool finalDisplay = core::Race.SingleLaneMode || core::Race.TrainingMode ||
                      core::Race.LapRaceMode || core::Race.TimeRaceMode || core::Race.LargePanels;
  if (finalDisplay && !dryRun) display::ShowFinalDisplay();
  EndSignal(dryRun);
  if (!dryRun && !core::Race.RaceAborted && !core::Race.TrainingMode) CallRaceEnd();
  core::Race.RaceLoopActive = false;
  core::raceHooks.FollowRace();
  SetRunStart(0);
  return true;
}

void TimingStep(bool dryRun) {
  core::TickClock();
  core::Race.InterfaceNow = core::Race.Stamp[0] / 1000.0;
  core::CheckIdleLanes();
  core::CorrectClockForMidnight();
  core::Race.PreviousElapsed = core::Race.RaceElapsed;
  if (!core::Race.StopInForce) {
    core::Race.PcElapsed = core::Clock.ClockNow - core::Race.RaceStartClock - core::Race.StopTotal;
    core::Race.InterfaceElapsed =
        core::Race.InterfaceNow - core::Race.RaceStartStamp - core::Race.StopTotal;
    core::Race.RaceElapsed = core::Race.PcElapsed;
  }
  int whole = static_cast<int>(std::trunc(core::Race.RaceElapsed));
  core::Race.ElapsedMinutes = static_cast<int16_t>(whole / 60);
  core::Race.ElapsedSeconds = static_cast<int16_t>(whole % 60);
  if (core::Race.PowerOnPending && core::Race.ElapsedSeconds >= settings.PowerOnDelay) {
    lnk::SwitchLanePower(LinkPort(), 0, true);
    core::Race.PowerOnPending = false;
    for (int lane = 1; lane <= core::kMaxLanes; ++lane) core::Lanes.FalseStartLane[lane] = false;
  }
  display::ShowRaceClock(dryRun);
}

}  // namespace race
