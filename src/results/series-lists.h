// The result lists of a heat series: the standings of the event (list 1), the heats of every
// driver (list 2), the same with every lap (list 3), and the lane table.
#pragma once

#include <array>
#include <string>

#include "core/race-state.h"
#include "results/race-files.h"

namespace results {

// A series list: a series runs or the race kind is one of a series.
bool IsSeriesList();
// The heat rows each driver gets in the heat lists.
int HeatRowCount();

// List 1 of a series into a new result file.
void SeriesResultList();
// List 2 (without laps) or list 3 of a series into a new result file.
void SeriesListFile(bool with_laps);
// The heat blocks of every driver, part after part (the body of list 2 or list 3).
void SeriesHeatList(bool with_laps);

// The first line of driver p of RankedResults in the heat lists.
void WriteDriverSummaryLine(int p, const std::string& name);
// One heat of a driver, from lane slot s.
void WriteHeatLine(int s);

// The distance (or the time, for a series by laps) of every driver on every lane.
using LaneValues = std::array<double, core::kMaxLanes + 1>;
void WriteLaneTable();
LaneValues DriverLaneValues(const EventDataFile& file, int driver);
void WriteLaneTableLine(const std::string& name, int p, const LaneValues& v);

}  // namespace results
