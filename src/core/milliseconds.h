// Lap times come from millisecond stamps: they are compared and stored as whole milliseconds,
// so that equal milliseconds are equal whatever floating-point noise came on the way
// (differences of seconds, a minimum lap time read from a real48 field).
#pragma once

#include <cmath>
#include <cstdint>

namespace core {

inline int64_t Ms(double seconds) {
  return std::llround(seconds * 1000.0);
}

inline double Seconds(int64_t ms) {
  return static_cast<double>(ms) / 1000.0;
}

}  // namespace core
