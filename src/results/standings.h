// The standings of an event and the qualifying order: the ranking lines that the series
// lists share, the qualifying list read back from QUALI.DAT, and the small pages that the
// qualifying and the series show between runs or print. Each page goes through the result
// file, which is written, shown or printed, and deleted.
#pragma once

#include <string>
#include <vector>

namespace results {

// ---- Lines ----

// Decimals of an event's distances: none when its heats ended with the finish lap (whole
// laps), else 2; the same on the live standings and on the lists of a restored event.
int DistanceDecimals();

// The two heading lines of the series ranking, each cut to 80 characters.
std::vector<std::string> RankingHeadings();
// The line of entry p of RankedResults under the leader's distance and time: position,
// distance, name, the total time or best lap column of PrintListKind, then the points or
// the gaps to the leader and to the entry above. Cut to 80 characters.
std::string RankingLine(int p, const std::string& name, double leader_distance, double leader_time,
                        int points);
// One line of the qualifying list: number, name and the value (distance or best lap, as the
// current QualifyByDistance says). Cut to 65 characters.
std::string QualifyingLine(int n, const std::string& name, double value);
// The intermediate order of the first k entries of RankedResults: an empty line, the
// heading, an empty line and k lines.
std::vector<std::string> QualifyingStandingsLines(int k);

// ---- Writers: into the open result file ----

void WriteRankingHeadings();
void WriteRankingLine(int p, const std::string& name, double leader_distance, double leader_time,
                      int points);
// Headings and the lines of RankedResults[1..n].
void WriteStandings(int n);
// The entries ranked with or without the heat just run, then written; DriverResults stays.
void WriteRankedStandings(bool with_heat);
// The qualifying order as QUALI.DAT holds it, under its heading; nothing without the file.
void QualifyingList();
void WriteQualifyingLine(int n, const std::string& name, double value);
// The order of the k drivers who have driven so far; the qualifying ranked them.
void WriteQualifyingStandings(int k);

// ---- Pages ----

// The qualifying list on a page of its own, on the printer.
void PrintQualifyingList();
// The order of the k drivers so far in the file viewer; timed, it closes by itself.
void ShowQualifyingStandings(bool timed, int k);
// The standings (final: the final standings, untimed) in the file viewer.
void ShowStandings(bool with_heat, bool final);
// The standings page on the printer, with the heats driven of those planned.
void PrintStandings(bool with_heat);

}  // namespace results
