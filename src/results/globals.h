// The global records of the results: the event, its tables and files, and the lists.
// ResetGlobals() puts every one back to its value at program start; the tests start from it.
#pragma once

#include "results/evaluation.h"
#include "results/race-files.h"
#include "results/race-lists.h"
#include "results/series-lists.h"
#include "results/series-state.h"

namespace results {

// ---- The event and its evaluation ----
extern EventValues Event;
// The event's store, in entry order (or qualifying order after a qualifying). How many
// entries are used is drivers::ResultEntryCount (the entry list counts them).
extern ResultTable DriverResults;
// The working copy every ranking and printout uses; DriverResults changes only through
// CopyRankingBack.
extern ResultTable RankedResults;
extern FinishingOrderTable FinishingOrder;
extern std::array<PartLapRecord, kMaxEntries + 1> PartLapTable;  // [1..80]
// The stored part of the event being run or shown: the nnn of ZOKDATEN.nnn and SR_DATEN.nnn.
extern int EventPartNo;  // 1..10
// A qualifying was completed for the event; the printouts then add the qualifying list.
extern bool QualifyingHeld;

// ---- Race data files ----
// Lane slots (1..kLaneSlots) the heat lists read a driver's heats into; the lane the heat was
// driven on is 0 when the slot holds no heat.
extern int SlotLane[kLaneSlots + 1];
extern int SlotHeat[kLaneSlots + 1];
extern RestoreHooks restoreHooks;
// The last programme run was a single race or training, not a series or qualifying: F10 then
// recalls its lists, not a series part left on disk.
extern bool RaceRanLast;

// ---- Lists and their output ----
// The lap lists are sorted by lap time (else by lap number); the results menu sets it.
extern bool LapsByTime;
// Heads every page under the date; a single blank until the race director gives one.
extern std::string EventTitle;
// Set only while the automatic save at the end of a series runs: the list goes to ResultPath.
extern bool SaveToResultPath;
// 0 done, 2 old missing, 4 new exists, 5 the rename failed: the last RenameFile's answer.
extern int RenameResult;

void ResetGlobals();

}  // namespace results
