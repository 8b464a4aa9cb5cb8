// Clock times and dates as the screens and lists show them.
#include <cstdio>
#include <string>

#include "platform/console.h"
#include "ui/numtext.h"

namespace ui {

static std::string TwoDigits(int n) {
  char buf[4];
  // Four bytes hold two digits and the terminator for every value the range checks let through.
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

std::string FormatClock(int hours, int minutes, int seconds, int hundredths, bool with_seconds,
                        bool with_hundredths) {
  // One field out of range zeroes all four, so 25:10 shows as 00:00 rather than a mixed time.
  if (!InRange(0, 23, hours) || !InRange(0, 59, minutes) || !InRange(0, 59, seconds) ||
      !InRange(0, 99, hundredths)) {
    hours = minutes = seconds = hundredths = 0;
  }
  std::string text = TwoDigits(hours) + ":" + TwoDigits(minutes);
  if (with_seconds) {
    text += ":" + TwoDigits(seconds);
    // Hundredths are shown only together with seconds.
    if (with_hundredths) text += ":" + TwoDigits(hundredths);
  }
  return text;
}

std::string FormatDate(int day, int month, int year) {
  // Only each part's own range is checked; any fault gives "00.00.0000", which the input field
  // takes as an unreadable date.
  if (!InRange(1, 31, day) || !InRange(1, 12, month) || !InRange(1900, 2099, year)) {
    return "00.00.0000";
  }
  return TwoDigits(day) + "." + TwoDigits(month) + "." + std::to_string(year);
}

std::string TodayText() {
  const platform::Date date = platform::Today();
  return FormatDate(date.day, date.month, date.year);
}

std::string NowText(bool with_seconds, bool with_hundredths) {
  const platform::ClockTime now = platform::TimeOfDay();
  return FormatClock(now.hours, now.minutes, now.seconds, now.hundredths, with_seconds,
                     with_hundredths);
}

}  // namespace ui
