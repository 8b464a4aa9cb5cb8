// The start-up restore of an event that was interrupted: its stored parts read back, ranked
// and offered in the results menu.
#include <cerrno>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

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
#include "ui/message-codes.h"
#include "ui/message.h"

namespace results {

namespace {

constexpr int kHeatNumberValue = 412;  // in SR_DATEN.nnn, counted from 1
constexpr int kRestoredMessage = ui::kMsgStoredEvent;

// The last heat SR_DATEN.nnn counts as stored: 0 when it is not there, -1 when it cannot be
// read whole (then nothing is cut on its account).
int StoredHeat(int part) {
  std::string bytes;
  const int error = platform::ReadWholeFile(SeriesDataName(part), bytes);
  if (error == ENOENT) return 0;
  if (error != 0 || !SeriesDataSound(bytes)) return -1;
  const double v = platform::GetReal48(reinterpret_cast<const uint8_t*>(bytes.data()) +
                                       6 * (kHeatNumberValue - 1));
  return static_cast<int>(v);
}

// The highest part up to from that has a ZOKDATEN.nnn, readable or not; 0 when none has.
int HighestPart(int from) {
  for (int k = from; k >= 1; --k)
    if (platform::EntryExists(EventDataName(k))) return k;
  return 0;
}

// Every file the event's parts 1..part left, with the check each must pass.
struct EventFile {
  std::string name;
  bool (*sound)(std::string_view bytes);
};
bool AnyBytes(std::string_view) {
  return true;
}
std::vector<EventFile> EventFiles(int part) {
  std::vector<EventFile> files;
  for (int k = 1; k <= part; ++k) {
    files.push_back({EventDataName(k), AnyBytes});  // a record cut short is cut off later
    files.push_back({SeriesDataName(k), SeriesDataSound});
  }
  files.push_back({kQualifyingFile, AnyBytes});
  return files;
}

// Whether the file, when there, reads whole and passes its check; reported by name when not.
bool ReadsWhole(const EventFile& file) {
  if (!platform::EntryExists(file.name)) return true;
  std::string bytes;
  int error = platform::ReadWholeFile(file.name, bytes);
  if (error == 0 && !file.sound(bytes)) error = kDamagedFile;
  if (error == 0) return true;
  ui::ReportFileError(file.name, error);
  return false;
}

// An event with a file that cannot be read is not offered, and none of its files may go with
// the next series start or the program's end: all are put aside, whole or not.
bool PutAsideWhenDamaged(int part) {
  const std::vector<EventFile> files = EventFiles(part);
  bool damaged = false;
  for (const EventFile& file : files) damaged = !ReadsWhole(file) || damaged;
  if (!damaged) return false;
  for (const EventFile& file : files) {
    std::string aside;
    if (!platform::EntryExists(file.name)) continue;
    if (const int error = platform::PutAside(file.name, aside); error != 0)
      ui::ReportFileError(file.name, error);
  }
  return true;
}

// Each driver's best lap of the event from the lane groups of every part, in the order the
// series met them: a later lap only replaces a faster one.
void RebuildBestLaps(int parts) {
  Event.DriverBestTable = {};
  for (int k = 1; k <= parts; ++k) {
    EventDataFile file;
    if (!OpenEventData(k, file)) continue;
    DataRecord a, b;
    for (int64_t p = 0; file.Read(p, a); ++p) {
      if (a.Kind != kLaneData) continue;
      if (!file.Read(p + 1, b) || b.Kind != kLaneData || b.Key != a.Key) continue;
      p += 3;  // the group's records B to D
      const int driver = a.Key;
      const double best = Stored(b.Value);
      if (driver < 1 || driver > kMaxEntries || !(best < Event.DriverBestTable[driver].BestLap))
        continue;
      const int lane = a.ExtraA > kDistanceMarkOffset ? a.ExtraA - kDistanceMarkOffset : a.ExtraA;
      Event.DriverBestTable[driver] = {best, static_cast<uint8_t>(k), a.ExtraB,
                                       static_cast<uint8_t>(lane)};
    }
  }
}

// A file that must go and does not is reported: it would be offered again, or read as the list.
void RemoveReported(const std::string& name) {
  if (const int error = platform::RemoveFile(name); error != 0) ui::ReportFileError(name, error);
}

// A replacing write that a kill cut short leaves its temporary file; the stored file beside
// it is whole (or not there yet).
void RemoveTornWrites(int parts) {
  for (int k = 1; k <= parts; ++k)
    for (const std::string& name : {SeriesDataName(k), EventDataName(k)}) {
      const std::string torn = platform::TemporaryName(name);
      if (platform::EntryExists(torn)) RemoveReported(torn);
    }
}

// Such a part goes only when it can be read: one that cannot is reported and stays for the
// director to look at.
void RemoveHeatlessPart(int part) {
  const std::string name = EventDataName(part);
  std::string bytes;
  if (const int error = platform::ReadWholeFile(name, bytes); error != 0) {
    ui::ReportFileError(name, error);
    return;
  }
  RemoveReported(name);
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
  // For this event only: the setting stays as the race director left it.
  Event.FinishLapRanking =
      RanksByFinishLap(core::Race.RaceKind, settings::settings.SeriesLimitKind);
  Event.WholeLaps = settings::settings.SeriesLimitKind >= 3;
  MergeRunningHeat(n, false);
  RankResults(n);
  CopyRankingBack(n);
  // A following programme starts with the drivers in ranking order, as after a series.
  drivers::EventOrder.fill(0);
  for (int i = 1; i <= n; ++i) drivers::EventOrder[i] = DriverResults[i].DriverNo;
  Event.Restored = true;
  Event.ShownFromStorage = true;
  core::Race.SeriesRaceMode = true;
  const settings::ColourSetting& b = settings::settings.ColourB;
  ui::ShowMessage(kRestoredMessage, "", b.bg, b.fg);
  if (restoreHooks.ResultsMenu != nullptr) restoreHooks.ResultsMenu();
  core::Race.SeriesRaceMode = false;
  Event.ShownFromStorage = false;
}

}  // namespace

// Where the lane groups of the heat after the stored ones begin at the end of the file (the
// file's end when there are none); damaged tells of a group of another heat beyond the
// stored ones before that.
int64_t UnstoredTail(const EventDataFile& file, int stored, bool& damaged) {
  int64_t tail = file.Records();
  damaged = false;
  DataRecord r;
  for (int64_t p = 0; file.Read(p, r); ++p) {
    if (r.Kind != kLaneData) continue;
    if (r.ExtraB == stored + 1) {
      if (tail == file.Records()) tail = p;
      continue;
    }
    if (tail != file.Records()) damaged = true;  // the heat after the stored ones stops
    tail = file.Records();
    if (r.ExtraB > stored) damaged = true;
  }
  return tail;
}

bool RanksByFinishLap(int stored_kind, int limit_kind) {
  return stored_kind >= 4 && stored_kind <= 7 && limit_kind >= 3;
}

int CutUnstoredHeats(int part) {
  const int stored = StoredHeat(part);
  if (stored < 0) return stored;
  const std::string name = EventDataName(part);
  EventDataFile file;
  if (platform::ReadWholeFile(name, file.Bytes) != 0) return stored;
  bool damaged = false;
  const int64_t keep = UnstoredTail(file, stored, damaged);
  if (damaged) ui::ReportFileError(name, kDamagedFile);
  if (keep * kRecordSize >= static_cast<int64_t>(file.Bytes.size())) return stored;
  std::string aside;
  int error = damaged ? platform::CopyAside(name, aside) : 0;
  if (error == 0) error = platform::TruncateDurably(name, keep * kRecordSize);
  if (error != 0) ui::ReportFileError(name, error);
  return stored;
}

void RestoreStoredEvent() {
  RemoveTornWrites(kMaxEventParts);
  int part = HighestPart(kMaxEventParts);
  // A part whose first heat never reached the series data file holds no stored heat.
  while (part >= 1 && !platform::EntryExists(SeriesDataName(part))) {
    RemoveHeatlessPart(part);
    part = HighestPart(part - 1);
  }
  if (part == 0 || PutAsideWhenDamaged(part)) return;
  CutUnstoredHeats(part);
  EventPartNo = part;
  if (part == 1) {
    ReadEventHeaders();
    if (!LoadEventResults(1)) return;
  } else if (!CombineEventParts()) {
    return;
  }
  RebuildBestLaps(part);
  OfferResults();
}

}  // namespace results
