/*
 * Converts doubles to and from six bytes: an exponent biased by 129 in byte 0, then a 39-bit
 * fraction in bytes 1-5, least significant first, with the sign in byte 5's top bit and an implied
 * leading 1. An exponent byte of 0 means zero.
 */
#include "platform/real48.h"

#include <cmath>
#include <cstring>

namespace platform {

static constexpr int kBias = 129;
static constexpr double kMantissaScale = 549755813888.0;  // 2^39
static constexpr uint64_t kMantissaMask = (uint64_t{1} << 39) - 1;

static Real48 Pack(int exponent, uint64_t mantissa, bool negative) {
  Real48 r;
  r.b[0] = static_cast<uint8_t>(exponent);
  for (int i = 1; i <= 5; ++i) r.b[i] = static_cast<uint8_t>(mantissa >> (8 * (i - 1)));
  if (negative) r.b[5] |= 0x80;
  return r;
}

// Example: 1.0 gives m 0.5 and e 1, so fraction 0 and exponent 129; 3.0 gives m 0.75 and e 2, so
// fraction 2^38 and exponent 130.
Real48 ToReal48(double value) {
  // -0.0 compares equal to 0.0, so its sign is dropped too.
  if (value == 0.0 || std::isnan(value)) return Real48{};
  bool negative = std::signbit(value);
  if (std::isinf(value)) return Pack(255, kMantissaMask, negative);
  int e = 0;
  double m = std::frexp(std::fabs(value), &e);  // value = m * 2^e, m in [0.5, 1)
  // (2m - 1) is exact, and scaling by 2^39 is exact, so only the rounding can change it.
  double scaled = std::nearbyint((2.0 * m - 1.0) * kMantissaScale);
  auto mantissa = static_cast<uint64_t>(scaled);
  int exponent = e - 1 + kBias;
  if (mantissa > kMantissaMask) {  // rounded up to the next power of two
    mantissa = 0;
    ++exponent;
  }
  if (exponent > 255) return Pack(255, kMantissaMask, negative);
  if (exponent < 1) return Real48{};
  return Pack(exponent, mantissa, negative);
}

// The saturated encoding reads back as a finite value just below 2^127, not as infinity.
double FromReal48(const Real48& value) {
  if (value.b[0] == 0) return 0.0;
  uint64_t mantissa = 0;
  for (int i = 5; i >= 1; --i) mantissa = (mantissa << 8) | value.b[i];
  mantissa &= kMantissaMask;
  double magnitude =
      std::ldexp(1.0 + static_cast<double>(mantissa) / kMantissaScale, value.b[0] - kBias);
  return (value.b[5] & 0x80) ? -magnitude : magnitude;
}

void PutReal48(double value, uint8_t* out) {
  Real48 r = ToReal48(value);
  std::memcpy(out, r.b, 6);
}

double GetReal48(const uint8_t* in) {
  Real48 r;
  std::memcpy(r.b, in, 6);
  return FromReal48(r);
}

}  // namespace platform
