// The names of the race data files and the 12-byte record they share.
#include <cstdio>

#include "platform/real48.h"
#include "results/race-files.h"

namespace results {

// Returns at least three digits with leading zeros: 7 gives "007" and 42 gives "042". Numbers
// outside 0 to 999 go through %03d, so 1234 gives "1234" and -5 gives "-05".
std::string ThreeDigitSuffix(int n) {
  // The lap lists ask for this thousands of times: the common case without the formatter.
  if (n >= 0 && n <= 999) {
    const char text[3] = {static_cast<char>('0' + n / 100), static_cast<char>('0' + n / 10 % 10),
                          static_cast<char>('0' + n % 10)};
    return std::string(text, 3);
  }
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d", n);
  return digits;
}

// Part 3 gives the name with the suffix ".003".
std::string EventDataName(int part) {
  return "ZOKDATEN." + ThreeDigitSuffix(part);
}

std::string SeriesDataName(int part) {
  return "SR_DATEN." + ThreeDigitSuffix(part);
}

// The 12 bytes hold the kind, the key, a 6-byte real48 value at offsets 2 to 7, the count as a
// little-endian 16-bit number, then the two extra bytes. A count of 300 becomes 0x2C, 0x01.
void EncodeRecord(const DataRecord& record, uint8_t* out) {
  out[0] = record.Kind;
  out[1] = record.Key;
  platform::PutReal48(record.Value, out + 2);
  const auto count = static_cast<uint16_t>(record.Count);
  out[8] = static_cast<uint8_t>(count & 0xFF);
  out[9] = static_cast<uint8_t>(count >> 8);
  out[10] = record.ExtraA;
  out[11] = record.ExtraB;
}

DataRecord DecodeRecord(const uint8_t* in) {
  DataRecord record;
  record.Kind = in[0];
  record.Key = in[1];
  record.Value = platform::GetReal48(in + 2);
  // The two count bytes are read as a signed 16-bit value, so 0xFF, 0xFF decodes to -1.
  record.Count = static_cast<int16_t>(in[8] | (in[9] << 8));
  record.ExtraA = in[10];
  record.ExtraB = in[11];
  return record;
}

// Returns false for any position outside the whole records, leaving the record untouched. Loops
// over the file end on this false.
bool EventDataFile::Read(int64_t position, DataRecord& record) const {
  if (position < 0 || position >= Records()) return false;
  record = DecodeRecord(reinterpret_cast<const uint8_t*>(Bytes.data()) + position * kRecordSize);
  return true;
}

}  // namespace results
