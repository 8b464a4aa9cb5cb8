// The start-up restore of an event that was interrupted: its stored parts read back, ranked
// and offered in the results menu.
#include <cerrno>
#include <cmath>

#include "core/globals.h"
#include "core/race-state.h"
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

constexpr int kHeatNumberValue = 412;  // in SR_DATEN.nnn, counted from 1
constexpr int kRestoredMessage = 102;

// The last heat SR_DATEN.nnn counts as stored: 0 when it is not there, -1 when it cannot be
// read whole (then nothing is cut on its account).
int StoredHeat(int part) {
  std::string bytes;
  const int error = platform::ReadWholeFile(SeriesDataName(part), bytes);
  if (error == ENOENT) return 0;
  if (error != 0 || bytes.size() < static_cast<size_t>(kSeriesFileSize)) return -1;
  const double v = platform::GetReal48(reinterpret_cast<const uint8_t*>(bytes.data()) +
                                       6 * (kHeatNumberValue - 1));
  return v >= 0 && v < 256 ? static_cast<int>(v) : -1;
}

// The highest part up to from that holds ZOKDATEN.nnn, 0 when none does.
int HighestPart(int from) {
  for (int k = from; k >= 1; --k)
    if (ui::FileExists(EventDataName(k))) return k;
  return 0;
}

void OfferResults() {
  const int n = drivers::ResultEntryCount;
  switch (core::Race.RaceKind) {
    case 5:
      core::Race.SingleLaneMode = true;
      break;
    case 7:
      core::Race.SeriesRunsMode = true;
      break;
  }
  if (core::Race.RaceKind >= 4 && core::Race.RaceKind <= 7 &&
      settings::settings.SeriesLimitKind >= 3) {
    settings::settings.FinishLapOption = true;
  }
  MergeRunningHeat(n, false);
  RankResults(n);
  CopyRankingBack(n);
  Event.ShownFromStorage = true;
  core::Race.SeriesRaceMode = true;
  const settings::ColourSetting& b = settings::settings.ColourB;
  ui::ShowMessage(kRestoredMessage, "", b.bg, b.fg);
  if (restoreHooks.ResultsMenu != nullptr) restoreHooks.ResultsMenu();
  core::Race.SeriesRaceMode = false;
  Event.ShownFromStorage = false;
}

}  // namespace

int CutUnstoredHeats(int part) {
  const int stored = StoredHeat(part);
  if (stored < 0) return stored;
  const std::string name = EventDataName(part);
  EventDataFile file;
  if (platform::ReadWholeFile(name, file.Bytes) != 0) return stored;
  int64_t keep = file.Records();  // a record cut short goes in any case
  DataRecord r;
  for (int64_t p = 0; file.Read(p, r); ++p)
    if (r.Kind == kLaneData && r.ExtraB > stored) {
      keep = p;
      break;
    }
  if (keep * kRecordSize < static_cast<int64_t>(file.Bytes.size())) {
    const int error = platform::TruncateDurably(name, keep * kRecordSize);
    if (error != 0) ui::ReportFileError(name, error);
  }
  return stored;
}

void RestoreStoredEvent() {
  int part = HighestPart(kMaxEventParts);
  // A part whose first heat never reached the series data file holds no stored heat.
  while (part >= 1 && !ui::FileExists(SeriesDataName(part))) {
    platform::RemoveFile(EventDataName(part));
    part = HighestPart(part - 1);
  }
  if (part == 0) return;
  CutUnstoredHeats(part);
  EventPartNo = part;
  if (part == 1) {
    ReadEventHeaders();
    if (!LoadEventResults(1)) return;
  } else if (!CombineEventParts()) {
    return;
  }
  OfferResults();
}

}  // namespace results
