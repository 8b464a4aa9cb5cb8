// SR_DATEN.nnn: the whole result table and the event values as 417 real48 numbers, replaced
// after every heat.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "core/globals.h"
#include "core/race-state.h"
#include "drivers/driver-file.h"
#include "drivers/globals.h"
#include "platform/durable-files.h"
#include "results/evaluation.h"
#include "results/globals.h"
#include "results/race-files.h"
#include "results/series-state.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/message.h"

namespace results {

namespace {

// Values per entry, stored in this order: DriverNo, QualifyValue, TotalDistance, TotalTime,
// Points. Encode, Distribute and kEntryRanges all follow it.
constexpr int kFieldsPerEntry = 5;

// What each value can hold when the program wrote it; whole numbers as reals.
struct Range {
  // Bounds of a value's whole part: SeriesDataSound accepts lo <= v < hi + 1.
  double lo, hi;
};
constexpr double kMaxDistance = 1e7;  // laps: 255 heats of 32767 laps fit
constexpr double kMaxTime = 1e8;      // seconds
constexpr Range kEntryRanges[kFieldsPerEntry] = {
    {0, drivers::kMaxDrivers}, {0, kMaxDistance}, {0, kMaxDistance}, {0, kMaxTime}, {0, 255}};
// Values 401 to 417.
constexpr Range kEventRanges[] = {{0, kMaxTime},
                                  {0, kMaxTime},
                                  {0, kMaxDistance},
                                  {0, drivers::kMaxDrivers},
                                  {0, drivers::kMaxDrivers},
                                  {0, 255},
                                  {0, 8},
                                  {0, 255},
                                  {0, 8},
                                  {0, 32767},
                                  {0, 255},
                                  {0, 255},
                                  {0, 255},
                                  {1, kMaxEntries},
                                  {1, kMaxEventParts},
                                  {1, 4},
                                  {0, 32767}};
// Entries times five plus the 17 event values must fill the file exactly, so a value added to
// Encode needs its range in one of these tables.
static_assert(kMaxEntries * kFieldsPerEntry + std::size(kEventRanges) == kSeriesValues);

// Whole numbers come back by truncation; a damaged value is held inside the field's range.
int Truncate(double value, int lo, int hi) {
  // NaN fails every comparison and so lands on lo. With 0..255, 3.7 gives 3, 300 gives 255 and -2
  // gives 0.
  if (!(value >= lo)) return lo;  // also NaN
  if (value >= hi) return hi;
  return static_cast<int>(std::trunc(value));
}

// Packs each value as a 6-byte real48, value k at byte 6k. Entries 1 to kMaxEntries come first
// (index 0 is not stored), then the three series reals, the six series bytes and eight run and
// setting numbers.
std::string Encode() {
  std::string bytes(kSeriesFileSize, '\0');
  auto* out = reinterpret_cast<uint8_t*>(bytes.data());
  int k = 0;
  // k advances with each call, so the order of the calls below is the file layout.
  auto put = [&](double v) { platform::PutReal48(v, out + 6 * k++); };
  for (int i = 1; i <= kMaxEntries; ++i) {
    const DriverResult& r = DriverResults[i];
    put(r.DriverNo), put(r.QualifyValue), put(r.TotalDistance), put(r.TotalTime), put(r.Points);
  }
  const EventValues& s = Event;
  for (double v : {s.SeriesBestLap, s.SeriesMostLapsTime, s.SeriesMostLaps}) put(v);
  for (int v : {s.SeriesBestLapDriver, s.SeriesMostLapsDriver, s.SeriesBestLapHeat,
                s.SeriesBestLapLane, s.SeriesMostLapsHeat, s.SeriesMostLapsLane}) {
    put(v);
  }
  const settings::Settings& set = settings::settings;
  for (int v : {set.RunsCount, int{core::Race.RaceKind}, int{core::Race.HeatNumber},
                int{core::Race.TrackCallCount}, drivers::ResultEntryCount, EventPartNo,
                set.SeriesLimitKind, set.SeriesHeatTarget}) {
    put(v);
  }
  return bytes;
}

// Unpacks in exactly Encode's order and reads without bounds checks, so it needs a buffer that
// SeriesDataSound has accepted. Whole numbers are clamped again on the way in.
void Distribute(const std::string& bytes) {
  const auto* in = reinterpret_cast<const uint8_t*>(bytes.data());
  int k = 0;
  auto real = [&] { return platform::GetReal48(in + 6 * k++); };
  auto whole = [&](int lo, int hi) { return Truncate(real(), lo, hi); };
  for (int i = 1; i <= kMaxEntries; ++i) {
    DriverResult& r = DriverResults[i];
    r.DriverNo = static_cast<uint8_t>(whole(0, 255));
    r.QualifyValue = real();
    r.TotalDistance = real();
    r.TotalTime = real();
    r.Points = static_cast<uint8_t>(whole(0, 255));
  }
  EventValues& s = Event;
  s.SeriesBestLap = real();
  s.SeriesMostLapsTime = real();
  s.SeriesMostLaps = real();
  for (uint8_t* v : {&s.SeriesBestLapDriver, &s.SeriesMostLapsDriver, &s.SeriesBestLapHeat,
                     &s.SeriesBestLapLane, &s.SeriesMostLapsHeat, &s.SeriesMostLapsLane}) {
    *v = static_cast<uint8_t>(whole(0, 255));
  }
  settings::Settings& set = settings::settings;
  set.RunsCount = whole(0, 32767);
  core::Race.RaceKind = static_cast<uint8_t>(whole(0, 255));
  core::Race.HeatNumber = static_cast<uint8_t>(whole(0, 255));
  core::Race.TrackCallCount = static_cast<uint8_t>(whole(0, 255));
  // Keeps the entry count within 0..kMaxEntries, so loops that index the result tables by it stay
  // inside them.
  drivers::ResultEntryCount = whole(0, kMaxEntries);
  EventPartNo = whole(1, kMaxEventParts);
  set.SeriesLimitKind = whole(1, 4);
  Event.HeatTargetInEffect = whole(0, 32767);
}

}  // namespace

// Checks the size, then every value against its field's range. Value k below kMaxEntries*5 uses
// field k % 5 (k = 7 is entry 2's TotalDistance), and the rest index kEventRanges from 0 (k = 403
// is SeriesBestLapDriver).
bool SeriesDataSound(std::string_view bytes) {
  if (bytes.size() != static_cast<size_t>(kSeriesFileSize)) return false;
  const auto* in = reinterpret_cast<const uint8_t*>(bytes.data());
  for (int k = 0; k < kSeriesValues; ++k) {
    const Range& r = k < kMaxEntries * kFieldsPerEntry
                         ? kEntryRanges[k % kFieldsPerEntry]
                         : kEventRanges[k - kMaxEntries * kFieldsPerEntry];
    const double v = platform::GetReal48(in + 6 * k);
    // The bound is hi + 1 exclusive, so a whole number such as 255.9 passes and truncates to 255,
    // while 256 fails.
    if (!(v >= r.lo && v < r.hi + 1)) return false;  // NaN too; whole numbers are truncated
  }
  return true;
}

// Writes the whole encoded file through ReplaceFileDurably. A failure is reported with the write
// label and returns false.
bool SaveEventResults(int part) {
  const int error = platform::ReplaceFileDurably(SeriesDataName(part), Encode());
  if (error != 0) ui::ReportFileError(kSeriesWriteLabel, error);
  return error == 0;
}

// A missing file returns false without a message. A read error or a file that fails the check is
// reported and leaves every global untouched, since Distribute runs only after the check.
bool LoadEventResults(int part) {
  std::string bytes;
  const int error = platform::ReadWholeFile(SeriesDataName(part), bytes);
  if (error == ENOENT) return false;
  if (error != 0 || !SeriesDataSound(bytes)) {
    ui::ReportFileError(kSeriesReadLabel, error != 0 ? error : kDamagedFile);
    return false;
  }
  Distribute(bytes);
  return true;
}

// Updates only drivers::ResultEntryCount, and any failure returns quietly with the count
// unchanged. With 417 values, count - 4 is value 413, the fifth of the last eight: RunsCount,
// RaceKind, HeatNumber, TrackCallCount, ResultEntryCount.
void ReadEntryCount(int part) {
  std::string bytes;
  if (platform::ReadWholeFile(SeriesDataName(part), bytes) != 0 || !SeriesDataSound(bytes)) return;
  const int64_t count = static_cast<int64_t>(bytes.size()) / 6;
  const auto* in = reinterpret_cast<const uint8_t*>(bytes.data());
  drivers::ResultEntryCount = Truncate(platform::GetReal48(in + 6 * (count - 4)), 0, kMaxEntries);
}

}  // namespace results
