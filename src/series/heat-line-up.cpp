// The line-up before a heat: the standings each driver brings to his lane, with a timed
// preparation, a short practice with the power on, and the standings on paper when a new
// group comes to the track.
#include <algorithm>
#include <string>

#include <array>

#include "core/globals.h"
#include "core/race-clock.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "drivers/driver-file.h"
#include "drivers/globals.h"
#include "link/lap-counter-link.h"
#include "platform/console.h"
#include "race/globals.h"
#include "race/menu-idle-hook.h"
#include "race/race-loop.h"
#include "race/start-sequence.h"
#include "race/voice-calls.h"
#include "results/standings.h"
#include "series/globals.h"
#include "series/series-plan.h"
#include "series/series-run.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/frames.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/message.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"
#include "web/web.h"

namespace series {

using settings::settings;

namespace {

// Pitch of the tone SetTone sounds while PauseToneDue holds in the preparation.
constexpr int kToneHz = 800;
constexpr int kIdleMs = 10;

// State of one line-up loop: start and pause_start are clock readings, paused_total the seconds
// spent paused, and the shown strings hold the last text drawn so a field is only rewritten when
// it changes.
struct LineUp {
  int lanes = 0;
  bool timer = false;      // the preparation timer runs
  bool new_group = false;  // a new group comes to the track after the first heat
  bool paused = false;
  bool started = false;
  double start = 0, pause_start = 0, paused_total = 0;
  bool practice = false;
  double practice_start = 0;
  std::string shown_time, shown_practice;
  bool tone = false;
};

// Seconds since a clock reading; the clock counts within a day, so a reading taken before midnight
// adds one day. Example: start 10 s before midnight, now 10 s after gives 20 s.
double Since(double start) {
  double elapsed = core::ReadClock() - start;
  if (elapsed < 0) elapsed += core::kSecondsPerDay;
  return elapsed;
}

bool HasDriver(int lane) {
  return settings.LaneDriver[lane] > 0;
}

// Smallest carried time among lanes with a driver; the first such lane sets the start value, and
// with no driver at all the result is 0.
double BestCarriedTime(int lanes) {
  double best = 0;
  bool any = false;
  for (int lane = 1; lane <= lanes; ++lane) {
    if (!HasDriver(lane)) continue;
    if (!any || core::Lanes.CarriedTime[lane] < best) best = core::Lanes.CarriedTime[lane];
    any = true;
  }
  return best;
}

void HintRow(int row, const std::string& text) {
  ui::FullScreen();
  ui::InverseOn();
  ui::WriteAt(10, row, ui::CentreText(text, 60));
  ui::InverseOff();
}

// The hints stand in the two rows under the box, which ends at row lanes + 13; the second row is
// blanked first and filled only if one of its options holds.
void DrawHints(const LineUp& u) {
  std::string first = ui::Text(ui::kTextLineUpHint);
  if (u.timer)
    first += " -  " + ui::Text(ui::kTextPreparationKey) + " " + ui::Text(ui::kTextPreparationHint);
  HintRow(u.lanes + 14, first);
  ui::FullScreen();
  ui::WriteAt(10, u.lanes + 15, std::string(60, ' '));
  std::string second;
  if (settings.PracticeOption) second = ui::Text(ui::kTextPracticeHint);
  if (u.new_group) second += ui::Text(ui::kTextPrintStandingsHint);
  if (!second.empty()) HintRow(u.lanes + 15, second);
}

// Right-aligned in n characters; a longer text stands in full.
std::string RightAligned(const std::string& text, size_t n) {
  return text.size() >= n ? text : std::string(n - text.size(), ' ') + text;
}

std::string CarriedText(int lane, double best) {
  const core::LaneState& l = core::Lanes;
  // In finish-lap mode distances are whole laps, so no decimals.
  const int decimals = core::Race.FinishLapMode ? 0 : 2;
  // Limit kinds other than 4 show only the laps; kind 4 adds the carried time and the gap to the
  // best time.
  if (settings.SeriesLimitKind != 4)
    return ui::RealToText(l.CarriedLaps[lane], 4, decimals) + " RND";
  std::string text = ui::RealToText(l.CarriedLaps[lane], 4, 0) + " RND " +
                     RightAligned(ui::FormatRaceTime(l.CarriedTime[lane], 2), 8);
  // The lane with the best time gets no gap; one 5.4 s behind gets "+" and 5.4 with two decimals.
  if (l.CarriedTime[lane] > best) text += "  +" + ui::RealToText(l.CarriedTime[lane] - best, 1, 2);
  return text;
}

// Lane rows stand at lane + 1 inside the box; a lane without a driver shows only its number.
void DrawBox(const LineUp& u, int g) {
  const std::string title = " " + ui::Text(ui::kTextStartSeries) + " " + ui::Text(ui::kTextGroup) +
                            " " + std::string(1, GroupLetter(g)) + " ";
  ui::OpenBox(10, 10, 70, u.lanes + 13, settings.ColourL.fg, settings.ColourL.bg, title);
  const double best = BestCarriedTime(u.lanes);
  for (int lane = 1; lane <= u.lanes; ++lane) {
    ui::WriteAt(2, lane + 1, std::to_string(lane) + ":");
    if (!HasDriver(lane)) continue;
    ui::WriteAt(5, lane + 1, ui::PadRight(drivers::LaneDriverRecords[lane].Name, 20, '.'));
    ui::WriteAt(26, lane + 1, CarriedText(lane, best));
    // The carried points are cut to a whole number for the column.
    if (settings.PointsRanking)
      ui::WriteAt(52, lane + 1,
                  std::to_string(static_cast<int>(core::Lanes.LanePoints[lane])) + " PT");
  }
}

// The live page and the voice follow the line-up while it stands on the screen.
void AnnounceHeat(const LineUp& u, int heat) {
  // Indexed by lane, so index 0 stays empty, as do lanes without a driver.
  std::array<std::string, core::kMaxLanes + 1> names{};
  for (int lane = 1; lane <= u.lanes; ++lane)
    if (HasDriver(lane)) names[lane] = drivers::LaneDriverRecords[lane].Name;
  web::ShowNextHeat(heat, names);
  race::CallNextHeat(heat);
}

void WorkingWindow(const LineUp& u) {
  ui::SetColours(settings.ColourL.fg, settings.ColourL.bg, false);
  ui::SetWindow(16, 11, 63, u.lanes + 12);
}

void PrintStandings() {
  // Prints the standings without merging a running heat.
  results::PrintStandings(false);
}

void StartPractice(LineUp& u) {
  // A second F2 while practice runs does nothing.
  if (u.practice) return;
  // Power switched on from the menu is taken back first, so the menu flag no longer claims it once
  // practice owns the power.
  if (race::menuPower.LanesPoweredFromMenu) {
    lnk::SwitchLanePower(race::LinkPort(), 0, false);
    race::menuPower.LanesPoweredFromMenu = false;
    ui::BottomLineHint();
  }
  u.practice_start = core::ReadClock();
  lnk::SwitchLanePower(race::LinkPort(), 0, true);
  u.practice = true;
}

void StopPractice(LineUp& u) {
  if (!u.practice) return;
  lnk::SwitchLanePower(race::LinkPort(), 0, false);
  u.practice = false;
  // The working window is set before the practice line, row lanes + 2, is blanked.
  WorkingWindow(u);
  ui::WriteAt(1, u.lanes + 2, std::string(47, ' '));
}

void SetTone(LineUp& u, bool due) {
  // The tone is only switched when its state changes, not on every pass.
  if (due == u.tone) return;
  if (due) {
    platform::ToneOn(kToneHz);
  } else {
    platform::ToneOff();
  }
  u.tone = due;
}

// F1: the first press pauses the preparation, the next one lets it run on.
void TogglePause(LineUp& u) {
  if (!u.paused) {
    u.paused = true;
    u.pause_start = core::ReadClock();
    ui::WriteAt(2, 1, ui::PadRight(ui::Text(ui::kTextPreparationPaused), 40));
    SetTone(u, false);
  } else {
    u.paused = false;
    // The paused seconds are added to paused_total, so TimerStep leaves them out: a 30 s pause
    // leaves the remaining time where it stood; clearing shown_time forces the time to be drawn
    // again.
    u.paused_total += Since(u.pause_start);
    u.shown_time.clear();
    ui::WriteAt(2, 1, ui::PadRight(ui::Text(ui::kTextTimeRemaining) + "  ", 40));
  }
}

// True when the preparation time is over.
bool TimerStep(LineUp& u) {
  // Without a timer, or while paused, the preparation never ends.
  if (!u.timer || u.paused) return false;
  const double elapsed = Since(u.start) - u.paused_total;
  const double remaining = settings.PreparationTime - elapsed;
  // A negative remaining time is shown as zero.
  const std::string text = ui::FormatRaceTime(std::max(remaining, 0.0), 1);
  if (text != u.shown_time) {
    ui::WriteAt(15, 1, ui::PadRight(text, 25));
    u.shown_time = text;
  }
  SetTone(u, settings.SignalToneMs > 0 && race::PauseToneDue(remaining));
  // Ends only once elapsed is past the preparation time, so zero may stand for a moment first.
  return elapsed > settings.PreparationTime;
}

// True when the practice time is over.
bool PracticeStep(LineUp& u) {
  if (!u.practice) return false;
  const double elapsed = Since(u.practice_start);
  const std::string text = ui::Text(ui::kTextPracticeRemaining) + " " +
                           ui::FormatRaceTime(std::max(settings.PracticeTime - elapsed, 0.0), 1);
  if (text != u.shown_practice) {
    ui::InverseOn();
    ui::WriteAt(1, u.lanes + 2, ui::CentreText(text, 47));
    ui::InverseOff();
    u.shown_practice = text;
  }
  return elapsed > settings.PracticeTime;
}

}  // namespace

// Returns false when the line-up was left with Esc, true on Enter or when the preparation time ran
// out.
bool HeatLineUp(int g) {
  LineUp u;
  // The colours in use are saved and set back at the end.
  const int fg = ui::CurrentFg(), bg = ui::CurrentBg();
  u.lanes = core::LanesInUse();
  const int heat = core::Race.HeatNumber;
  // The preparation timer and the new-group print only apply from the second heat on.
  u.timer = settings.PreparationTimerOption && heat > 1;
  u.new_group = core::Race.NewGroupFlag && heat > 1;
  DrawHints(u);
  DrawBox(u, g);
  AnnounceHeat(u, heat);
  if (u.new_group && settings.AutoPrintResults) PrintStandings();
  WorkingWindow(u);
  bool over = false;
  for (;;) {
    ui::PollKeys();
    // The start is read in the first pass, after drawing and any automatic print, so these do not
    // take from the preparation time.
    if (u.timer && !u.started) {
      u.start = core::ReadClock();
      u.started = true;
      ui::WriteAt(2, 1, ui::Text(ui::kTextTimeRemaining) + "  ");
    }
    if (u.timer && ui::keys.KeyF[1]) TogglePause(u);
    if (settings.PracticeOption && ui::keys.KeyF[2]) StartPractice(u);
    // F3 prints only when a new group comes to the track.
    if (u.new_group && ui::keys.KeyF[3]) {
      PrintStandings();
      WorkingWindow(u);
    }
    over = TimerStep(u);
    const bool practice_over = PracticeStep(u);
    // Practice ends on its own time or when the line-up closes, so lane power is switched off
    // before the heat.
    if (practice_over || ui::keys.KeyEnter || ui::keys.KeyEsc || over) StopPractice(u);
    // The idle hook may change the window; the working window is set again after it.
    race::MenuIdleHook(10);
    WorkingWindow(u);
    // The end of the preparation closes the line-up without a key.
    if (ui::keys.KeyEnter || ui::keys.KeyEsc || over) break;
    // Sleeps only when no key waits, so a pressed key is handled in the next pass.
    if (!ui::keys.KeyReady) platform::Idle(kIdleMs);
  }
  // Esc is read before the keys are polled again.
  const bool esc = ui::keys.KeyEsc;
  // Heat 0 with no names replaces the announcement made at the start.
  web::ShowNextHeat(0, {});
  // The tone may still be on when the preparation ran out, as SetTone is not called after the
  // break.
  platform::ToneOff();
  ui::SetColours(fg, bg, false);
  // The window set here is a fixed one, not what was in use on entry, and it is cleared.
  ui::SetWindow(2, 2, 78, 23);
  platform::ClearWindow();
  // A key still pending is taken here, so it does not act on what follows.
  ui::PollKeys();
  return !esc;
}

}  // namespace series
