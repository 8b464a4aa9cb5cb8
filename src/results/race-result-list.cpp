// List 1 of a race or training: the finishing order with laps and the gap to the leader.
#include <algorithm>
#include <string>

#include "core/globals.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "drivers/driver-file.h"
#include "drivers/globals.h"
#include "results/evaluation.h"
#include "results/globals.h"
#include "results/printout.h"
#include "results/race-files.h"
#include "results/race-lists.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace results {

namespace {

constexpr int kLineLength = 65;

}  // namespace

void WriteRaceResultLine(int position, int lane, std::string_view name) {
  const core::LaneState& s = core::Lanes;
  const int dec = settings::settings.LapTimeDecimals;
  std::string line =
      ui::PadLeft(Str(static_cast<long>(position)), 3) + ". " + ui::PadRight(name, 21);
  // The distance of a lane read back from a data file carries its mark; it may run past the
  // seven columns of a lap count.
  std::string laps = s.DistanceMark[lane] ? (Str(s.LaneDistance[lane], 7, 2) + "/e").substr(0, 10)
                                          : ui::IntToText(s.LapCount[lane], 4);
  if (laps.size() < 7) laps = ui::PadRight(laps, 7);
  line += ui::Text(ui::kTextLaps) + ": " + laps;
  if (s.GapToLeader[lane] > 0)
    line += " " + ("  +" + Str(s.GapToLeader[lane], 5, dec)).substr(0, 10) + " s";
  if (s.LapsBehind[lane] > 0)
    line += "  -" + ui::IntToText(s.LapsBehind[lane], 2) + " " + ui::Text(ui::kTextLapWord);
  ListLine(line.substr(0, kLineLength));
}

void RaceResultList() {
  CreateResultFile();
  WriteRaceHeader();
  if (core::Race.TrackCallCount > 0) WriteTrackCallLine(core::Race.TrackCallCount);
  WriteTrackRecordBox();
  WriteSectionHeading(Heading::kResult);
  for (int p = 1; p <= core::LanesInUse(); ++p) {
    const int lane = FinishingOrder.FinishLane[static_cast<size_t>(p)];
    if (lane > 0 && lane <= core::kMaxLanes && core::Lanes.LapCount[lane] > 0)
      WriteRaceResultLine(ListedPosition(p), lane,
                          drivers::LaneDriverRecords[static_cast<size_t>(lane)].Name);
  }
  CloseResultFile();
}

}  // namespace results
