/*
 * Defines the global records of the results with their start values. ResetGlobals sets them back
 * one after another: the event values, the lane-slot arrays, the hooks, the flags and the title
 * are reset here, while ClearEventResults does the rest. The slot arrays run from 0 to kLaneSlots;
 * only slots 1 to kLaneSlots are read into.
 */
#include "results/globals.h"

namespace results {

EventValues Event;
ResultTable DriverResults;
ResultTable RankedResults;
FinishingOrderTable FinishingOrder;
std::array<PartLapRecord, kMaxEntries + 1> PartLapTable;
int EventPartNo = 1;
bool QualifyingHeld = false;
int SlotLane[kLaneSlots + 1] = {};
int SlotHeat[kLaneSlots + 1] = {};
RestoreHooks restoreHooks;
bool RaceRanLast = false;
bool LapsByTime = false;
std::string EventTitle = " ";
bool SaveToResultPath = false;
int RenameResult = 0;

void ResetGlobals() {
  Event = EventValues{};
  ClearEventResults();  // the tables, the part number and the qualifying mark
  std::fill(std::begin(SlotLane), std::end(SlotLane), 0);
  std::fill(std::begin(SlotHeat), std::end(SlotHeat), 0);
  restoreHooks = RestoreHooks{};
  RaceRanLast = false;
  LapsByTime = false;
  EventTitle = " ";
  SaveToResultPath = false;
  RenameResult = 0;
}

}  // namespace results
