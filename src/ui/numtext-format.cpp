// Fixed-point number texts and race times.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "ui/numtext.h"

namespace ui {

constexpr int kMaxText = 255;

static std::string AlignRight(std::string text, int width) {
  width = std::min(width, kMaxText);
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// The magnitude's decimal digits rounded half away from zero, as a school table would:
// the decimal expansion is taken well past the rounding digit, so a binary tie such as
// 12.125 rounds up instead of to even.
static std::string ExactRoundedDigits(double magnitude, int decimals) {
  char buf[512];
  const int n = std::snprintf(buf, sizeof buf, "%.*f", decimals + 30, magnitude);
  if (n <= 0 || n >= static_cast<int>(sizeof buf)) return {};
  std::string digits(buf, n);
  const size_t point = digits.find('.');
  bool round_up = digits[point + 1 + decimals] >= '5';
  digits.resize(decimals > 0 ? point + 1 + decimals : point);
  for (size_t i = digits.size(); round_up && i-- > 0;) {
    if (digits[i] == '.') continue;
    if (digits[i] == '9') {
      digits[i] = '0';
      if (i == 0) digits.insert(0, 1, '1');
    } else {
      ++digits[i];
      round_up = false;
    }
  }
  return digits;
}

// The same digits without the long expansion, for the lists that print thousands of lap
// times. The scaled value is off by at most half a unit in its last place, which for values
// below 2^30 is far less than the margin: away from a tie the rounding cannot go the other
// way, and a value that lands next to a whole number rounds to it from either side. Near a
// tie the exact expansion decides.
static bool FastRoundedDigits(double magnitude, int decimals, std::string& digits) {
  static constexpr double kScale[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
  constexpr double kLargest = 1073741824.0;  // 2^30
  constexpr double kMargin = 1e-6;
  if (decimals > 6) return false;
  const double scaled = magnitude * kScale[decimals];
  if (!(scaled < kLargest)) return false;
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  if (std::fabs(fraction - 0.5) <= kMargin) return false;
  auto n = static_cast<unsigned long>(whole) + (fraction > 0.5 ? 1 : 0);
  char buf[16];
  int i = sizeof buf;
  for (int k = 0; k < decimals; ++k, n /= 10) buf[--i] = static_cast<char>('0' + n % 10);
  if (decimals > 0) buf[--i] = '.';
  do {
    buf[--i] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  digits.assign(buf + i, sizeof buf - i);
  return true;
}

static std::string RoundedDigits(double magnitude, int decimals) {
  std::string digits;
  if (FastRoundedDigits(magnitude, decimals, digits)) return digits;
  return ExactRoundedDigits(magnitude, decimals);
}

std::string RealToText(double value, int width, int decimals) {
  decimals = std::clamp(decimals, 0, 60);
  if (!std::isfinite(value)) return AlignRight(std::isnan(value) ? "NAN" : "INF", width);
  std::string text = RoundedDigits(std::fabs(value), decimals);
  if (text.empty()) return AlignRight("?", width);
  // A value that rounds to zero shows no sign.
  if (std::signbit(value) && text.find_first_not_of("0.") != std::string::npos) {
    text.insert(0, 1, '-');
  }
  return AlignRight(text, width);
}

std::string FitReal(double value, int width, int decimals, int room) {
  decimals = std::clamp(decimals, 0, 6);
  const int whole = std::max(room - (decimals > 0 ? decimals + 1 : 0), 1);
  const double step = std::pow(10.0, -decimals);
  const double most = std::pow(10.0, whole) - step;
  const double least = whole > 1 ? -(std::pow(10.0, whole - 1) - step) : 0.0;
  if (std::isnan(value)) value = 0;
  return RealToText(std::clamp(value, least, most), width, decimals);
}

std::string IntToText(long value, int width) {
  return AlignRight(std::to_string(value), width);
}

// FormatRaceTime splits the time after rounding it, so that 59.996 s at two decimals
// becomes 1:00.00 rather than 60.00 under a minute or 0:60.00 over one.
std::string FormatRaceTime(double t, int d) {
  d = std::clamp(d, 0, 6);
  if (!std::isfinite(t) || t < 59.0 || t >= 1.0e15) return RealToText(t, 4, d);
  const std::string digits = RoundedDigits(t, d);
  const size_t point = digits.find('.');
  const long long whole = std::stoll(digits.substr(0, point));
  const std::string fraction = point == std::string::npos ? "" : digits.substr(point);
  if (whole < 60) return RealToText(t, 4, d);
  const long long hours = whole / 3600;
  const long long minutes = whole % 3600 / 60;
  const long long seconds = whole % 60;
  std::string text = (seconds < 10 ? "0" : "") + std::to_string(seconds) + fraction;
  text = std::to_string(minutes) + ":" + text;
  if (hours > 0) text = std::to_string(hours) + ":" + (minutes < 10 ? "0" : "") + text;
  return text;
}

}  // namespace ui
