/*
 * Runs the track call, a stop of the race, once per tick through TrackCallStep. A key or interface
 * request cuts lane power, lights the start light and shows a message. Once the request is gone, a
 * three-second countdown runs over a cleared screen, then the race screen is restored. Ending the
 * call returns power and lights, and adds the stop to StopTotal and to each lane's LapDeduction.
 * TrackCallRunning, CountdownRunning and messageOnScreen carry the state between ticks.
 */
#include "core/track-call.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/race-loop.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "display/race-screen.h"
#include "link/lap-counter-link.h"
#include "platform/console.h"
#include "settings/settings.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/screenfile.h"
#include "ui/texts.h"

namespace core {

using settings::settings;

namespace {

constexpr int kCountdownSeconds = 3;
constexpr int kFigureColumn = 30, kFigureRow = 8;

// The race screen also stays in memory: a data folder without room for the screen file
// must not leave the countdown figure standing over the race.
std::vector<uint8_t> savedScreen(platform::kImageBytes);
// The message box still stands on the screen (the countdown clears it).
bool messageOnScreen = false;

// Drawing here leaves the caller's window and colours as they were.
struct KeepWindow {
  ui::WindowState window = ui::SaveWindowState();
  int fg = ui::CurrentFg(), bg = ui::CurrentBg();
  ~KeepWindow() {
    ui::RestoreWindowState(window);
    ui::SetColours(fg, bg, false);
  }
};

bool Requested() {
  return Race.TrackCallKeyRequest || Race.TrackCallInterfaceRequest;
}

void StartCall(double now) {
  Race.TrackCallStart = now;
  Race.TrackCallRunning = true;
  lnk::SwitchLanePower(LinkPort(), 0, false);
  lnk::SetStartLight(LinkPort(), 0, true);
  ++Race.TrackCallCount;
  // A message already standing is not drawn a second time.
  if (Race.TrackCallMessageShown) return;
  KeepWindow keep;
  // Message 201 is for a request from the interface, 200 for one from the key.
  int code = Race.TrackCallInterfaceRequest ? 201 : 200;
  ui::ShowMessage(code, "", ui::palette.box.bg, ui::palette.box.fg);
  Race.TrackCallMessageShown = messageOnScreen = true;
}

void ClearScreenForCountdown() {
  ui::FullScreen();
  ui::SetColours(ui::palette.page.fg, display::RaceBackground(), true);
}

void BeginCountdown(double now) {
  Race.CountdownRunning = true;
  Race.CountdownStart = now;
  // The race screen goes both into memory and into the screen file before the countdown clears it.
  platform::ReadScreen(savedScreen.data());
  ui::SaveScreenFile(kTrackCallScreen, true);
  ui::ClearMessage();
  messageOnScreen = false;
  ClearScreenForCountdown();
}

void RestoreRaceScreen() {
  // If the screen file cannot be read back, the copy in memory is written instead.
  if (!ui::LoadScreenFile(kTrackCallScreen, true)) platform::WriteScreen(savedScreen.data());
}

void CountdownStep(double now) {
  // With 1.4 s gone, passed is 1 and figure 2. A figure is drawn only when it changes. At passed 3
  // the figure is 0, so nothing is drawn and the race screen returns.
  int passed = static_cast<int>(std::trunc(now - Race.CountdownStart));
  int figure = kCountdownSeconds - passed;
  if (figure != Race.LastCountdownFigure && figure > 0) {
    ClearScreenForCountdown();
    display::DrawBigFigure(figure, kFigureColumn, kFigureRow, display::kFigureFull);
  }
  Race.LastCountdownFigure = static_cast<int16_t>(figure);
  if (passed >= kCountdownSeconds) {
    RestoreRaceScreen();
    Race.CountdownRunning = false;
  }
}

void PowerBack() {
  // During the start countdown the lanes only have power when the countdown gives it.
  if (Race.LapsBlocked && !settings.CountdownPower) return;
  lnk::SwitchLanePower(LinkPort(), 0, true);
  // With a non-standard interface, false-start lanes are switched off again one by one after the
  // all-lanes power-on.
  if (settings.InterfaceKind <= 0) return;
  for (int lane = 1; lane <= kMaxLanes; ++lane) {
    if (Lanes.FalseStartLane[lane]) lnk::SwitchLanePower(LinkPort(), lane, false);
  }
}

void StartLightsBack() {
  int mode = settings.StartLightMode;
  // Mode 3 only switches the lights off; modes 1 and 2 also set light 5.
  if (mode == 3) lnk::SetStartLight(LinkPort(), 0, false);
  if (mode == 1 || mode == 2) {
    lnk::SetStartLight(LinkPort(), 0, false);
    lnk::SetStartLight(LinkPort(), 5, true);
  }
}

void EndCall(double now) {
  Race.TrackCallEnd = now;
  Race.TrackCallRunning = false;
  PowerBack();
  StartLightsBack();
  Race.StopInForce = false;
  // After the countdown the restored race screen no longer holds the message.
  if (messageOnScreen) {
    KeepWindow keep;
    ui::ClearMessage();
  }
  Race.TrackCallMessageShown = messageOnScreen = false;
  double stop = Race.TrackCallEnd - Race.TrackCallStart;
  int lanes = LanesInUse();
  for (int lane = 1; lane <= lanes; ++lane) {
    // Example: a 10 s stop with RunOutSeconds 2 adds 8 s to each lane in use.
    Lanes.LapDeduction[lane] += stop - settings.RunOutSeconds;
  }
  Race.StopTotal += stop;
  Race.TrackCallStart = Race.TrackCallEnd = 0;
  ++Race.TrackCallsDone;
}

}  // namespace

void TrackCallStep() {
  double now = RaceNow();
  if (!Race.TrackCallRunning) {
    // Outside a call the countdown state is reset, so the next countdown draws its first figure.
    Race.LastCountdownFigure = 0;
    Race.CountdownRunning = false;
  }
  // With the extended interface, the interface request follows the C input on every tick.
  if (settings.InterfaceExtended) Race.TrackCallInterfaceRequest = Race.CState;
  if (Requested() && !Race.TrackCallRunning) StartCall(now);
  // While LapsBlocked no countdown begins; the call then ends directly below once the request is
  // gone.
  if (Race.TrackCallRunning && !Requested() && !Race.CountdownRunning && !Race.LapsBlocked) {
    KeepWindow keep;
    BeginCountdown(now);
  }
  if (Race.CountdownRunning) {
    KeepWindow keep;
    CountdownStep(now);
  }
  if (Race.TrackCallRunning) {
    Race.StopDuration = now - Race.TrackCallStart;
    // Until RunOutSeconds have passed the race clock runs on. From then on StopInForce freezes it
    // and lap replies are ignored.
    if (Race.StopDuration >= settings.RunOutSeconds) Race.StopInForce = true;
  }
  // This also runs in the tick where CountdownStep ended the countdown.
  if (Race.TrackCallRunning && !Requested() && !Race.CountdownRunning) EndCall(now);
}

}  // namespace core
