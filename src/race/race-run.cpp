// One race from the link check to the lanes after the post-race boxes.
#include "race/race-run.h"

#include <string>

#include "core/globals.h"
#include "core/race-clock.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "display/race-screen.h"
#include "link/lap-counter-link.h"
#include "platform/console.h"
#include "race/globals.h"
#include "race/menu-idle-hook.h"
#include "race/race-loop.h"
#include "race/race-records.h"
#include "race/start-sequence.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/frames.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/message-codes.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/texts.h"

namespace race {

namespace {

using settings::settings;

// The number of reply polls PrepareLink makes before it sends the reset to the interface.
constexpr int kDrainPolls = 10;

bool SeriesProgramme() {
  return core::Race.SeriesRaceMode || core::Race.SeriesRunsMode;
}

// With skipFalseStarts, the lanes marked FalseStartLane stay unpowered, so the lanes penalised in
// the countdown are left off when the others come on.
void LanesInUseOn(bool skipFalseStarts) {
  int lanes = core::LanesInUse();
  for (int lane = 1; lane <= lanes; ++lane) {
    if (skipFalseStarts && core::Lanes.FalseStartLane[lane]) continue;
    lnk::SwitchLanePower(LinkPort(), lane, true);
  }
}

// NewTrackRecord is cleared here so that a record from an earlier race cannot open
// ConfirmTrackRecord after this one. Lanes powered from the menu give the bottom line back to the
// race, and the flag drops; LanesAfterRace may set it again.
void PrepareLink() {
  for (int i = 0; i < kDrainPolls; ++i) lnk::PollReply(false);
  lnk::SendReset(LinkPort());
  core::Race.CState = false;
  if (menuPower.LanesPoweredFromMenu && settings.InterfaceKind > 0) {
    ui::BottomLineRace();
    menuPower.LanesPoweredFromMenu = false;
  }
  core::Race.NewTrackRecord = false;
}

// With a start, the lanes are on during the countdown only with CountdownPower, and on again
// afterwards without the false-start lanes unless the start aborted. Without a start, every lane
// in use comes on at once, and light modes 1 and 2 clear the lights and set light 5.
void Start(bool withStart) {
  if (withStart) {
    if (settings.CountdownPower && settings.InterfaceKind > 0) LanesInUseOn(false);
    StartSequence();
    if (settings.InterfaceKind > 0 && !core::Race.RaceAborted) LanesInUseOn(true);
    return;
  }
  LanesInUseOn(false);
  if (settings.StartLightMode == 1 || settings.StartLightMode == 2) {
    lnk::SetStartLight(LinkPort(), 0, false);
    lnk::SetStartLight(LinkPort(), 5, true);
  }
}

// Every lane up to kMaxLanes is cleared, not only the lanes in use.
void ClearPassFlags() {
  for (int lane = 1; lane <= core::kMaxLanes; ++lane) {
    core::Race.PassPending[lane] = false;
    core::Lanes.PassThisTick[lane] = false;
    core::Lanes.PassRecorded[lane] = false;
  }
}

// Light mode 1 shows light 4 once the race is over.
void EndOfRaceLink() {
  lnk::SendReset(LinkPort());
  if (settings.StartLightMode == 1) lnk::SetStartLight(LinkPort(), 4, true);
}

// Races that end with every lane's own finish show the gaps to the winner.
bool ResultSummaryWanted() {
  if (core::Race.SingleLaneMode) return false;
  // Example: a lap race with LapRaceEndRule 1 gets no summary, while rule 2 or 3 does; single-lane
  // mode never does.
  int rule = settings.LapRaceEndRule, limit = settings.SeriesLimitKind;
  return core::Race.TimeRaceMode || (core::Race.LapRaceMode && (rule == 2 || rule == 3)) ||
         (SeriesProgramme() && (limit == 3 || limit == 4));
}

void LanesAfterRace() {
  // Power for all lanes (lane 0) comes back only for these race kinds, and only with
  // KeepLanesPowered.
  bool programme = (SeriesProgramme() && settings.SeriesLimitKind > 1) || core::Race.TrainingMode ||
                   core::Race.LapRaceMode || core::Race.TimeRaceMode;
  if (!programme || !settings.KeepLanesPowered) return;
  lnk::SwitchLanePower(LinkPort(), 0, true);
  ui::BottomLinePower();
  menuPower.LanesPoweredFromMenu = true;
}

}  // namespace

void RunRace(bool withStart, bool dryRun) {
  // A lost link gets one search; if that finds nothing, the run ends before anything is sent.
  if (!core::Race.LinkUp) lnk::FindInterface();
  if (!core::Race.LinkUp) {
    core::Race.RaceAborted = true;  // nothing ran: a heat series must not count it
    return;
  }
  PrepareLink();
  if (!dryRun) core::ComputeRaceKind();
  Start(withStart);
  if (!core::Race.RaceAborted) ClearPassFlags();
  int lanes = core::LanesInUse();
  if (!dryRun && core::Race.LargePanels && (lanes == 5 || lanes == 6))
    display::PrepareLargePanels();
  // A false start with abort ends here: the lanes stay off, no clock is asked for, and the
  // lights stay red.
  if (core::Race.RaceAborted) {
    EndOfRaceLink();
    if (settings.InterfaceExtended && settings.InterfaceKind > 0)
      lnk::SetStartLight(LinkPort(), 0, true);
    if (!dryRun) PostRaceWait();
    return;
  }
  // When RaceTickLoop returns false, the run ends after the reset, with no results, boxes or lane
  // power.
  bool ran = RaceTickLoop(dryRun);
  EndOfRaceLink();
  if (!ran) return;
  if (!dryRun && ResultSummaryWanted()) {
    display::ShowResults();
    if (!core::Race.LargePanels) display::ShowLapSummary();
  }
  if (dryRun) return;
  // The race-over wait comes before the record and best boxes, which follow in this order.
  PostRaceWait();
  if (core::Race.NewTrackRecord) ConfirmTrackRecord();
  if (settings.DriverFieldMode == 1) OfferPersonalBests();
  if (settings.DriverFieldMode == 2 && !SeriesProgramme()) StoreFormatRecords();
  LanesAfterRace();
}

void PostRaceWait() {
  ui::WindowState window = ui::SaveWindowState();
  int fg = ui::CurrentFg(), bg = ui::CurrentBg();
  ui::ShowMessage(ui::kMsgRaceOver, "", ui::palette.box.bg, ui::palette.box.fg);
  // Example: with PostRaceWait 10, a race left with Esc waits 0 s unless KeepLanesPowered, and an
  // aborted one always waits 0 s.
  bool wait = !core::Race.RaceAborted && (!core::Race.LeftWithEsc || settings.KeepLanesPowered);
  int left = wait ? settings.PostRaceWait : 0;
  int shown = -1;
  // The first SecondTick is counted from this reading, so a part-second already gone does not
  // shorten the wait.
  core::TickClock();  // the seconds count from here
  while (left > 0 && !platform::KeyWaiting()) {
    if (left != shown) ui::WriteAt(60, 1, " " + std::to_string(left) + " ");
    shown = left;
    core::TickClock();
    // left falls by one on each SecondTick, never by the time the pass took.
    if (core::Clock.SecondTick) --left;
    DueAtNextStep(core::Clock.ClockNow, 1.0);
    IdleUnlessBusy(PollLink(false) || left == 0);  // the last second over: no wait
  }
  // The key that ended the wait is read here.
  ui::PollKeys();
  ui::ClearMessage();
  ui::RestoreWindowState(window);
  // The colours from before the message come back after the window.
  ui::SetColours(fg, bg, false);
}

}  // namespace race
