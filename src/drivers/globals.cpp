/*
 * Defines the shared driver, entry and track state with its start values. ResetGlobals assigns the
 * same values again, empties every array and calls ForgetKeptDriverFiles, so a reset matches a
 * fresh start.
 */
#include "drivers/globals.h"

namespace drivers {

std::array<DriverRecord, kMaxDrivers + 1> DriverTable;
int DriverCount = 0;
int CurrentDriver = 1;
bool SortByField3 = false;
std::array<DriverRecord, kLanes + 1> LaneDriverRecords;
std::array<std::string, kLanes + 1> LaneShortNames;

std::array<int, kMaxEntries + 1> EventOrder{};
int ResultEntryCount = 0;
int EntryCursor = 1;

int EntryLimit = kEntryLimit;

TrackEntry TrackData;
int TrackCount = 0;

void ResetGlobals() {
  DriverTable = {};
  DriverCount = 0;
  CurrentDriver = 1;
  SortByField3 = false;
  LaneDriverRecords = {};
  LaneShortNames = {};
  EventOrder = {};
  ResultEntryCount = 0;
  EntryCursor = 1;
  EntryLimit = kEntryLimit;
  TrackData = TrackEntry{};
  TrackCount = 0;
  ForgetKeptDriverFiles();
}

}  // namespace drivers
