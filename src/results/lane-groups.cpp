// A driver's heats read back from ZOKDATEN.nnn into the six lane slots the heat lists print.
// The file may be cut short or damaged: every value that indexes something is checked.
#include <algorithm>

#include "core/globals.h"
#include "core/race-state.h"
#include "platform/console.h"
#include "results/globals.h"
#include "results/race-files.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/message-codes.h"
#include "ui/message.h"
#include "ui/screen.h"

namespace results {

namespace {

constexpr int kMissingFile = ui::kMsgFileMissing;

// Copies the lap records that directly follow a lane group into the slot's lap store. It stops at
// the end of the file, at the first record that is not a lap of this driver, or when the store is
// full (the smaller of LapCapacity and the store's size). On return, position stands on the first
// record that was not taken.
void ReadLaps(const EventDataFile& file, int key, int slot, int64_t& position) {
  auto& store = core::Laps.Records[slot];
  const int capacity = std::min<int>(core::Laps.LapCapacity, static_cast<int>(store.size()));
  int taken = 0;
  DataRecord r;
  while (taken < capacity && file.Read(position, r) && r.Kind == kLap && r.Key == key) {
    // Read has just succeeded at this position, so these 12 bytes lie inside Bytes. The lap is
    // decoded from them past their first two bytes, not from the DataRecord.
    const auto* in = reinterpret_cast<const uint8_t*>(file.Bytes.data()) + position * kRecordSize;
    store[taken++] = core::DecodeLapRecord(in + 2);
    ++position;
  }
}

// Returns true only when the file is missing, after the message, the full-screen switch and the
// cleared window. Otherwise it fills the slots for heats from..to and returns false.
bool ReadHeats(int part, int first, int key, int rows, int64_t& position, bool with_laps) {
  EventDataFile file;
  if (!OpenEventData(part, file)) {
    const settings::ColourSetting& b = settings::settings.ColourB;
    ui::ShowMessage(kMissingFile, EventDataName(part), b.bg, b.fg);
    ui::FullScreen();
    platform::ClearWindow();
    return true;
  }
  // Later pages go on from the position the caller kept. With first 6 and rows 10, heats 7..10 go
  // into slots 1..4.
  int from = first + 1, to = std::min(rows, first + kLaneSlots);
  // The first page rereads the file from its start and takes heats 1..6, not 2..7.
  if (first == 1) {
    position = 0;
    from = 1;
    to = std::min(rows, kLaneSlots);
  }
  for (int j = from; j <= to; ++j) {
    const int slot = (j - 1) % kLaneSlots + 1;
    position = ReadLaneGroup(file, key, slot, position, with_laps);
  }
  return false;
}

}  // namespace

// Skips forward to the next lane-data record of this driver. Without one, the slot's lane becomes
// 0 and the end of the file is returned.
int64_t ReadLaneGroup(const EventDataFile& file, int key, int slot, int64_t position,
                      bool with_laps) {
  if (slot < 1 || slot > kLaneSlots) return position;
  // A negative position would make every Read fail, so it is raised to 0 first.
  position = std::max<int64_t>(position, 0);
  DataRecord r;
  while (file.Read(position, r) && !(r.Kind == kLaneData && r.Key == key)) ++position;
  if (!file.Read(position, r)) {
    SlotLane[slot] = 0;  // no further group: the heat has no data
    return file.Records();
  }
  core::LaneState& s = core::Lanes;
  s.LaneDistance[slot] = r.Value;
  s.LapCount[slot] = std::max<int16_t>(r.Count, 0);
  int lane = r.ExtraA;
  // Above 10 the lane number carries the distance mark: 13 means lane 3 with the mark. A lane
  // still above kMaxLanes after that leaves the slot empty (lane 0).
  s.DistanceMark[slot] = lane > kDistanceMarkOffset;
  if (lane > kDistanceMarkOffset) lane -= kDistanceMarkOffset;
  SlotLane[slot] = lane <= core::kMaxLanes ? lane : 0;
  SlotHeat[slot] = r.ExtraB;
  ++position;
  // The three records after the header are taken as best lap, race time with points, and gap with
  // laps behind, without checking their kind. The position steps past each one even when it does
  // not read.
  if (file.Read(position++, r)) {
    s.BestLapTime[slot] = r.Value;
    s.BestLapNumber[slot] = r.Count;
  }
  if (file.Read(position++, r)) {
    s.LaneRaceTime[slot] = r.Value;
    // Only the low byte of Count is kept as the points.
    s.LanePoints[slot] = static_cast<uint8_t>(r.Count & 0xFF);
  }
  if (file.Read(position++, r)) {
    s.GapToLeader[slot] = r.Value;
    s.LapsBehind[slot] = r.Count;
  }
  // Reads that failed may have carried the position past the end, so it is pulled back to the
  // record count.
  position = std::min(position, file.Records());
  if (with_laps) ReadLaps(file, key, slot, position);
  return position;
}

void ReadDriverHeats(int part, int first, int key, int rows, int64_t& position) {
  ReadHeats(part, first, key, rows, position, false);
}

bool ReadDriverHeatsWithLaps(int part, int first, int key, int rows, int64_t& position) {
  return ReadHeats(part, first, key, rows, position, true);
}

}  // namespace results
