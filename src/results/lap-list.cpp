// The pieces the race and the series lists share: a lane's laps five to a line, the
// separator between blocks, and the lane column headings of the tables.
#include <algorithm>
#include <string>

#include "core/globals.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "results/printout.h"
#include "results/race-files.h"
#include "results/race-lists.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace results {

namespace {

constexpr int kLapsPerLine = 5;
constexpr int kLapWidth = 12;

// A lap as time, separator and three-digit number, so lap 7 ends in "/007". A lap carried over as
// first shows dashes instead of its time, and a deducted lap has "c" in place of "/".
std::string LapText(const core::LapRecord& lap) {
  const int dec = settings::settings.LapTimeDecimals;
  std::string text = (lap.Flags & core::kLapCarriedFirst) != 0
                         ? "--.---"
                         : Str(platform::FromReal48(lap.LapTime), 3, dec);
  text += (lap.Flags & core::kLapDeducted) != 0 ? "c" : "/";
  return text + ThreeDigitSuffix(lap.LapNumber);
}

// Writes on the top row of the full screen, then puts back whatever window was open.
void Progress(const std::string& text) {
  const ui::WindowState window = ui::SaveWindowState();
  ui::FullScreen();
  ui::WriteAt(50, 1, text);
  ui::RestoreWindowState(window);
}

}  // namespace

// Lanes outside 1..kMaxLanes give nothing. At most the smallest of the lap count, LapCapacity and
// the store size is listed, five laps of 12 columns to a line after 10 blanks. For example, 12
// laps make two full lines and one line of two laps. The last line is always written, so 10 laps
// end with a line of blanks only.
void WriteLapList(int lane) {
  if (lane < 1 || lane > core::kMaxLanes) return;
  const auto& store = core::Laps.Records[lane];
  const int m = std::min<int>(
      {core::Lanes.LapCount[lane], core::Laps.LapCapacity, static_cast<int>(store.size())});
  std::string line(10, ' ');
  int c = 0;
  for (int j = 1; j <= m; ++j) {
    Progress(ui::Text(ui::kTextWritingLap) + ": " + Str(static_cast<long>(j)) + "  ");
    line += ui::PadRight(LapText(store[static_cast<size_t>(j - 1)]), kLapWidth);
    if (++c == kLapsPerLine) {
      ListLine(line);
      line = std::string(10, ' ');
      c = 0;
    }
  }
  ListLine(line);
}

void WriteSeparatorLine() {
  ListLine(std::string(10, ' ') + std::string(55, '_'));
}

void WriteLaneColumnHeadings() {
  std::string line(12, ' ');
  // One column per lane in use, each LaneColumnWidth wide, after 12 blanks.
  for (int l = 1; l <= core::LanesInUse(); ++l)
    line += ui::PadRight(ui::Text(ui::kTextLaneWord) + Str(static_cast<long>(l)),
                         settings::settings.LaneColumnWidth);
  ListLine(line);
}

}  // namespace results
