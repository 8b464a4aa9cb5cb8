/*
 * Checks conversion between double and the six-byte Real48 format, then the ten-byte lap record
 * and the lap store capacity. The expected bytes put an exponent biased by 129 in byte 0, and a
 * little-endian fraction with an implied leading one in bytes 1-5, with the sign in the top bit of
 * byte 5. So 1.0 is 0x81, 2.0 is 0x82 and 0.5 is 0x80. Each pattern is checked in both directions:
 * double to bytes and bytes back to double.
 */
#include "platform/real48.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "core/globals.h"
#include "core/race-state.h"

namespace {

using Bytes = std::array<uint8_t, 6>;

// Copies the six bytes into a std::array so EXPECT_EQ can compare and print them as one value.
Bytes ToBytes(double v) {
  platform::Real48 r = platform::ToReal48(v);
  Bytes b;
  for (int i = 0; i < 6; ++i) b[i] = r.b[i];
  return b;
}

struct Pattern {
  double value;
  Bytes bytes;
};

TEST(Real48, KnownBytePatterns) {
  const Pattern cases[] = {
      {0.0, {0x00, 0, 0, 0, 0, 0}},
      {1.0, {0x81, 0, 0, 0, 0, 0}},
      {-1.0, {0x81, 0, 0, 0, 0, 0x80}},
      {2.0, {0x82, 0, 0, 0, 0, 0}},
      {0.5, {0x80, 0, 0, 0, 0, 0}},
      {1.5, {0x81, 0, 0, 0, 0, 0x40}},
      // 99 = 1.546875 x 2^6: fraction .546875 = 0x46 in the top byte.
      {99.0, {0x87, 0, 0, 0, 0, 0x46}},
      {-99.0, {0x87, 0, 0, 0, 0, 0xC6}},
      // 86400 = 1.318359375 x 2^16: fraction 0x28C0 in the top two bytes.
      {86400.0, {0x91, 0, 0, 0, 0xC0, 0x28}},
      // 0.1 is not exact: rounded to nearest, the low byte rounds up from ...0xCC.
      {0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToBytes(c.value), c.bytes) << c.value;
    platform::Real48 r;
    for (int i = 0; i < 6; ++i) r.b[i] = c.bytes[i];
    // 0.1 has no exact Real48 pattern, so only that case compares within 1e-12.
    if (c.value != 0.1) {
      EXPECT_EQ(platform::FromReal48(r), c.value);
    } else {
      EXPECT_NEAR(platform::FromReal48(r), 0.1, 1e-12);
    }
  }
}

TEST(Real48, RoundTripOfRepresentableValues) {
  const double values[] = {12.345678, 0.001, 3599.99,  65535.0,     -0.25,
                           1e-30,     1e30,  86399.99, 7.5 / 1024.0};
  for (double v : values) {
    double once = platform::FromReal48(platform::ToReal48(v));
    // Within half a unit of the 39-bit mantissa, and stable from then on.
    EXPECT_NEAR(once, v, std::fabs(v) * std::ldexp(1.0, -39)) << v;
    EXPECT_EQ(platform::FromReal48(platform::ToReal48(once)), once) << v;
  }
  // Values with at most 40 significant bits survive exactly.
  double exact = std::ldexp(static_cast<double>((uint64_t{1} << 40) - 1), -20);
  EXPECT_EQ(platform::FromReal48(platform::ToReal48(exact)), exact);
}

TEST(Real48, OutOfRangeSaturatesOrVanishes) {
  double largest =
      platform::FromReal48(platform::ToReal48(std::numeric_limits<double>::infinity()));
  EXPECT_GT(largest, 1e38);
  EXPECT_EQ(platform::FromReal48(platform::ToReal48(1e300)), largest);
  EXPECT_EQ(platform::FromReal48(platform::ToReal48(-1e300)), -largest);
  // A value too small for the exponent vanishes to 0. NaN also encodes as all-zero bytes.
  EXPECT_EQ(platform::FromReal48(platform::ToReal48(1e-300)), 0.0);
  EXPECT_EQ(ToBytes(std::nan("")), (Bytes{0, 0, 0, 0, 0, 0}));
}

TEST(Real48, ZeroExponentReadsAsZeroWhateverTheMantissa) {
  platform::Real48 r;
  // A zero exponent byte reads as 0.0 even with fraction bits and the sign bit set.
  r.b[0] = 0;
  r.b[3] = 0x55;
  r.b[5] = 0x80;
  EXPECT_EQ(platform::FromReal48(r), 0.0);
}

TEST(LapRecordLayout, TenLittleEndianBytes) {
  core::LapRecord rec;
  rec.LapTime = platform::ToReal48(1.0);
  rec.LapNumber = 0x1234;
  rec.Flags = core::kLapDeducted;
  rec.Heat = 7;
  uint8_t out[10];
  core::EncodeLapRecord(rec, out);
  // The first six bytes are 1.0 as Real48, then the lap number 0x1234 stored low byte first, then
  // kLapDeducted as 0x02, then heat 7.
  const uint8_t want[10] = {0x81, 0, 0, 0, 0, 0, 0x34, 0x12, 0x02, 7};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(out[i], want[i]) << i;
  core::LapRecord back = core::DecodeLapRecord(out);
  EXPECT_EQ(back.LapNumber, 0x1234);
  EXPECT_EQ(platform::FromReal48(back.LapTime), 1.0);
  EXPECT_EQ(back.Flags, core::kLapDeducted);
  EXPECT_EQ(back.Heat, 7);
  // Lap numbers are signed 16-bit.
  out[6] = 0xFF;
  out[7] = 0xFF;
  // 0xFFFF decodes as signed 16-bit, giving -1.
  EXPECT_EQ(core::DecodeLapRecord(out).LapNumber, -1);
}

TEST(LapStoreAllocation, CapacityClampedToOneThroughThousand) {
  // A capacity of 0 is raised to 1 and 5000 is lowered to 1000; Records[8] is sized to the clamped
  // capacity.
  core::AllocateLapStore(0);
  EXPECT_EQ(core::Laps.LapCapacity, 1);
  core::AllocateLapStore(5000);
  EXPECT_EQ(core::Laps.LapCapacity, 1000);
  EXPECT_EQ(core::Laps.Records[8].size(), 1000u);
}

}  // namespace
