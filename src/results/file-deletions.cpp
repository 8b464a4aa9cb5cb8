// The race data files go when a new qualifying or series starts afresh.
#include <cerrno>

#include "platform/durable-files.h"
#include "results/race-files.h"
#include "ui/message.h"

namespace results {

namespace {

void Delete(const std::string& name, bool report) {
  if (!ui::FileExists(name)) return;
  const int error = platform::RemoveFile(name);
  if (error != 0 && report) ui::ReportFileError(name, error);
}

}  // namespace

void DeleteEventDataFiles(int k) {
  for (int n = 1; n <= k; ++n) Delete(EventDataName(n), true);
}

void DeleteEventFiles(int k) {
  for (int n = 1; n <= k; ++n) {
    Delete(EventDataName(n), true);
    Delete(SeriesDataName(n), false);
    platform::RemoveFile(platform::TemporaryName(SeriesDataName(n)));
  }
}

void DeleteQualifyingFile() {
  Delete(kQualifyingFile, true);
}

}  // namespace results
