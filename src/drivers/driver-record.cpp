/*
 * Converts a driver record to and from its fixed 78 bytes. Byte 0 holds the number; each text sits
 * at its own offset with its own length, and bytes 76 and 77 end the record. Encoding starts from
 * the bytes the record was decoded from, so any byte outside the fields goes back as it was read.
 */
#include <algorithm>

#include "drivers/driver-file.h"
#include "drivers/record-fields.h"

namespace drivers {

// Field offsets and lengths in the record.
constexpr int kName = 1, kField2 = 22, kField3 = 26, kField4 = 39;
constexpr int kFree[4] = {0, 52, 60, 68};
constexpr size_t kFreeLength = 7;

DriverRecordBytes EncodeDriverRecord(const DriverRecord& record) {
  // The gap bytes between fields (for example 21, 25 and 38) come from Image. A blank record's
  // Image is all zero.
  DriverRecordBytes r = record.Image;
  r[0] = record.Number;
  PutText(record.Name, 20, &r[kName]);
  PutText(record.Field2, 3, &r[kField2]);
  PutText(record.Field3, 12, &r[kField3]);
  PutText(record.Field4, 12, &r[kField4]);
  for (int f = 1; f <= 3; ++f) PutText(record.Free[f], kFreeLength, &r[kFree[f]]);
  // Every record ends in CR LF, whatever was read there.
  r[76] = 13;
  r[77] = 10;
  return r;
}

DriverRecord DecodeDriverRecord(const uint8_t* bytes) {
  DriverRecord d;
  // The whole record is kept as read, for EncodeDriverRecord to start from.
  std::copy(bytes, bytes + kDriverRecordBytes, d.Image.begin());
  d.Number = bytes[0];
  d.Name = GetText(&bytes[kName], 20);
  d.Field2 = GetText(&bytes[kField2], 3);
  d.Field3 = GetText(&bytes[kField3], 12);
  d.Field4 = GetText(&bytes[kField4], 12);
  for (int f = 1; f <= 3; ++f) d.Free[f] = GetText(&bytes[kFree[f]], kFreeLength);
  return d;
}

DriverRecord BlankDriverRecord() {
  return DriverRecord{};
}

}  // namespace drivers
