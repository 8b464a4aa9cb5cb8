// The lists of a single race or training (any programme that is not a heat series) and the
// pieces the series lists share with them; each writes into the result file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace results {

// List 1: the finishing order, one line per lane, into a new result file.
void RaceResultList();
void WriteRaceResultLine(int position, int lane, std::string_view name);

// List 2 and list 3, one block per lane in finishing order (list 3 with the laps).
void RaceDetailList();
void RaceLapList();
void WriteLaneSummaryLine(int position, int lane, std::string_view name);
void WriteLaneTimesLine(int lane);
void WriteLaneSpeedLine(int lane);
void WriteDriverFieldsLine(std::string_view f2, std::string_view f3, std::string_view f4);
void WriteDriverFreeFieldsLine(std::string_view free1, std::string_view free2,
                               std::string_view free3);

// List 2 and list 3 as tables, one column per lane (ResultTableByLanes). RaceLapTable
// starts the result file anew with its own header; the caller closes it.
void RaceTable();
void RaceLapTable();
void WriteLapTableRow(int row, bool by_time);

// Shared with the series lists.
void WriteLapList(int lane);  // the laps of a lane's store, five per line
void WriteSeparatorLine();
void WriteLaneColumnHeadings();

// The results menu's lists of the race or series just run, into a new result file: list 1
// (SeriesResultList of a series, else RaceResultList), list 2 (HeatList), list 3 (LapList).
void ResultList();
void HeatList();
void LapList();
void WriteList(int list);  // 1 to 3

// List 1 of a single race or training as lines, the result file left as it was.
std::vector<std::string> RaceResultLines();

}  // namespace results
