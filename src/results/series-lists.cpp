// The lists of a heat series: the heats of every driver (list 2), the same with every lap
// (list 3), and the table of the distance each driver drove on each lane. A driver's heats
// are read from the race data file six at a time into the lane slots 1 to 6.
#include "results/series-lists.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "drivers/driver-file.h"
#include "drivers/globals.h"
#include "platform/console.h"
#include "results/evaluation.h"
#include "results/globals.h"
#include "results/printout.h"
#include "results/race-files.h"
#include "results/race-lists.h"
#include "results/series-state.h"
#include "results/standings.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/message-codes.h"
#include "ui/message.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace results {

using settings::settings;

namespace {

constexpr int kWaitMessage = ui::kMsgWritingList;
constexpr int kMissingFile = ui::kMsgFileMissing;

// Clamps a count or rank into 0..kMaxEntries before it indexes the result tables.
int Entries(int n) {
  return std::clamp(n, 0, kMaxEntries);
}

// Writes progress text on row 1 of the full screen, then restores the previous window so the
// list's own window is left as it was.
void Progress(int x, const std::string& text) {
  const ui::WindowState window = ui::SaveWindowState();
  ui::FullScreen();
  ui::WriteAt(x, 1, text);
  ui::RestoreWindowState(window);
}

// Zero-pads to three digits, so 7 gives "007". Longer numbers stay whole and negatives print as
// "000".
std::string ThreeDigits(int n) {
  const std::string digits = std::to_string(std::max(n, 0));
  return digits.size() >= 3 ? digits : std::string(3 - digits.size(), '0') + digits;
}

// Rows of a duel event with n entries: half the heat number below 2(n - 1), else 2(n - 1). With n
// = 4, heat 5 gives 2 and heat 8 gives 6.
int DuelRows(int heat, int n) {
  return heat < 2 * (n - 1) ? heat / 2 : 2 * (n - 1);
}

// Where each driver's lane groups start in a part's race data file, in file order: the
// lists then go straight to a driver's heats instead of searching the file for every one.
struct PartFile {
  EventDataFile file;
  // One list per key byte of a lane record, that is per driver number. Each holds the positions of
  // that driver's lane groups, so groups[d][j - 1] is driver d's j-th group.
  std::vector<std::vector<int64_t>> groups = std::vector<std::vector<int64_t>>(256);
};

// Scans the records once in file order, so each driver's list of groups comes out in file order
// too.
void IndexGroups(PartFile& part) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(part.file.Bytes.data());
  for (int64_t p = 0; p < part.file.Records(); ++p) {
    const uint8_t* record = bytes + p * kRecordSize;
    if (record[0] != kLaneData) continue;
    part.groups[record[1]].push_back(p);
    p += 3;  // lane records B, C and D
  }
}

// One page of a driver's heats: heats 1..6 when first is 1, else first + 1 .. first + 6,
// never beyond rows. A heat the driver has no group for leaves its slot empty.
void ReadPage(const PartFile& part, int first, int key, int rows, bool with_laps) {
  // first is 1 for the opening page and the last heat row already read for later ones. With 9
  // rows, first = 6 reads heats 7 to 9.
  const int from = first == 1 ? 1 : first + 1;
  const int to = std::min(rows, first == 1 ? kLaneSlots : first + kLaneSlots);
  const std::vector<int64_t>& groups = part.groups[static_cast<uint8_t>(key)];
  for (int j = from; j <= to; ++j) {
    // Heats 1 and 7 both use slot 1, so each page overwrites the previous page's slots.
    const int slot = (j - 1) % kLaneSlots + 1;
    // The driver's j-th group stands for heat j. A driver with fewer groups gets lane 0 there,
    // which WriteDriverHeats skips.
    if (j - 1 < static_cast<int>(groups.size())) {
      ReadLaneGroup(part.file, key, slot, groups[j - 1], with_laps);
    } else {
      SlotLane[slot] = 0;
    }
  }
}

// A part whose race data file is not there is told once for the whole list, not once for
// every part and driver.
void TellMissingPart(int k, bool& told) {
  // told is shared across all parts of one list by SeriesHeatList.
  if (told) return;
  told = true;
  ui::ShowMessage(kMissingFile, EventDataName(k), settings.ColourB.bg, settings.ColourB.fg);
  ui::FullScreen();
  platform::ClearWindow();
}

// The heat rows of one driver of part k. Without the part's file the driver has no heat
// rows, and the lap list leaves him out.
void WriteDriverHeats(const PartFile* file, int i, bool with_laps) {
  // i is a rank, so the driver comes from RankedResults. The first page is read before the summary
  // line, and each later page after the sixth, twelfth, and so on heat row.
  const DriverResult& r = RankedResults[i];
  const int d = r.DriverNo;
  const std::string name = drivers::DriverName(d).substr(0, 10);
  const int rows = HeatRowCount();
  if (with_laps) core::ResetRaceState();
  if (file == nullptr) {
    if (with_laps) return;
    // Without the file and without laps, the summary line still prints, but every slot is empty
    // and no heat rows follow.
    for (int slot = 1; slot <= kLaneSlots; ++slot) SlotLane[slot] = 0;
  } else {
    ReadPage(*file, 1, d, rows, with_laps);
  }
  // A driver whose total distance is not positive, NaN included, gets no lines at all.
  if (!(r.TotalDistance > 0)) return;
  WriteDriverSummaryLine(i, name);
  for (int h = 1; h <= rows; ++h) {
    const int s = (h - 1) % kLaneSlots + 1;
    if (SlotLane[s] > 0) {
      Progress(20,
               ui::PadRight(name + " " + ui::Text(ui::kTextHeat) + ": " + Str(static_cast<long>(h)),
                            30));
      WriteHeatLine(s);
      if (with_laps) {
        // Caps the number of laps sorted at LapCapacity.
        const int m = std::min<int>(core::Lanes.LapCount[s], core::Laps.LapCapacity);
        Progress(50, ui::Text(ui::kTextSortingLaps));
        if (LapsByTime && core::Lanes.LapCount[s] > 0) SortLapList(s, m, true);
        Progress(50, std::string(23, ' '));
        WriteLapList(s);
        ListLine("");
      }
    }
    // After every sixth row, unless it is the last, the state is reset and the next six heats are
    // read. Passing h makes ReadPage start at h + 1.
    if (h % kLaneSlots == 0 && h < rows) {
      core::ResetRaceState();
      if (file != nullptr) ReadPage(*file, h, d, rows, with_laps);
    }
  }
  WriteSeparatorLine();
  ListLine("");
}

void WriteStandingsOf(int n) {
  WriteStandings(n);
}

}  // namespace

bool IsSeriesList() {
  const core::RaceState& r = core::Race;
  return r.SeriesRaceMode || r.SeriesRunsMode || r.RaceKind > 3;
}

// Kinds below 6 show one row per heat, up to the lanes in use, and duels use DuelRows. The rest
// take runs times lanes as a cap: 3 runs on 4 lanes allow 12 rows, and the % 256 keeps the count
// within one byte.
int HeatRowCount() {
  const int heat = core::Race.HeatNumber;
  const int lanes = core::LanesInUse();
  const int n = drivers::ResultEntryCount;
  const int kind = core::Race.RaceKind;
  if (kind < 6) return std::min(heat, lanes);
  if (kind == 6) return DuelRows(heat, n);
  if (kind == 8) return core::Race.DuelMode ? DuelRows(heat, n) : std::min(heat, lanes);
  // The series in runs, also limited by laps (kind 9).
  const int runs = settings.RunsCount * lanes;
  return (heat < runs ? heat : runs) % 256;
}

// p is printed as given but clamped for the lookup. Under points ranking every line shows points.
// Otherwise rank 2 onward shows its gap to the leader: the time behind at equal distance, else the
// laps short, cut to 10 characters.
void WriteDriverSummaryLine(int p, const std::string& name) {
  const int d = DistanceDecimals();
  const DriverResult& r = RankedResults[Entries(p)];
  const DriverResult& leader = RankedResults[1];
  std::string line = ui::PadLeft(Str(static_cast<long>(p)), 3) + ". " + ui::PadRight(name, 21);
  line += ui::Text(ui::kTextLaps) + ": " + ui::PadRight(Str(r.TotalDistance, 4, d), 7);
  line +=
      ui::Text(ui::kTextHeatRaceTime) + ": " + ui::PadRight(ui::FormatRaceTime(r.TotalTime, 2), 10);
  if (settings.PointsRanking) {
    line += " " + Str(static_cast<long>(r.Points)) + " PT";
  } else if (p > 1) {
    const std::string gap = r.TotalDistance == leader.TotalDistance
                                ? "+ " + Str(r.TotalTime - leader.TotalTime, 4, 3) + " s"
                                : "- " + Str(leader.TotalDistance - r.TotalDistance, 1, d) + " " +
                                      ui::Text(ui::kTextLapWord);
    line += "  " + gap.substr(0, 10);
  }
  ListLine(line);
  ListLine("");
}

// Reads lane slot s of core::Lanes. A set DistanceMark adds "/e" to the distance, and the best lap
// shows as time/lap number, so lap 7 appears as "/007".
void WriteHeatLine(int s) {
  const core::LaneState& l = core::Lanes;
  std::string distance = Str(l.LaneDistance[s], 3, DistanceDecimals());
  if (l.DistanceMark[s]) distance += "/e";
  std::string line = std::string(5, ' ');
  line += ui::PadRight(ui::Text(ui::kTextHeat) + ": " + Str(static_cast<long>(SlotHeat[s])), 9);
  line += ui::PadRight(ui::Text(ui::kTextLaneWord) + ": " + Str(static_cast<long>(SlotLane[s])), 9);
  line += ui::PadRight(ui::Text(ui::kTextLapWord) + ": " + distance.substr(0, 10), 13);
  line += ui::PadRight(ui::Text(ui::kTextHeatBestLap) + ": " + Str(l.BestLapTime[s], 4, 3) + "/" +
                           ThreeDigits(l.BestLapNumber[s]),
                       18);
  line += ui::Text(ui::kTextHeatRaceTime) + ": " + ui::FormatRaceTime(l.LaneRaceTime[s], 2);
  if (settings.PointsRanking) line += " " + Str(l.LanePoints[s], 2, 0) + " PT";
  ListLine(line);
}

// Order matters. The parts are first combined and ranked with n, the largest entry count, for the
// standings; then each part's own results are loaded and ranked over them before its driver
// blocks. LoadEventResults replaces the entry count and the part number, so both are restored
// afterwards, before the lane table and CopyRankingBack(n).
void SeriesHeatList(bool with_laps) {
  if (EventPartNo > 1) CombineEventParts();
  ui::ShowMessage(kWaitMessage, "", settings.ColourB.bg, settings.ColourB.fg);
  const int entries = drivers::ResultEntryCount;
  const int parts = EventPartNo;
  const int n = Entries(parts == 1 ? entries : LargestEntryCount());
  MergeRunningHeat(n, false);
  RankResults(n);
  if (parts > 1) WriteStandingsOf(n);
  bool missing_told = false;
  for (int k = 1; k <= parts; ++k) {
    if (parts > 1) {
      LoadEventResults(k);
      MergeRunningHeat(drivers::ResultEntryCount, false);
      RankResults(drivers::ResultEntryCount);
      WriteSectionHeading(Heading::kEventPart, k);
    }
    WriteProgrammeLine(Event.HeatTargetInEffect, "", core::Race.RaceKind);
    ListLine("");
    core::ResetRaceState();
    // The file is read once for the part, not once per driver.
    PartFile part;
    const bool there = OpenEventData(k, part.file);
    if (there) IndexGroups(part);
    if (!there) TellMissingPart(k, missing_told);
    // Each part's loop uses the entry count just loaded for that part, not n.
    for (int i = 1; i <= Entries(drivers::ResultEntryCount); ++i)
      WriteDriverHeats(there ? &part : nullptr, i, with_laps);
  }
  drivers::ResultEntryCount = entries;
  EventPartNo = parts;
  if (settings.PrintOption5) WriteLaneTable();
  ui::ClearMessage();
  CopyRankingBack(n);
}

// Rank and name take 12 characters, then one column of settings.LaneColumnWidth per lane in use. A
// value that is not positive leaves its column blank. A time (limit kind 4) is formatted as a race
// time and anything else as a distance, cut to 8 characters.
void WriteLaneTableLine(const std::string& name, int p, const LaneValues& v) {
  std::string line = ui::PadRight(" " + Str(p, 2, 0) + "." + name.substr(0, 11), 12);
  const int width = settings.LaneColumnWidth;
  for (int l = 1; l <= core::LanesInUse(); ++l) {
    if (!(v[l] > 0)) {
      line += std::string(width, ' ');
      continue;
    }
    const std::string value =
        settings.SeriesLimitKind == 4 ? ui::FormatRaceTime(v[l], 2) : Str(v[l], 6, 2);
    line += ui::PadRight(value.substr(0, 8), width);
  }
  ListLine(line);
}

// Scans the whole file directly, not through an index. Lane numbers above kDistanceMarkOffset
// carry the distance mark and are brought back down. Record A gives the distance and record C the
// time for limit kind 4; a later group on the same lane replaces an earlier one.
LaneValues DriverLaneValues(const EventDataFile& file, int driver) {
  LaneValues v{};
  for (int64_t p = 0; p < file.Records(); ++p) {
    DataRecord r;
    if (!file.Read(p, r) || r.Kind != kLaneData || r.Key != driver) continue;
    int lane = r.ExtraA;
    if (lane > kDistanceMarkOffset) lane -= kDistanceMarkOffset;
    if (lane < 1 || lane > core::kMaxLanes) continue;
    v[lane] = r.Value;
    DataRecord c;
    if (settings.SeriesLimitKind == 4 && file.Read(p + 2, c)) v[lane] = c.Value;
    p += 3;  // lane records B, C and D
  }
  return v;
}

void WriteLaneTable() {
  // Two lanes in duel mode get no lane table.
  if (core::LanesInUse() == 2 && core::Race.DuelMode) return;
  const int parts = EventPartNo;
  ListLine("");
  ListLine("");
  const std::string kind = settings.SeriesLimitKind == 4 ? ui::Text(ui::kTextLaneTableTimes)
                                                         : ui::Text(ui::kTextLapsDistance);
  ListLine(ui::PadRight("_  " + ui::Text(ui::kTextHeadingStart) + "  ____________  " +
                            ui::Text(ui::kTextLaneTableHeading) + " " + kind + "  ",
                        kListLineLength, '_'));
  ListLine("");
  WriteLaneColumnHeadings();
  for (int k = 1; k <= parts; ++k) {
    EventDataFile file;
    if (!OpenEventData(k, file)) continue;  // a part that is not there is left out
    // Each part is loaded, merged, ranked and copied back, and its lines read DriverResults in
    // that order with i as the rank. Only EventPartNo is restored at the end.
    LoadEventResults(k);
    const int n = Entries(drivers::ResultEntryCount);
    MergeRunningHeat(n, false);
    RankResults(n);
    CopyRankingBack(n);
    if (parts > 1) WriteSectionHeading(Heading::kEventPart, k);
    for (int i = 1; i <= n; ++i) {
      const int d = DriverResults[i].DriverNo;
      WriteLaneTableLine(drivers::DriverName(d), i, DriverLaneValues(file, d));
    }
  }
  EventPartNo = parts;
}

}  // namespace results

namespace results {

namespace {

// Opens a new result file and writes the page header, the track-call line (when there were calls
// and it is not hidden) and the track record box. List 1 passes false, so it shows the track-call
// line even for results read from file.
void SeriesListHead(bool from_file_hides) {
  CreateResultFile();
  WriteRaceHeader();
  const bool hide = from_file_hides && Event.ResultsFromFile;
  if (core::Race.TrackCallCount > 0 && !hide) WriteTrackCallLine(core::Race.TrackCallCount);
  WriteTrackRecordBox();
}

void QualifyingListOf() {
  QualifyingList();
}

}  // namespace

void SeriesListFile(bool with_laps) {
  SeriesListHead(true);
  const int kind = core::Race.RaceKind;
  // The qualifying list is included for a series race after a qualifying, for kind 5, and for kind
  // 6 when laps are listed or the results came from file.
  if ((QualifyingHeld && core::Race.SeriesRaceMode) || kind == 5 ||
      (kind == 6 && (with_laps || Event.ResultsFromFile)))
    QualifyingListOf();
  if (!Event.ResultsFromFile) WriteSeriesBestBox();
  WriteSectionHeading(Heading::kResult);
  if (EventPartNo > 1) WriteEventPartLine();
  SeriesHeatList(with_laps);
  CloseResultFile();
}

// With several parts, the standings use the largest entry count, merged with the running heat.
// With one part, the stored count is used and nothing is merged here.
void SeriesResultList() {
  if (EventPartNo > 1) CombineEventParts();
  SeriesListHead(false);
  if (QualifyingHeld) QualifyingListOf();
  WriteSectionHeading(Heading::kResult);
  if (EventPartNo > 1) WriteEventPartLine();
  int n = Entries(drivers::ResultEntryCount);
  if (EventPartNo > 1) {
    n = Entries(LargestEntryCount());
    MergeRunningHeat(n, false);
  }
  WriteStandings(n);
  if (settings.PrintOption5) WriteLaneTable();
  CloseResultFile();
}

}  // namespace results
