// List 2 and list 3 of a race or training, one block per lane in finishing order: laps and
// gap, lane and times, distance and speeds, the driver's fields, and in list 3 the laps.
#include <string>

#include "core/globals.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "drivers/driver-file.h"
#include "drivers/globals.h"
#include "drivers/track-data.h"
#include "results/evaluation.h"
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

const std::string& T(int n) {
  return ui::Text(n);
}

// A text followed by ": ", padded on the left to the width, so labels of different lengths end in
// the same column.
std::string Label(int text, int width) {
  return ui::PadLeft(T(text) + ": ", width);
}

std::string Cut10(const std::string& text) {
  return text.substr(0, 10);
}

// A driver field counts when it is not empty and does not start with a blank.
bool Present(std::string_view field) {
  return !field.empty() && field[0] != ' ';
}

// A free field counts when it holds anything but blanks.
bool Filled(std::string_view field) {
  return field.find_first_not_of(' ') != std::string_view::npos;
}

// The name is cut to 12 characters when laps follow, else to 10. The speed line needs a length for
// lane 1 of the track. Each block ends with a blank line, the laps in list 3, and the separator.
void LaneBlock(int position, int lane, bool with_laps) {
  const drivers::DriverRecord& d = drivers::LaneDriverRecords[static_cast<size_t>(lane)];
  WriteLaneSummaryLine(position, lane, d.Name.substr(0, with_laps ? 12 : 10));
  WriteLaneTimesLine(lane);
  if (drivers::TrackData.LaneLength[1] > 0) WriteLaneSpeedLine(lane);
  WriteDriverFieldsLine(d.Field2, d.Field3, d.Field4);
  WriteDriverFreeFieldsLine(d.Free[1], d.Free[2], d.Free[3]);
  ListLine("");
  if (with_laps) {
    WriteLapList(lane);
    ListLine("");
  }
  WriteSeparatorLine();
}

// Walks the places 1..LanesInUse in finishing order, skipping a lane out of range or without laps.
// The printed place comes from ListedPosition, not from p.
void LaneBlocks(bool with_laps) {
  for (int p = 1; p <= core::LanesInUse(); ++p) {
    const int lane = FinishingOrder.FinishLane[static_cast<size_t>(p)];
    if (lane > 0 && lane <= core::kMaxLanes && core::Lanes.LapCount[lane] > 0)
      LaneBlock(ListedPosition(p), lane, with_laps);
  }
}

}  // namespace

// In training the place is left out and five blanks stand in its place. Gap and laps behind are
// each added only when above 0, and both use label 119.
void WriteLaneSummaryLine(int position, int lane, std::string_view name) {
  const core::LaneState& s = core::Lanes;
  std::string line = core::Race.TrainingMode ? std::string(5, ' ') + ui::PadRight(name, 21)
                                             : ui::PadLeft(Str(static_cast<long>(position)), 3) +
                                                   ". " + ui::PadRight(name, 21);
  line += Label(156, 12) + ui::PadRight(Str(static_cast<long>(s.LapCount[lane])), 8);
  if (s.GapToLeader[lane] > 0)
    line += Label(119, 15) + Cut10("+" + Str(s.GapToLeader[lane], 3, 2)) + "s";
  if (s.LapsBehind[lane] > 0)
    line += Label(119, 15) + Cut10("-" + Str(static_cast<long>(s.LapsBehind[lane]))) + T(189);
  ListLine(line);
}

void WriteLaneTimesLine(int lane) {
  const core::LaneState& s = core::Lanes;
  std::string line = Label(193, 15) + ui::PadRight(Str(static_cast<long>(lane)), 8) +
                     Label(132, 15) + ui::PadRight(ui::FormatRaceTime(s.LaneRaceTime[lane], 2), 8);
  // The best lap, shown as "time/lap number" and cut to ten characters, needs PrintOption1.
  if (settings::settings.PrintOption1)
    line += Label(128, 15) + Cut10(Str(s.BestLapTime[lane], 4, settings::settings.LapTimeDecimals) +
                                   "/" + Str(static_cast<long>(s.BestLapNumber[lane])));
  ListLine(line);
}

void WriteLaneSpeedLine(int lane) {
  if (!settings::settings.PrintOption4) return;
  const core::LaneState& s = core::Lanes;
  std::string line = Label(207, 15) + ui::PadRight(Str(s.LaneMetres[lane], 3, 2) + "m", 8) +
                     Label(130, 15) + ui::PadRight(Str(s.LaneSpeed[lane], 3, 2), 8);
  // The scale speed appears only when ModelScale is above 0.
  if (drivers::TrackData.ModelScale > 0) line += Label(131, 15) + Str(s.LaneScaleSpeed[lane], 1, 0);
  ListLine(line);
}

// Needs PrintOption2 and at least one present field. Field 3 comes first, and an absent field
// keeps its width as blanks (28 for field 3, 18 for field 2), so the columns after it do not
// shift.
void WriteDriverFieldsLine(std::string_view f2, std::string_view f3, std::string_view f4) {
  if (!settings::settings.PrintOption2) return;
  if (!Present(f2) && !Present(f3) && !Present(f4)) return;
  std::string line = Present(f3) ? Label(198, 15) + ui::PadRight(f3, 13) : std::string(28, ' ');
  line += Present(f2) ? Label(197, 10) + ui::PadRight(f2, 8) : std::string(18, ' ');
  if (Present(f4)) line += Label(199, 15) + std::string(f4);
  ListLine(line);
}

void WriteDriverFreeFieldsLine(std::string_view free1, std::string_view free2,
                               std::string_view free3) {
  if (!settings::settings.PrintOption3) return;
  // With BestLapDate set, the line is printed without the emptiness test: label 294, then free3,
  // text 297, and free1 joined to free2.
  if (settings::settings.BestLapDate) {
    ListLine(Label(294, 38) + std::string(free3) + " " + T(297) + " " + std::string(free1) +
             std::string(free2));
    return;
  }
  if (!Filled(free1) && !Filled(free2) && !Filled(free3)) return;
  // The field titles come from the free fields of record 0 of LaneDriverRecords.
  const auto& titles = drivers::LaneDriverRecords[0].Free;
  const auto field = [](const std::string& title, std::string_view value) {
    return ui::PadLeft(title + ": ", 15) + ui::PadRight(value, 8);
  };
  // An empty field keeps its 23 columns as blanks so the next field stays in place.
  std::string line = Filled(free1) ? field(titles[1], free1) : std::string(23, ' ');
  line += Filled(free2) ? field(titles[2], free2) : std::string(23, ' ');
  if (Filled(free3)) line += ui::PadLeft(titles[3] + ": ", 15) + std::string(free3);
  ListLine(line);
}

void RaceDetailList() {
  LaneBlocks(false);
}

void RaceLapList() {
  LaneBlocks(true);
}

}  // namespace results
