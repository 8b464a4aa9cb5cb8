// The clock line: elapsed time, remaining time and, for series in runs, the total time.
#include <cmath>

#include "core/globals.h"
#include "core/race-setup.h"
#include "display/globals.h"
#include "display/race-screen.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace display {

using core::Race;
using settings::settings;

namespace {

// With five or six large panels, the clock line moves up to row 1 and the elapsed time moves to
// column 3.
bool FiveOrSixLarge() {
  const int n = core::LanesInUse();
  return Race.LargePanels && (n == 5 || n == 6);
}

// The lap race is tested first. Series qualifying never counts up.
bool CountingUp() {
  const bool series = Race.SeriesRaceMode || Race.SeriesRunsMode;
  if (Race.LapRaceMode) return true;
  if (series && !Race.SingleLaneMode && settings.SeriesLimitKind == 4) return true;
  return Race.TrainingMode && !settings.TrainingTimed;
}

bool TimeLimited() {
  return Race.TimeRaceMode || Race.SeriesRaceMode || Race.SeriesRunsMode ||
         (Race.TrainingMode && settings.TrainingTimed);
}

// Example: 7 gives "0" and "7", so "07".
std::string TwoDigits(long value) {
  return ui::IntToText(value / 10) + ui::IntToText(value % 10);
}

// Builds a space, the text, the minutes given width 2, a colon, two-digit seconds and the tail.
std::string ClockText(int textNumber, long minutes, long seconds, std::string_view tail) {
  return " " + ui::Text(textNumber) + ui::IntToText(minutes, 2) + ":" + TwoDigits(seconds) +
         std::string(tail);
}

void ClockWindow() {
  ui::SetWindow(2, FiveOrSixLarge() ? 1 : 2, 78, 24);
  ui::SetColours(settings.ColourL.fg, RaceBackground(), false);
}

int ElapsedColumn() {
  return FiveOrSixLarge() ? 3 : 33;
}

void ShowTimeLimited(long whole) {
  const long unit = settings.TimeUnitSeconds ? 1 : 60;
  const double target = static_cast<double>(unit) * Race.RaceTarget;
  // The elapsed time keeps updating until one second past the target, so the last second shows.
  // After that it stays as it was.
  if (Race.RaceElapsed <= target + 1.0) {
    WriteClipped(ElapsedColumn(), 1, ClockText(145, whole / 60, whole % 60, " "));
  }
  if (Race.RaceElapsed < target) {
    // Example: a target of 5 minutes is 300 s. With whole 125, left is 175, shown as 2:55.
    const long left = static_cast<long>(target) - whole;
    Race.RemainingMinutes = static_cast<int16_t>(left / 60);
    Race.RemainingSeconds = static_cast<int16_t>(left % 60);
    std::string text = settings.TimeUnitSeconds
                           ? " " + ui::Text(ui::kTextRemainingTime) + ui::IntToText(left, 5) + "  "
                           : ClockText(146, left / 60, left % 60, "  ");
    WriteClipped(60, 1, text);
  } else if (Race.FinishLapMode || settings.InterfaceKind == 0) {
    WriteFinishText();
  } else {
    WriteClipped(60, 1, ui::Text(ui::kTextTimeOver));
  }
}

void ShowRunsTotal(long whole) {
  // With six large panels there is no room for the total.
  if (Race.LargePanels && core::LanesInUse() == 6) return;
  // Example: whole 125 plus 3600 earlier gives 3725, shown as 01:02:05.
  const long total = whole + static_cast<long>(Display.EarlierRunsTime);
  const std::string text =
      TwoDigits(total / 3600) + ":" + TwoDigits(total % 3600 / 60) + ":" + TwoDigits(total % 60);
  if (Race.LargePanels) {
    WriteClipped(6, 24, text);
  } else {
    WriteClipped(1, 3, text);
  }
}

}  // namespace

// One place for the finish announcement, whoever makes it (the clock line at the time
// target, the ranking when the leader has finished): from column 52 to the line's end, so
// that nothing of the remaining time stays beside it.
void WriteFinishText() {
  constexpr int kFinishColumn = 52, kLineEnd = 77;
  const ui::WindowState window = ui::SaveWindowState();
  ClockWindow();
  WriteClipped(kFinishColumn, 1,
               ui::PadRight(ui::Text(ui::kTextFinishPhase), kLineEnd - kFinishColumn + 1));
  ui::RestoreWindowState(window);
}

void ShowRaceClock(bool dryRun) {
  // A negative elapsed time is shown as 0.
  const double elapsed = Race.RaceElapsed > 0 ? Race.RaceElapsed : 0.0;
  const long whole = static_cast<long>(std::floor(elapsed));
  const ui::WindowState window = ui::SaveWindowState();
  ClockWindow();
  if (CountingUp()) {
    WriteClipped(ElapsedColumn(), 1, ClockText(145, whole / 60, whole % 60, " "));
  } else if (TimeLimited() && !dryRun && !Race.TrackCallRunning) {
    const int minutes = static_cast<int>(whole / 60), seconds = static_cast<int>(whole % 60);
    // Redraws only when the shown second changes, so time-limited modes write at most once per
    // second.
    if (minutes != Display.ShownMinutes || seconds != Display.ShownSeconds) {
      Display.ShownMinutes = minutes;
      Display.ShownSeconds = seconds;
      ShowTimeLimited(whole);
      if (Race.SeriesRunsMode) ShowRunsTotal(whole);
    }
  }
  // For counting-up series runs, the total is written on every call.
  if (Race.SeriesRunsMode && CountingUp()) ShowRunsTotal(whole);
  ui::RestoreWindowState(window);
}

}  // namespace display
