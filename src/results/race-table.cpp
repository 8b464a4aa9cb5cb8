// List 2 and list 3 of a race as tables: a column per lane, a row per value, and in list 3
// a row per lap (by lap number, or each lane's laps from the fastest).
#include <algorithm>
#include <array>
#include <string>

#include "core/globals.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "drivers/driver-file.h"
#include "drivers/globals.h"
#include "drivers/track-data.h"
#include "results/globals.h"
#include "results/printout.h"
#include "results/race-files.h"
#include "results/race-lists.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/texts.h"

namespace results {

namespace {

// The cut a row applies to each lane's value by default: a value is cut to 8 characters before it
// is padded to the column width. The driver field rows pass the full column width instead.
constexpr int kValueWidth = 8;
constexpr int kHighLapLabel = 996;  // from here a row by lap number shows the lanes' number

using LaneValue = std::string (*)(int lane);

const std::string& T(int n) {
  return ui::Text(n);
}

// Every lane column in the tables is this wide, whatever the value it holds.
int Width() {
  return settings::settings.LaneColumnWidth;
}

// Only lanes with at least one lap get a value. Row gives the others a blank column, and AnyLane
// ignores their drivers.
bool HasLaps(int lane) {
  return core::Lanes.LapCount[lane] > 0;
}

const drivers::DriverRecord& Driver(int lane) {
  return drivers::LaneDriverRecords[static_cast<size_t>(lane)];
}

// A row: the label, then the value of each lane with laps (blank columns for the others).
void Row(const std::string& label, LaneValue value, int cut = kValueWidth) {
  // The label fills the space before the first lane column. Label, FieldLabel and NamesRow each
  // make it 12 wide, so the columns of all rows line up.
  std::string line = label;
  for (int l = 1; l <= core::LanesInUse(); ++l)
    line += HasLaps(l) ? ui::PadRight(value(l).substr(0, static_cast<size_t>(cut)), Width())
                       : std::string(static_cast<size_t>(Width()), ' ');
  ListLine(line);
}

std::string Label(const std::string& text) {
  return ui::PadLeft(text, 10) + "  ";
}

std::string FieldLabel(int text) {
  return ui::PadLeft(T(text), 11) + " ";
}

// Present fails on a field that starts with a blank even if text follows, while Filled passes any
// non-blank character. So " dd.mm." is filled but not present, which is why free field 1 is tested
// with Filled.
bool Present(std::string_view field) {
  return !field.empty() && field[0] != ' ';
}

bool Filled(std::string_view field) {
  return field.find_first_not_of(' ') != std::string_view::npos;
}

// Whether any lane with laps has a driver whose field passes the test.
template <typename Test>
bool AnyLane(Test test) {
  for (int l = 1; l <= core::LanesInUse(); ++l)
    if (HasLaps(l) && test(Driver(l))) return true;
  return false;
}

// Free field titles are taken from driver record 0 and cut to 8 characters.
std::string FreeTitle(int k) {
  return Label(drivers::LaneDriverRecords[0].Free[static_cast<size_t>(k)].substr(0, 8));
}

// The gap row appears in a timed race (neither training nor lap race) when FinishLapOption is set.
// In a lap race it appears unless LapRaceEndRule is 1.
bool GapRowWanted() {
  const core::RaceState& r = core::Race;
  return (!r.TrainingMode && !r.LapRaceMode && settings::settings.FinishLapOption) ||
         (r.LapRaceMode && settings::settings.LapRaceEndRule != 1);
}

std::string Gap(int l) {
  const core::LaneState& s = core::Lanes;
  if (s.LanePosition[l] <= 1) return T(209);
  if (s.LapsBehind[l] == 0) return Str(s.GapToLeader[l], 4, 2) + "s";
  return Str(static_cast<long>(s.LapsBehind[l])) + T(189);
}

void NamesRow() {
  Row(std::string(12, ' '), [](int l) { return Driver(l).Name; });
}

// These rows pass Width() as the cut, so a driver field may fill its whole column instead of 8
// characters.
void FieldRows() {
  if (!settings::settings.PrintOption2) return;
  if (AnyLane([](const drivers::DriverRecord& d) { return Present(d.Field2); }))
    Row(
        FieldLabel(197), [](int l) { return Driver(l).Field2; }, Width());
  if (AnyLane([](const drivers::DriverRecord& d) { return Present(d.Field3); }))
    Row(
        FieldLabel(198), [](int l) { return Driver(l).Field3; }, Width());
  if (AnyLane([](const drivers::DriverRecord& d) { return Present(d.Field4); }))
    Row(
        FieldLabel(199), [](int l) { return Driver(l).Field4; }, Width());
}

// With BestLapDate free field 3 holds the best lap and fields 1 and 2 its date
// (" dd.mm." and "yyyy   "); the rows then show the lap and the date as dd.mm.yy.
void FreeFieldRows() {
  if (!settings::settings.PrintOption3) return;
  const bool dated = settings::settings.BestLapDate;
  // With dated set, the best lap row is shown only when some lane's free field 1 (the date's day
  // part) is filled.
  if (AnyLane([](const drivers::DriverRecord& d) { return Filled(d.Free[1]); })) {
    if (dated) {
      Row(Label(T(294)), [](int l) { return Driver(l).Free[3]; });
    } else {
      Row(FreeTitle(1), [](int l) { return Driver(l).Free[1]; });
    }
  }
  if (!dated && AnyLane([](const drivers::DriverRecord& d) { return Filled(d.Free[2]); }))
    Row(FreeTitle(2), [](int l) { return Driver(l).Free[2]; });
  if (AnyLane([](const drivers::DriverRecord& d) { return Present(d.Free[3]); })) {
    if (dated) {
      Row(Label(T(297)), [](int l) {
        const drivers::DriverRecord& d = Driver(l);
        // The day part " dd.mm." gives "dd.mm." and the year part "yyyy   " gives its last two
        // digits, so the cell reads dd.mm.yy. A field too short for its part adds nothing.
        const std::string day = d.Free[1].size() > 1 ? d.Free[1].substr(1, 6) : "";
        const std::string year = d.Free[2].size() > 2 ? d.Free[2].substr(2, 2) : "";
        return day + year;
      });
    } else {
      Row(FreeTitle(3), [](int l) { return Driver(l).Free[3]; });
    }
  }
}

void SpeedRows() {
  // The speed rows need a positive length for lane 1. Scale speed also needs a positive ModelScale
  // and is shown without decimals.
  if (!settings::settings.PrintOption4 || drivers::TrackData.LaneLength[1] <= 0) return;
  Row(Label(T(207)), [](int l) { return Str(core::Lanes.LaneMetres[l], 4, 2); });
  Row(Label(T(130)), [](int l) { return Str(core::Lanes.LaneSpeed[l], 4, 2); });
  if (drivers::TrackData.ModelScale > 0)
    Row(Label(T(131)), [](int l) { return Str(core::Lanes.LaneScaleSpeed[l], 2, 0); });
}

// The number of lap rows is the longest lap count, capped by the store's capacity. Counts of 12
// and 30 with a capacity of 25 give 25 rows.
int RowsOfLaps() {
  int m = 0;
  for (int l = 1; l <= core::LanesInUse(); ++l) m = std::max<int>(m, core::Lanes.LapCount[l]);
  return std::min<int>(m, core::Laps.LapCapacity);
}

// Each lane's record that the current row shows; it moves on by one record a row.
std::array<int, core::kMaxLanes + 1> readPos{};

// Returns null once the lane's store has no record at the read position; that lane's cell is then
// blank.
const core::LapRecord* Current(int lane) {
  const auto& store = core::Laps.Records[lane];
  const size_t pos = static_cast<size_t>(readPos[static_cast<size_t>(lane)]);
  return pos < store.size() ? &store[pos] : nullptr;
}

}  // namespace

// The result file must already be open, since only the column headings and rows are written here.
// The position row is left out in training.
void RaceTable() {
  const core::RaceState& r = core::Race;
  WriteLaneColumnHeadings();
  NamesRow();
  if (!r.TrainingMode)
    Row(Label(T(121)), [](int l) { return Str(static_cast<long>(core::Lanes.LanePosition[l])); });
  Row(Label(T(208)), [](int l) { return Str(static_cast<long>(core::Lanes.LapCount[l])); });
  if (GapRowWanted()) Row(Label(T(119)), Gap);
  Row(Label(T(132)), [](int l) { return ui::FormatRaceTime(core::Lanes.LaneRaceTime[l], 2); });
  if (settings::settings.PrintOption1) {
    Row(Label(T(128)), [](int l) {
      return Str(core::Lanes.BestLapTime[l], 5, settings::settings.LapTimeDecimals);
    });
    Row(Label(T(129)), [](int l) { return Str(static_cast<long>(core::Lanes.BestLapNumber[l])); });
  }
  SpeedRows();
  FieldRows();
  FreeFieldRows();
}

void WriteLapTableRow(int row, bool by_time) {
  int number = row;
  // From row 996 on, a row by lap number is labelled with the highest lap number among the lanes'
  // current records, and never below 995.
  if (row >= kHighLapLabel && !by_time) {
    number = 995;
    for (int l = 1; l <= core::LanesInUse(); ++l)
      if (const core::LapRecord* lap = Current(l)) number = std::max<int>(number, lap->LapNumber);
  }
  const std::string n = Str(static_cast<long>(number));
  const std::string label = by_time ? n + T(210) : T(189) + n;
  // The label is cut to 11 characters and padded to 10, then two spaces follow, matching the 12
  // columns of the other labels.
  std::string line = ui::PadLeft(label.substr(0, 11), 10) + "  ";
  for (int l = 1; l <= core::LanesInUse(); ++l) {
    const core::LapRecord* lap = Current(l);
    // A lane with no record, or a time that is not positive, gets a blank column.
    const double time = lap != nullptr ? platform::FromReal48(lap->LapTime) : 0;
    if (time <= 0) {
      line += std::string(static_cast<size_t>(Width()), ' ');
      continue;
    }
    // A deducted lap gets "c"; by time a "/" is added instead. By time the lap number follows in
    // three digits, so lap 7 gives "12.345/007".
    std::string cell = Str(time, 3, settings::settings.LapTimeDecimals);
    if ((lap->Flags & core::kLapDeducted) != 0) {
      cell += "c";
    } else if (by_time) {
      cell += "/";
    }
    if (by_time) cell += ThreeDigitSuffix(lap->LapNumber).substr(0, 3);
    line += ui::PadRight(cell, Width());
  }
  ListLine(line);
}

void RaceLapTable() {
  // The row count is taken before the file is started anew and the summary table is written.
  const int m = RowsOfLaps();
  CreateResultFile();
  WriteRaceHeader();
  if (core::Race.TrackCallCount > 0) WriteTrackCallLine(core::Race.TrackCallCount);
  WriteTrackRecordBox();
  WriteSectionHeading(Heading::kResult);
  RaceTable();
  WriteSectionHeading(Heading::kLapTable);
  NamesRow();
  // Resetting the read positions makes the first row show each lane's first stored lap.
  readPos.fill(0);
  // Each row puts the screen to full size and shows the row number at column 30 as progress. The
  // saved window is restored after the last row.
  const ui::WindowState window = ui::SaveWindowState();
  for (int r = 1; r <= m; ++r) {
    ui::FullScreen();
    ui::WriteAt(30, 1, ui::PadLeft(Str(static_cast<long>(r)), 6));
    WriteLapTableRow(r, LapsByTime);
    // Every lane's read position advances together, once per row, until the capacity row is
    // reached.
    if (r < core::Laps.LapCapacity)
      for (int l = 1; l <= core::kMaxLanes; ++l) ++readPos[static_cast<size_t>(l)];
  }
  ui::RestoreWindowState(window);
}

}  // namespace results
