/*
 * Converts a track entry to and from its fixed-size byte record, and writes a file holding one new
 * track. Decoding keeps every raw byte in Image, and encoding starts from Image, so bytes that no
 * field covers survive a decode and encode unchanged.
 */
#include "drivers/track-record.h"

#include <cstdio>
#include <string>

#include "drivers/record-fields.h"
#include "platform/real48.h"

namespace drivers {

// Field offsets in the record.
constexpr int kName = 1, kLanes = 12, kRecordTime = 60, kHolder = 66, kDate = 87;
constexpr int kMinLap = 98, kScale = 104;

TrackEntry NewTrack(int number) {
  TrackEntry entry;
  entry.TrackNumber = static_cast<uint8_t>(number);
  return entry;
}

TrackRecordBytes EncodeTrackEntry(const TrackEntry& entry) {
  TrackRecordBytes r = entry.Image;
  r[0] = entry.TrackNumber;
  PutText(entry.TrackName, 10, &r[kName]);
  for (int lane = 1; lane <= kTrackLanes; ++lane)
    PutReal(entry.LaneLength[lane], &r[kLanes + 6 * (lane - 1)]);
  PutReal(entry.RecordLapTime, &r[kRecordTime]);
  PutText(entry.RecordHolder, 20, &r[kHolder]);
  PutText(entry.RecordDate, 10, &r[kDate]);
  PutReal(entry.MinLapTime, &r[kMinLap]);
  r[kScale] = entry.ModelScale;
  // The record always ends with CR and LF, whatever Image held there.
  r[105] = 13;
  r[106] = 10;
  return r;
}

TrackEntry DecodeTrackEntry(const uint8_t* bytes) {
  TrackEntry e;
  // bytes must hold at least kTrackRecordBytes bytes, all copied into Image before the fields are
  // read.
  std::copy(bytes, bytes + kTrackRecordBytes, e.Image.begin());
  e.TrackNumber = bytes[0];
  e.TrackName = GetText(&bytes[kName], 10);
  for (int lane = 1; lane <= kTrackLanes; ++lane)
    e.LaneLength[lane] = platform::GetReal48(&bytes[kLanes + 6 * (lane - 1)]);
  e.RecordLapTime = platform::GetReal48(&bytes[kRecordTime]);
  e.RecordHolder = GetText(&bytes[kHolder], 20);
  e.RecordDate = GetText(&bytes[kDate], 10);
  e.MinLapTime = platform::GetReal48(&bytes[kMinLap]);
  e.ModelScale = bytes[kScale];
  return e;
}

bool WriteFirstTrackFile(std::string_view path, std::string_view name, double min_lap_time) {
  TrackEntry entry = NewTrack(1);
  entry.TrackName = std::string(name);
  entry.MinLapTime = min_lap_time;
  TrackRecordBytes bytes = EncodeTrackEntry(entry);
  // Mode "wb" replaces any existing file. A failing fclose also returns false, since buffered
  // bytes may not have reached the file.
  std::FILE* f = std::fopen(std::string(path).c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return (std::fclose(f) == 0) && ok;
}

}  // namespace drivers
