// ZOKDATEN.nnn: written after every heat of a series, read back for the restore and the
// per-driver lists.
#include <algorithm>
#include <cerrno>
#include <cmath>

#include "core/globals.h"
#include "core/race-setup.h"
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

void Put(std::string& bytes, const DataRecord& record) {
  uint8_t out[kRecordSize];
  EncodeRecord(record, out);
  bytes.append(reinterpret_cast<const char*>(out), kRecordSize);
}

const PartLapRecord* PartLapEntryOf(int driver) {
  for (int i = 1; i <= kMaxEntries; ++i)
    if (PartLapTable[i].DriverNo == driver && driver != 0) return &PartLapTable[i];
  return nullptr;
}

double PartLapOf(int driver) {
  const PartLapRecord* part = PartLapEntryOf(driver);
  return part == nullptr ? 0 : part->PartLap;
}

uint8_t StoredRaceKind() {
  core::Race.RaceKind = static_cast<uint8_t>(StoredKindOf(core::ComputeRaceKind()));
  return core::Race.RaceKind;
}

// The two headers and the two records of every entry, the start of the file.
std::string Head() {
  const int n = std::clamp(drivers::ResultEntryCount, 0, kMaxEntries);
  const int limit = settings::settings.SeriesLimitKind;
  std::string bytes;
  Put(bytes, {kEventHeader, 0, double(n),
              int16_t(limit == 3   ? 1
                      : limit == 2 ? 2
                                   : 0),
              uint8_t(QualifyingHeld ? 1 : 0), uint8_t(std::clamp(Event.HeatsPlanned, 0, 255))});
  Put(bytes, {kEventHeader, 0, double(n), core::Race.RaceTarget, core::Race.RaceKind,
              core::Race.HeatNumber});
  for (int i = 1; i <= n; ++i) {
    const DriverResult& r = DriverResults[i];
    const double distance = std::trunc(r.TotalDistance) + PartLapOf(r.DriverNo);
    Put(bytes, {kDriverTotal, r.DriverNo, distance, 0, 0, r.Points});
    Put(bytes, {kDriverTotal, r.DriverNo, r.TotalTime, 0, 0, r.Points});
  }
  return bytes;
}

// The lane groups of the heat just run: four lane records, then the lane's laps.
std::string LaneGroups() {
  std::string bytes;
  if (core::Race.SingleLaneMode) return bytes;
  const core::LaneState& s = core::Lanes;
  const uint8_t heat = core::Race.HeatNumber;
  for (int l = 1; l <= core::LanesInUse(); ++l) {
    if (s.LapCount[l] <= 0) continue;
    const auto driver = static_cast<uint8_t>(settings::settings.LaneDriver[l]);
    const auto lane = static_cast<uint8_t>(l + (s.DistanceMark[l] ? kDistanceMarkOffset : 0));
    Put(bytes, {kLaneData, driver, s.LaneDistance[l], s.LapCount[l], lane, heat});
    Put(bytes, {kLaneData, driver, s.BestLapTime[l], s.BestLapNumber[l], 0, heat});
    Put(bytes, {kLaneData, driver, s.LaneRaceTime[l], int16_t(s.LanePoints[l]), 0, heat});
    Put(bytes, {kLaneData, driver, s.GapToLeader[l], s.LapsBehind[l], 0, heat});
    const auto& laps = core::Laps.Records[l];
    const int count = std::min<int>({s.LapCount[l], core::Laps.LapCapacity, int(laps.size())});
    for (int k = 0; k < count; ++k) {
      uint8_t out[kRecordSize] = {kLap, driver};
      core::EncodeLapRecord(laps[k], out + 2);
      bytes.append(reinterpret_cast<const char*>(out), kRecordSize);
    }
  }
  return bytes;
}

bool Report(const std::string& name, int error) {
  if (error != 0) ui::ReportFileError(name, error);
  return error == 0;
}

}  // namespace

int StoredKindOf(int kind) {
  if (settings::settings.SeriesLimitKind != 4) return kind;
  if (core::Race.SeriesRunsMode) return 9;
  if (core::Race.SeriesRaceMode) return 8;
  return kind;
}

bool OpenEventData(int part, EventDataFile& file) {
  return platform::ReadWholeFile(EventDataName(part), file.Bytes) == 0;
}

bool WriteEventData() {
  StoredRaceKind();
  const std::string name = EventDataName(EventPartNo);
  // Over the start of the file, so the lane groups of earlier heats behind stay; then the
  // heat's groups at the end. Both are on the disk before the heat counts as stored.
  if (!Report(name, platform::WriteAtDurably(name, 0, Head()))) return false;
  return Report(name, platform::AppendDurably(name, LaneGroups()));
}

void ReadEventHeaders() {
  const std::string name = EventDataName(EventPartNo);
  EventDataFile file;
  const int error = platform::ReadWholeFile(name, file.Bytes);
  if (error != 0) {
    ui::ReportFileError(name, error);
    return;
  }
  DataRecord r;
  if (file.Read(0, r) && r.Kind == kEventHeader) {
    const double count = std::round(r.Value);
    drivers::ResultEntryCount = count >= 0 && count <= kMaxEntries ? int(count) : 0;
    Event.HeatsPlanned = r.ExtraB;
  }
  if (file.Read(1, r) && r.Kind == kEventHeader) {
    core::Race.RaceTarget = r.Count;
    core::Race.RaceKind = r.ExtraA;
    core::Race.HeatNumber = r.ExtraB;
  }
  Event.ResultsFromFile = true;
}

void ApplyPartLaps() {
  const std::string name = EventDataName(EventPartNo);
  EventDataFile file;
  if (platform::ReadWholeFile(name, file.Bytes) != 0) return;
  bool changed = false;
  const int n = std::clamp(drivers::ResultEntryCount, 0, kMaxEntries);
  for (int i = 1; i <= n; ++i) {
    const int driver = DriverResults[i].DriverNo;
    const PartLapRecord* part = PartLapEntryOf(driver);
    // A part lap belongs to the heat it was entered for, never to a later heat of the driver.
    if (part == nullptr || part->Heat >= Event.HeatsPlanned) continue;
    int64_t group = -1;
    DataRecord r;
    for (int64_t p = 0; file.Read(p, r); ++p) {
      if (r.Kind != kLaneData || r.Key != driver) continue;
      if (r.ExtraB == part->Heat) group = p;
      p += 3;  // the group's records B to D
    }
    if (group < 0 || !file.Read(group, r)) continue;
    r.Value = std::trunc(r.Value) + part->PartLap;
    EncodeRecord(r, reinterpret_cast<uint8_t*>(file.Bytes.data()) + group * kRecordSize);
    changed = true;
  }
  if (changed) Report(name, platform::ReplaceFileDurably(name, file.Bytes));
}

}  // namespace results
