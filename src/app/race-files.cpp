// The race data files a series leaves behind: found at start-up to offer the series again,
// deleted at exit.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

#include "app/globals.h"
#include "app/start-up.h"
#include "platform/durable-files.h"
#include "platform/files.h"
#include "ui/message.h"

namespace app {

std::string RaceFileName(const char* stem, int n) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%03d", n);
  return std::string(stem) + "." + digits;
}

bool FindRaceDataFiles() {
  bool any = false;
  for (int n = 1; n <= kResumeFiles; ++n) {
    // Also one that cannot be read: the restore reports it and puts it aside.
    if (!platform::EntryExists(RaceFileName("ZOKDATEN", n))) continue;
    any = true;
    HighestRaceDataFile = n;
  }
  return any;
}

// Only an existing file is deleted; report says whether a failure is shown.
static void DeleteIfThere(const std::string& name, bool report) {
  if (!ui::FileExists(name)) return;
  if (std::remove(platform::DataPath(name).c_str()) != 0 && report) {
    ui::ReportFileError(name, errno);
  }
}

void DeleteRaceDataFiles() {
  // Three digits name at most 999 files.
  int last = std::clamp(HighestRaceDataFile, kResumeFiles, 999);
  for (int n = 1; n <= last; ++n) {
    DeleteIfThere(RaceFileName("ZOKDATEN", n), true);
    DeleteIfThere(RaceFileName("SR_DATEN", n), false);
    DeleteIfThere(platform::TemporaryName(RaceFileName("SR_DATEN", n)), false);  // a killed write's
  }
  DeleteIfThere("QUALI.DAT", true);
}

}  // namespace app
