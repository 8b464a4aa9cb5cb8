// The race tick loop and the race clock of each tick.
#include <cmath>
#include <cstdint>
#include <string>

#include "core/lap-events.h"
#include "core/race-clock.h"
#include "core/race-loop.h"
#include "core/race-run.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "core/track-call.h"
#include "display/race-screen.h"
#include "link/lap-counter-link.h"
#include "platform/console.h"
#include "settings/settings.h"
#include "ui/input.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/screenfile.h"
#include "ui/texts.h"

namespace core {

namespace {

using settings::settings;

constexpr int kBestLapHz = 800;

double toneStartedAt = -1;  // BestToneStart of the best-lap tone that sounds; -1 = silent

bool AnyProgramme() {
  return Race.TrainingMode || Race.TimeRaceMode || Race.LapRaceMode || Race.SeriesRaceMode ||
         Race.SeriesRunsMode;
}

bool TimedTraining() {
  return Race.TrainingMode && settings.TrainingTimed;
}

void NoClockReply() {
  ui::WindowState window = ui::SaveWindowState();
  int fg = ui::CurrentFg(), bg = ui::CurrentBg();
  ui::ShowMessage(208, "Schnittstelle antwortet nicht" + ui::Text(338), ui::palette.box.bg,
                  ui::palette.box.fg);
  ui::ReadMappedKey();
  ui::ClearMessage();
  ui::RestoreWindowState(window);
  ui::SetColours(fg, bg, false);
  // The next race start searches for the interface again.
  Race.LinkUp = false;
  Race.RaceAborted = Race.EndRequested = true;
}

// The interface clock at the start; false when no "H" reply came in time.
bool AwaitInterfaceClock() {
  Race.Stamp[0] = 0;
  lnk::RequestClock(LinkPort());
  int64_t deadline = platform::MonotonicMs() + kClockReplyWaitMs;
  while (Race.Stamp[0] == 0) {
    if (platform::MonotonicMs() >= deadline) return false;
    IdleUnlessBusy(PollLink(false));
  }
  return true;
}

// Lanes that get a pass at the race start: false-start lanes, and with StartPassAtStart
// every lane with a driver in the programmes that race against a target.
bool GetsStartPass(int lane) {
  if (Lanes.StartPassDue[lane]) return true;
  if (!settings.StartPassAtStart || settings.LaneDriver[lane] == 0) return false;
  if (Race.SeriesRaceMode || Race.SeriesRunsMode) return Lanes.CarriedLaps[lane] == 0;
  return Race.TimeRaceMode || Race.LapRaceMode || TimedTraining();
}

void GiveStartPasses() {
  int lanes = LanesInUse();
  for (int lane = 1; lane <= lanes; ++lane) {
    if (!GetsStartPass(lane)) continue;
    Lanes.LastPassTime[lane] = Race.RaceStartStamp;
    Lanes.LastLapTime[lane] = 0;  // a false start's pass is no lap
    Lanes.PassThisTick[lane] = true;
    Race.CurrentLane = static_cast<uint8_t>(lane);
    RecordLap(false);
  }
}

void BestLapTone() {
  if (Race.BestToneMs == 0) return;
  if (toneStartedAt != Race.BestToneStart) {  // a new best lap sounds again
    platform::ToneOn(kBestLapHz);
    toneStartedAt = Race.BestToneStart;
  }
  if (RaceNow() - Race.BestToneStart > Race.BestToneMs / 1000.0) {
    platform::ToneOff();
    Race.BestToneMs = 0;
    toneStartedAt = -1;
  }
}

// X at 1 cut the power at the track; back at 0 the lanes get it again.
void XInput() {
  if (Race.XState) {
    Race.XSeen = true;
  } else if (Race.XSeen) {
    Race.XSeen = false;
    lnk::SwitchLanePower(LinkPort(), 0, true);
  }
}

void TimeTargetPower(bool dryRun) {
  double unit = (dryRun || settings.TimeUnitSeconds) ? 1.0 : 60.0;
  if (Race.RaceElapsed < unit * Race.RaceTarget) return;
  bool cut = !Race.FinishLapMode && !Race.LapRaceMode && !Race.TrainingMode;
  if (cut || TimedTraining()) lnk::SwitchLanePower(LinkPort(), 0, false);
}

// One pass of the loop; true when it found a key or a byte.
bool TickPass(bool dryRun) {
  Race.ClockReply = false;
  bool busy = RaceKeys();
  TrackCallStep();
  busy = PollLink(true) || busy;
  ProcessPasses(dryRun);
  BestLapTone();
  XInput();
  if (dryRun || (AnyProgramme() && !Race.TrackCallRunning)) {
    TimingStep(dryRun);
    TimeTargetPower(dryRun);
  }
  ApplyEndRules(dryRun);
  if (Race.F9Pressed) display::ChangePanelStyle();
  return busy;
}

// A race that ends inside a track call leaves no message and no countdown figure behind.
void CloseTrackCall() {
  ui::WindowState window = ui::SaveWindowState();
  int fg = ui::CurrentFg(), bg = ui::CurrentBg();
  if (Race.CountdownRunning) ui::LoadScreenFile(kTrackCallScreen, true);
  if (Race.TrackCallMessageShown && !Race.CountdownRunning) ui::ClearMessage();
  Race.TrackCallMessageShown = Race.CountdownRunning = false;
  ui::RestoreWindowState(window);
  ui::SetColours(fg, bg, false);
}

void EndSignal(bool dryRun) {
  if (!Race.RaceAborted && !dryRun && settings.SignalToneMs > 0) {
    platform::ToneOn(kBestLapHz);
    platform::WaitMs(settings.SignalToneMs);
  }
  platform::ToneOff();
  toneStartedAt = -1;
}

}  // namespace

bool RaceTickLoop(bool dryRun, bool stampStart) {
  Race.RaceLoopActive = true;
  if (dryRun) {
    Race.RaceTarget = 1;
  } else {
    SelectRaceTarget();
    display::DrawRaceTitle();
  }
  SetRunStart(0);
  if (!AwaitInterfaceClock()) {
    Race.RaceLoopActive = false;
    NoClockReply();
    return false;
  }
  Race.RaceStartStamp = stampStart ? std::floor(Race.Stamp[0] / 1000.0) : 0;
  Race.RaceStartClock = ReadClock();
  SetRunStart(Race.RaceStartClock);
  if (!dryRun) GiveStartPasses();
  while (!Race.EndRequested && !Race.RaceAborted) IdleUnlessBusy(TickPass(dryRun));
  CloseTrackCall();
  bool finalDisplay = Race.SingleLaneMode || Race.TrainingMode || Race.LapRaceMode ||
                      Race.TimeRaceMode || Race.LargePanels;
  if (finalDisplay && !dryRun) display::ShowFinalDisplay();
  EndSignal(dryRun);
  Race.RaceLoopActive = false;
  SetRunStart(0);
  return true;
}

void TimingStep(bool dryRun) {
  TickClock();
  Race.InterfaceNow = Race.Stamp[0] / 1000.0;
  CheckIdleLanes();
  CorrectClockForMidnight();
  Race.PreviousElapsed = Race.RaceElapsed;
  if (!Race.StopInForce) {
    Race.PcElapsed = Clock.ClockNow - Race.RaceStartClock - Race.StopTotal;
    Race.InterfaceElapsed = Race.InterfaceNow - Race.RaceStartStamp - Race.StopTotal;
    Race.RaceElapsed = Race.PcElapsed;
  }
  int whole = static_cast<int>(std::trunc(Race.RaceElapsed));
  Race.ElapsedMinutes = static_cast<int16_t>(whole / 60);
  Race.ElapsedSeconds = static_cast<int16_t>(whole % 60);
  if (Race.PowerOnPending && Race.ElapsedSeconds >= settings.PowerOnDelay) {
    lnk::SwitchLanePower(LinkPort(), 0, true);
    Race.PowerOnPending = false;
    for (int lane = 1; lane <= kMaxLanes; ++lane) Lanes.FalseStartLane[lane] = false;
  }
  display::ShowRaceClock(dryRun);
}

}  // namespace core
