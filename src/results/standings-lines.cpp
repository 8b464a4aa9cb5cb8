// The lines of the standings and of the qualifying order.
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/race-state.h"
#include "drivers/driver-file.h"
#include "results/evaluation.h"
#include "results/globals.h"
#include "results/series-state.h"
#include "results/standings.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace results {

namespace {

using settings::settings;
using ui::PadLeft;
using ui::PadRight;
using ui::Text;

// Distances of two entries closer than this count as equal in the second gap column.
constexpr double kSameDistance = 0.005;

std::string Str(double value, int width, int decimals) {
  return ui::RealToText(value, width, decimals);
}

std::string Cut(std::string line, size_t n) {
  if (line.size() > n) line.resize(n);
  return line;
}

// Driver numbers outside 1..kMaxEntries give kNoBestLap instead of indexing DriverBestTable.
double EventBestLap(int driver) {
  if (driver < 1 || driver > kMaxEntries) return core::kNoBestLap;
  return Event.DriverBestTable[driver].BestLap;
}

std::string TimeBehind(double t) {
  return "+ " + Str(t, 3, 3) + "s";
}

std::string LapsBehind(double g) {
  return "- " + Str(g, 3, 2) + "R";
}

// Same distance as the leader: the time behind; else the laps short.
std::string GapToLeader(double leader_distance, double leader_time, const DriverResult& r) {
  const double g = leader_distance - r.TotalDistance;
  if (g > 0) return LapsBehind(g);
  return TimeBehind(g == 0 ? r.TotalTime - leader_time : 0);
}

// Distances within 0.005 count as equal and give the time behind the driver above, so 100 s and
// 101.2 s give TimeBehind(1.2). If that time is not positive, or the distances differ, the lap gap
// is shown instead.
std::string GapToAbove(const DriverResult& above, const DriverResult& r) {
  const double g2 = above.TotalDistance - r.TotalDistance;
  const double t2 = g2 < kSameDistance ? r.TotalTime - above.TotalTime : 0;
  return t2 > 0 ? TimeBehind(t2) : LapsBehind(g2);
}

}  // namespace

// Whole laps, whether from the event or the finish-lap mode, print without decimals; other
// distances print with 2.
int DistanceDecimals() {
  return Event.WholeLaps || core::Race.FinishLapMode ? 0 : 2;
}

// PrintListKind 2 adds a race time column and 3 a best lap column. With points ranking, one points
// column replaces the two gap columns, whose labels sit on the second line. Both lines are cut to
// 80.
std::vector<std::string> RankingHeadings() {
  const int kind = settings.PrintListKind;
  std::string first = PadRight(" ", 3) + PadRight(Text(ui::kTextLapsDistance), 13) +
                      PadRight(Text(ui::kTextDriverNameHeading), 21);
  std::string second(3 + 13 + 21, ' ');
  if (kind == 2) first += PadRight(Text(ui::kTextRaceTime), 12);
  if (kind == 3) first += PadRight(Text(ui::kTextBestLapHeading), 12);
  if (kind == 2 || kind == 3) second += std::string(12, ' ');
  if (settings.PointsRanking) {
    first += PadLeft(Text(ui::kTextPoints), 10);
  } else {
    first += PadRight(Text(ui::kTextGapHeading), 12) + PadRight(Text(ui::kTextGapHeading), 12);
    second += PadRight(Text(ui::kTextGapToLeader), 12) + PadRight(Text(ui::kTextGapToAbove), 12);
  }
  return {Cut(first, 80), Cut(second, 80)};
}

// Ranks outside 1..kMaxEntries give an empty line. Points ranking ends the line with the points.
// Otherwise rank 2 onward gets the gap to the leader, and rank 3 onward the gap to the driver
// above, which for rank 2 would repeat the first.
std::string RankingLine(int p, const std::string& name, double leader_distance, double leader_time,
                        int points) {
  if (p < 1 || p > kMaxEntries) return "";
  const DriverResult& r = RankedResults[p];
  std::string line = PadRight(std::to_string(p), 3) +
                     PadRight(Str(r.TotalDistance, 1, DistanceDecimals()), 12) + " " +
                     PadRight(name, 20, '.') + " ";
  if (settings.PrintListKind == 2) {
    // Times under a minute get an "s" unit.
    const std::string time = ui::FormatRaceTime(r.TotalTime, 2) + (r.TotalTime < 60 ? "s" : "");
    line += PadRight(time, 11) + " ";
  }
  if (settings.PrintListKind == 3) {
    line += PadRight(Str(EventBestLap(r.DriverNo), 1, 3) + "s", 11) + " ";
  }
  if (settings.PointsRanking) return Cut(line + PadLeft(std::to_string(points) + " PT", 10), 80);
  if (p > 1) line += PadRight(GapToLeader(leader_distance, leader_time, r), 11) + " ";
  if (p > 2) line += PadRight(GapToAbove(RankedResults[p - 1], r), 11);
  return Cut(line, 80);
}

// Cut to 65 characters; the distance value is padded to 15, the best lap value is not.
std::string QualifyingLine(int n, const std::string& name, double value) {
  std::string line =
      std::string(5, ' ') + PadLeft(std::to_string(n) + ".", 4) + " " + PadRight(name, 21);
  if (settings.QualifyByDistance) {
    line += PadRight(Text(ui::kTextLapWord) + ": " + Str(value, 3, 2), 15);
  } else {
    line += Text(ui::kTextBestLap) + ": " + Str(value, 4, 3);
  }
  return Cut(line, 65);
}

// A blank line, the heading and another blank line come first, then one line per ranked entry up
// to k (at most kMaxEntries). Each shows QualifyValue with 2 decimals by distance or 3 by lap
// time.
std::vector<std::string> QualifyingStandingsLines(int k) {
  const bool by_distance = settings.QualifyByDistance;
  std::vector<std::string> lines{""};
  lines.push_back(
      std::string(5, ' ') +
      PadRight(Text(by_distance ? ui::kTextLapsDistance : ui::kTextBestLapHeading), 13) +
      PadRight(Text(ui::kTextDriverNameHeading), 21));
  lines.push_back("");
  for (int i = 1; i <= std::min(k, kMaxEntries); ++i) {
    const DriverResult& r = RankedResults[i];
    const std::string value = Str(r.QualifyValue, 1, by_distance ? 2 : 3);
    lines.push_back(Cut(PadLeft(std::to_string(i), 3) + ". " + PadRight(value, 12) + " " +
                            PadRight(drivers::DriverName(r.DriverNo), 20, '.') + " ",
                        75));
  }
  return lines;
}

}  // namespace results
