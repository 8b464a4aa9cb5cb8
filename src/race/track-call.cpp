#include "race/track-call.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/globals.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "display/race-screen.h"
#include "link/lap-counter-link.h"
#include "platform/console.h"
#include "race/race-loop.h"
#include "race/voice-calls.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/globals.h"
#include "ui/message-codes.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/screenfile.h"
#include "ui/texts.h"

namespace race {

using settings::settings;

namespace {

constexpr int kCountdownSeconds = 3;
constexpr int kFigureColumn = 30, kFigureRow = 8;

// The race screen also stays in memory: a data folder without room for the screen file
// must not leave the countdown figure standing over the race.
std::vector<uint8_t> savedScreen(platform::kImageBytes);
// The message box still stands on the screen (the countdown clears it).
bool message_on_screen = false;
// The screen as it was before the box came: what the box covers (from row 23) comes back
// when the box goes, so the race screen the countdown saves holds no box.
std::vector<uint8_t> underMessage(platform::kImageBytes);
constexpr int kMessageFirstRow = 23;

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
  return core::Race.TrackCallKeyRequest || core::Race.TrackCallInterfaceRequest;
}

void StartCall(double now) {
  core::Race.TrackCallStart = now;
  core::Race.TrackCallRunning = true;
  lnk::SwitchLanePower(LinkPort(), 0, false);
  lnk::SetStartLight(LinkPort(), 0, true);
  ++core::Race.TrackCallCount;
  CallTrackCall(core::Race.TrackCallInterfaceRequest, false);
  if (core::Race.TrackCallMessageShown) return;
  KeepWindow keep;
  platform::ReadScreen(underMessage.data());
  int code =
      core::Race.TrackCallInterfaceRequest ? ui::kMsgTrackCallTrack : ui::kMsgTrackCallKeyboard;
  ui::ShowMessage(code, "", ui::palette.box.bg, ui::palette.box.fg);
  core::Race.TrackCallMessageShown = message_on_screen = true;
}

void ClearScreenForCountdown() {
  ui::FullScreen();
  ui::SetColours(ui::palette.page.fg, display::RaceBackground(), true);
}

void PutBackUnderMessage() {
  std::vector<uint8_t> now(platform::kImageBytes);
  platform::ReadScreen(now.data());
  const auto from = static_cast<std::ptrdiff_t>((kMessageFirstRow - 1) * 80 * 2);
  std::copy(underMessage.begin() + from, underMessage.end(), now.begin() + from);
  platform::WriteScreen(now.data());
}

void BeginCountdown(double now) {
  core::Race.CountdownRunning = true;
  core::Race.CountdownStart = now;
  if (message_on_screen) PutBackUnderMessage();
  message_on_screen = false;
  platform::ReadScreen(savedScreen.data());
  ui::SaveScreenFile(kTrackCallScreen, true);
  ClearScreenForCountdown();
}

void RestoreRaceScreen() {
  if (!ui::LoadScreenFile(kTrackCallScreen, true)) platform::WriteScreen(savedScreen.data());
}

void CountdownStep(double now) {
  int passed = static_cast<int>(std::trunc(now - core::Race.CountdownStart));
  int figure = kCountdownSeconds - passed;
  if (figure != core::Race.LastCountdownFigure && figure > 0) {
    ClearScreenForCountdown();
    display::DrawBigFigure(figure, kFigureColumn, kFigureRow, display::kFigureFull);
  }
  core::Race.LastCountdownFigure = static_cast<int16_t>(figure);
  if (passed >= kCountdownSeconds) {
    RestoreRaceScreen();
    core::Race.CountdownRunning = false;
  }
}

void PowerBack() {
  // During the start countdown the lanes only have power when the countdown gives it.
  if (core::Race.LapsBlocked && !settings.CountdownPower) return;
  lnk::SwitchLanePower(LinkPort(), 0, true);
  if (settings.InterfaceKind <= 0) return;
  for (int lane = 1; lane <= core::kMaxLanes; ++lane) {
    if (core::Lanes.FalseStartLane[lane]) lnk::SwitchLanePower(LinkPort(), lane, false);
  }
}

void StartLightsBack() {
  int mode = settings.StartLightMode;
  if (mode == 3) lnk::SetStartLight(LinkPort(), 0, false);
  if (mode == 1 || mode == 2) {
    lnk::SetStartLight(LinkPort(), 0, false);
    lnk::SetStartLight(LinkPort(), 5, true);
  }
}

void EndCall(double now) {
  core::Race.TrackCallEnd = now;
  core::Race.TrackCallRunning = false;
  CallTrackCall(false, true);
  PowerBack();
  StartLightsBack();
  core::Race.StopInForce = false;
  // After the countdown the restored race screen no longer holds the message.
  if (message_on_screen) {
    KeepWindow keep;
    ui::ClearMessage();
  }
  core::Race.TrackCallMessageShown = message_on_screen = false;
  double stop = core::Race.TrackCallEnd - core::Race.TrackCallStart;
  int lanes = core::LanesInUse();
  for (int lane = 1; lane <= lanes; ++lane) {
    // Released within the run-out the stop takes nothing off; it never adds to a lap.
    core::Lanes.LapDeduction[lane] += std::max(0.0, stop - settings.RunOutSeconds);
  }
  core::Race.StopTotal += stop;
  core::Race.TrackCallStart = core::Race.TrackCallEnd = 0;
  ++core::Race.TrackCallsDone;
}

// The run-out that puts the stop in force, and the countdown's next figure and its end.
void TrackCallDue(double now) {
  if (!core::Race.TrackCallRunning) return;
  if (!core::Race.StopInForce) DueIn(core::Race.TrackCallStart + settings.RunOutSeconds - now);
  if (core::Race.CountdownRunning) DueAtNextStep(now - core::Race.CountdownStart, 1.0);
}

}  // namespace

void TrackCallStep() {
  double now = RaceNow();
  if (!core::Race.TrackCallRunning) {
    core::Race.LastCountdownFigure = 0;
    core::Race.CountdownRunning = false;
  }
  if (settings.InterfaceExtended) core::Race.TrackCallInterfaceRequest = core::Race.CState;
  if (Requested() && !core::Race.TrackCallRunning) StartCall(now);
  if (core::Race.TrackCallRunning && !Requested() && !core::Race.CountdownRunning &&
      !core::Race.LapsBlocked) {
    KeepWindow keep;
    BeginCountdown(now);
  }
  if (core::Race.CountdownRunning) {
    KeepWindow keep;
    CountdownStep(now);
  }
  if (core::Race.TrackCallRunning) {
    core::Race.StopDuration = now - core::Race.TrackCallStart;
    if (core::Race.StopDuration >= settings.RunOutSeconds) core::Race.StopInForce = true;
  }
  if (core::Race.TrackCallRunning && !Requested() && !core::Race.CountdownRunning) EndCall(now);
  TrackCallDue(now);
}

}  // namespace race
