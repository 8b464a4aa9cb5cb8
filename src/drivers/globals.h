// The global records of drivers, entries and tracks.
// ResetGlobals() puts every one back to its value at program start; the tests start from it.
#pragma once

#include "drivers/driver-file.h"
#include "drivers/entry-list.h"
#include "drivers/track-data.h"

namespace drivers {

// ---- Drivers ----
extern std::array<DriverRecord, kMaxDrivers + 1> DriverTable;  // [0] the titles
extern int DriverCount;                                        // 0-99
extern int CurrentDriver;                                      // 1-DriverCount
extern bool SortByField3;
extern std::array<DriverRecord, kLanes + 1> LaneDriverRecords;  // [0] titles, [1..8] lanes
extern std::array<std::string, kLanes + 1> LaneShortNames;

// ---- Entries ----
extern std::array<int, kMaxEntries + 1> EventOrder;  // [1..80], 0 after the last entry
extern int ResultEntryCount;                         // 0-79
extern int EntryCursor;                              // 1-ResultEntryCount
// The entries the list takes: kEntryLimitRuns while a series in runs is set up.
extern int EntryLimit;

// ---- Tracks ----
// The entry of the current track.
extern TrackEntry TrackData;
// Records in BAHN.DAT, 0-18, counted whenever the track box or the track screen is drawn.
extern int TrackCount;

void ResetGlobals();

}  // namespace drivers
