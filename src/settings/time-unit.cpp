// The unit of the programme times: switching it converts the stored times, so that a race of
// 5 min does not become a race of 5 s.
#include <algorithm>

#include "settings/globals.h"
#include "settings/settings.h"

namespace settings {

namespace {

constexpr int kMaxTime = 999;  // the number boxes' limit

int ToSeconds(int minutes) {
  return std::clamp(minutes * 60, 1, kMaxTime);
}

// Rounded up: a time never shrinks to nothing.
int ToMinutes(int seconds) {
  return std::clamp((seconds + 59) / 60, 1, kMaxTime);
}

}  // namespace

void SetTimeUnitSeconds(bool seconds) {
  Settings& s = settings;
  if (s.TimeUnitSeconds == seconds) return;
  s.TimeUnitSeconds = seconds;
  int (*convert)(int) = seconds ? ToSeconds : ToMinutes;
  for (int* time : {&s.TrainingTime, &s.TimeRaceTime, &s.QualifyingTime}) *time = convert(*time);
  // A series limited by laps counts laps, not time.
  if (s.SeriesLimitKind != 4) {
    s.SeriesHeatTarget = convert(s.SeriesHeatTarget);
    s.RunsHeatTarget = convert(s.RunsHeatTarget);
  }
}

}  // namespace settings
