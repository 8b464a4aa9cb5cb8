// The 6-byte real of the data files: byte 0 the exponent biased by 129 (0 means zero),
// bytes 1-5 the mantissa with the leading 1 left out, least significant byte first, and the
// sign in the top bit of byte 5. The program computes in double and converts at the edges.
#pragma once

#include <cstdint>

namespace platform {

struct Real48 {
  uint8_t b[6] = {0, 0, 0, 0, 0, 0};
};

// Exact for every real48 value. Other values round to the nearest real48 (ties to even);
// magnitudes beyond the range saturate at the largest real48, those below it become 0, and
// NaN becomes 0, so that no file ever receives a pattern the reader cannot take back.
Real48 ToReal48(double value);
double FromReal48(const Real48& value);

// The same, on 6 bytes inside a file record.
void PutReal48(double value, uint8_t* out);
double GetReal48(const uint8_t* in);

}  // namespace platform
