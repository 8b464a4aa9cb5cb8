/*
 * Converts lap records between the in-memory form and the 10-byte file form, and sizes the
 * per-lane lap store. Encoding writes the six Real48 bytes, the lap number low byte first, then
 * flags and heat.
 */
#include "core/race-state.h"
#include "core/globals.h"

#include <algorithm>

namespace core {

void EncodeLapRecord(const LapRecord& record, uint8_t* out) {
  for (int i = 0; i < 6; ++i) out[i] = record.LapTime.b[i];
  auto number = static_cast<uint16_t>(record.LapNumber);
  out[6] = static_cast<uint8_t>(number & 0xFF);
  out[7] = static_cast<uint8_t>(number >> 8);
  out[8] = record.Flags;
  out[9] = record.Heat;
}

LapRecord DecodeLapRecord(const uint8_t* in) {
  LapRecord record;
  for (int i = 0; i < 6; ++i) record.LapTime.b[i] = in[i];
  // Building the uint16 first keeps a negative number: bytes FF FF decode as -1.
  record.LapNumber = static_cast<int16_t>(static_cast<uint16_t>(in[6] | (in[7] << 8)));
  record.Flags = in[8];
  record.Heat = in[9];
  return record;
}

void AllocateLapStore(int32_t capacity) {
  // A capacity of 0 or below still leaves every lane one record.
  Laps.LapCapacity = std::clamp<int32_t>(capacity, 1, kMaxLapCapacity);
  for (int lane = 1; lane <= kMaxLanes; ++lane) {
    Laps.Records[lane].assign(static_cast<size_t>(Laps.LapCapacity), LapRecord{});
    Laps.WritePos[lane] = 0;
  }
}

}  // namespace core
