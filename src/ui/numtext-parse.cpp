// Reading numbers typed by the user, with the one shared conversion error code.
#include <charconv>
#include <cmath>
#include <string>

#include "ui/numtext.h"

namespace ui {

static int conv_error = kConvOk;

// The largest magnitude a stored six-byte real can hold: (2 - 2^-39) x 2^126.
static const double kReal48Max = std::ldexp(2.0 - std::ldexp(1.0, -39), 126);

int ConvError() {
  return conv_error;
}

int TakeConvError() {
  const int code = conv_error;
  conv_error = kConvOk;
  return code;
}

bool InRange(double lo, double hi, double value) {
  return lo <= value && value <= hi;
}

std::string StripSpaces(std::string_view text) {
  text = text.substr(0, 79);
  if (text.empty()) {
    conv_error = kConvEmpty;
    return {};
  }
  std::string out;
  for (char c : text) {
    if (c != ' ') out += c;
  }
  conv_error = kConvOk;
  return out;
}

static bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

static size_t SkipDigits(const std::string& s, size_t i) {
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i;
}

// Only sign, digits, point with fraction and exponent: no hex, no inf or nan, no bare
// point, so that what the user sees accepted is an ordinary decimal number.
static bool IsDecimalReal(const std::string& s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t end = SkipDigits(s, i);
  if (end == i) return false;
  i = end;
  if (i < s.size() && s[i] == '.') {
    end = SkipDigits(s, i + 1);
    if (end == i + 1) return false;
    i = end;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    end = SkipDigits(s, i);
    if (end == i) return false;
    i = end;
  }
  return i == s.size();
}

static double FailReal() {
  conv_error = kConvReal;
  return 0.0;
}

double ParseReal(std::string_view text) {
  std::string s = StripSpaces(text);
  if (s.empty()) return FailReal();
  for (char& c : s) {
    if (c == ',') c = '.';
  }
  if (!IsDecimalReal(s)) return FailReal();
  const size_t start = (s[0] == '+') ? 1 : 0;  // from_chars takes no plus sign
  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(s.data() + start, s.data() + s.size(), value);
  // Beyond a double: with at most 79 characters only a negative exponent can make a
  // number that small, and it counts as 0; anything too large is refused.
  if (ec == std::errc::result_out_of_range) {
    if (s.find("e-") == std::string::npos && s.find("E-") == std::string::npos) {
      return FailReal();
    }
    value = 0.0;
  } else if (ec != std::errc() || ptr != s.data() + s.size()) {
    return FailReal();
  }
  if (!std::isfinite(value) || std::fabs(value) > kReal48Max) return FailReal();
  conv_error = kConvOk;
  return value;
}

int ParseInteger(std::string_view text) {
  const std::string s = StripSpaces(text);
  const bool has_point = s.find_first_of(".,") != std::string::npos;
  const double value = has_point ? 0.0 : ParseReal(s);
  if (has_point || conv_error != kConvOk || !InRange(-32768.0, 32767.0, value)) {
    conv_error = kConvInteger;
    return 0;
  }
  conv_error = kConvOk;
  return static_cast<int>(std::trunc(value));
}

}  // namespace ui
