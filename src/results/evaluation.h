// The results of an event and of a single race: the per-driver table of the event with its
// working copy for rankings, the finishing order of a race, the part laps, and the
// operations that rank, merge and combine them.
//
// Reals are held as double at real48 precision: whatever goes into these tables passes
// through Stored() (or comes from a file), so that comparisons are exact comparisons of the
// values the files hold, and a table read back from disk ranks exactly as before.
#pragma once

#include <array>
#include <cstdint>

#include "core/race-state.h"
#include "drivers/entry-list.h"

namespace results {

constexpr int kMaxEntries = drivers::kMaxEntries;  // 80
constexpr int kMaxEventParts = 10;                 // EventPartNo 1..10

// The value a real takes once stored as a real48 (rounded to 40 bits of mantissa).
double Stored(double value);

// One driver's accumulated results in an event.
struct DriverResult {
  uint8_t DriverNo = 0;      // 0 = empty entry
  double QualifyValue = 0;   // best lap (s), or with QualifyByDistance the distance in laps
  double TotalDistance = 0;  // laps including part laps, over the heats
  double TotalTime = 0;      // s; in a qualifying by distance the best lap
  uint8_t HeatsDriven = 0;
  uint8_t Points = 0;  // the sum wraps at 256
};
using ResultTable = std::array<DriverResult, kMaxEntries + 1>;  // [1..80], 0 unused

// Finishing position p of the race just run: driver and lane, 0 = no one.
struct FinishingOrderTable {
  std::array<uint8_t, core::kMaxLanes + 1> FinishDriver{};
  std::array<uint8_t, core::kMaxLanes + 1> FinishLane{};
};

// The part lap (0 <= x < 1) each driver drove after his last full lap in his last heat;
// entries in order of first use, the driver number is the key. Heat: the heat it was
// entered for (held in memory only).
struct PartLapRecord {
  uint8_t DriverNo = 0;
  double PartLap = 0;
  uint8_t Heat = 0;
};

// ---- Operations ----

// FinishingOrder from the lane positions (lane order in training).
void BuildFinishingOrder();
// The place a list shows for finishing entry p: lanes level share the better place.
int ListedPosition(int p);
// RankedResults cleared whole, then entries 1..n of DriverResults copied in.
void CopyToRanking(int n);
// RankedResults[1..n] over DriverResults[1..n].
void CopyRankingBack(int n);
// CopyToRanking(n); with_heat: each driver of the heat just run gets the distance and time
// that include it (time from 0 in heat 1).
void MergeRunningHeat(int n, bool with_heat);
// Sorts RankedResults[1..n] by the rules of the event (qualifying, points or distance).
void RankResults(int n);
// Whether a ranks strictly before b under the current mode flags and settings.
bool RanksBefore(const DriverResult& a, const DriverResult& b);
// The largest entry count of the stored parts SR_DATEN.001..EventPartNo.
int LargestEntryCount();
// The ranked sum of every stored part, in RankedResults and DriverResults; false (the tables
// left alone) when no part could be read.
bool CombineEventParts();
// Sorts the first n laps of the lane's lap store (n capped at the capacity), ascending by
// lap time or by lap number.
void SortLapList(int lane, int n, bool by_time);

// Empties the event's tables (start-up, new qualifying or series): DriverResults,
// RankedResults, PartLapTable, FinishingOrder, QualifyingHeld; EventPartNo := 1.
void ClearEventResults();

}  // namespace results
