// QUALI.DAT: the qualifying order, one 12-byte record per qualified driver.
#include <algorithm>

#include "drivers/globals.h"
#include "platform/durable-files.h"
#include "results/evaluation.h"
#include "results/globals.h"
#include "results/race-files.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/message.h"

namespace results {

// Writes one kQualified record per entry in the present order of DriverResults[1..n], where n is
// ResultEntryCount clamped to 0..kMaxEntries. Each record holds the driver number and the
// qualifying value, with ExtraA 1 when qualifying is by distance. The whole file is replaced, and
// an error is reported under the file's name.
void WriteQualifying() {
  std::string bytes;
  const int n = std::clamp(drivers::ResultEntryCount, 0, kMaxEntries);
  const uint8_t by_distance = settings::settings.QualifyByDistance ? 1 : 0;
  for (int i = 1; i <= n; ++i) {
    uint8_t out[kRecordSize];
    const DriverResult& r = DriverResults[i];
    EncodeRecord({kQualified, r.DriverNo, r.QualifyValue, 0, by_distance, 0}, out);
    bytes.append(reinterpret_cast<const char*>(out), kRecordSize);
  }
  const int error = platform::ReplaceFileDurably(kQualifyingFile, bytes);
  if (error != 0) ui::ReportFileError(kQualifyingFile, error);
}

// A file that cannot be read gives an empty order. Otherwise records are taken until Read refuses
// one or kMaxEntries are in.
std::vector<DataRecord> ReadQualifying() {
  std::vector<DataRecord> order;
  EventDataFile file;
  if (platform::ReadWholeFile(kQualifyingFile, file.Bytes) != 0) return order;
  DataRecord r;
  for (int64_t p = 0; p < kMaxEntries && file.Read(p, r); ++p) order.push_back(r);
  return order;
}

}  // namespace results
