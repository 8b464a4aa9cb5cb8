#include "drivers/track-record.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/real48.h"

namespace drivers {

// A length byte followed by max characters, zero past the text.
static void PutText(std::string_view text, size_t max, uint8_t* out) {
  size_t n = std::min(text.size(), max);
  out[0] = static_cast<uint8_t>(n);
  std::fill(out + 1, out + 1 + max, uint8_t{0});
  std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), out + 1);
}

TrackRecordBytes EncodeTrackEntry(const TrackEntry& entry) {
  TrackRecordBytes r{};
  r[0] = entry.TrackNumber;
  PutText(entry.TrackName, 10, &r[1]);
  for (int lane = 1; lane <= kTrackLanes; ++lane)
    core::PutReal48(entry.LaneLength[lane], &r[12 + 6 * (lane - 1)]);
  core::PutReal48(entry.RecordLapTime, &r[60]);
  PutText(entry.RecordHolder, 20, &r[66]);
  PutText(entry.RecordDate, 10, &r[87]);
  core::PutReal48(entry.MinLapTime, &r[98]);
  r[104] = entry.ModelScale;
  r[105] = 13;
  r[106] = 10;
  return r;
}

bool WriteFirstTrackFile(std::string_view path, std::string_view name, double min_lap_time) {
  TrackEntry entry;
  entry.TrackNumber = 1;
  entry.TrackName = std::string(name);
  entry.MinLapTime = min_lap_time;
  TrackRecordBytes bytes = EncodeTrackEntry(entry);
  std::FILE* f = std::fopen(std::string(path).c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return (std::fclose(f) == 0) && ok;
}

}  // namespace drivers
