// The event's tables and the operations that copy, merge and rank them.
#include "results/evaluation.h"

#include <algorithm>
#include <utility>

#include "core/globals.h"
#include "core/race-setup.h"
#include "results/globals.h"
#include "results/series-state.h"
#include "settings/globals.h"
#include "settings/settings.h"

namespace results {

double Stored(double value) {
  return platform::FromReal48(platform::ToReal48(value));
}

static int Entries(int n) {
  return std::clamp(n, 0, kMaxEntries);
}

void ClearEventResults() {
  DriverResults = {};
  RankedResults = {};
  PartLapTable = {};
  FinishingOrder = {};
  QualifyingHeld = false;
  EventPartNo = 1;
}

void ResetSeriesBests() {
  Event.SeriesBestLap = core::kNoBestLap;
  Event.SeriesBestLapDriver = Event.SeriesBestLapHeat = Event.SeriesBestLapLane = 0;
  Event.SeriesMostLaps = 0;
  Event.SeriesMostLapsTime = core::kNoBestLap;
  Event.SeriesMostLapsDriver = Event.SeriesMostLapsHeat = Event.SeriesMostLapsLane = 0;
  Event.DriverBestTable = {};
}

void BuildFinishingOrder() {
  const int lanes = core::LanesInUse();
  const auto& driver = settings::settings.LaneDriver;
  FinishingOrder = {};
  if (core::Race.TrainingMode) {
    for (int l = 1; l <= lanes; ++l) {
      core::Lanes.LanePosition[l] = 0;
      FinishingOrder.FinishDriver[l] = static_cast<uint8_t>(driver[l]);
      FinishingOrder.FinishLane[l] = static_cast<uint8_t>(l);
    }
    return;
  }
  // Lanes level on a position take it and the skipped places below in lane order, so that
  // no driver drops out of the lists.
  int entry = 0;
  for (int p = 1; p <= lanes; ++p) {
    for (int l = 1; l <= lanes; ++l) {
      if (core::Lanes.LanePosition[l] != p) continue;
      const bool drove = core::Lanes.LapCount[l] != 0;
      ++entry;
      FinishingOrder.FinishDriver[entry] = drove ? static_cast<uint8_t>(driver[l]) : 0;
      FinishingOrder.FinishLane[entry] = drove ? static_cast<uint8_t>(l) : 0;
    }
  }
}

int ListedPosition(int p) {
  const int lane = FinishingOrder.FinishLane[static_cast<size_t>(p)];
  if (lane < 1 || lane > core::kMaxLanes) return p;
  const int shared = core::Lanes.LanePosition[lane];
  return shared >= 1 && shared <= p ? shared : p;
}

void CopyToRanking(int n) {
  RankedResults = {};
  std::copy_n(DriverResults.begin() + 1, Entries(n), RankedResults.begin() + 1);
}

void CopyRankingBack(int n) {
  std::copy_n(RankedResults.begin() + 1, Entries(n), DriverResults.begin() + 1);
}

// The series puts the drivers of the current group on the lanes before every heat.
static int HeatDriver(int lane) {
  return settings::settings.LaneDriver[lane];
}

void MergeRunningHeat(int n, bool with_heat) {
  n = Entries(n);
  CopyToRanking(n);
  if (!with_heat) return;
  for (int l = 1; l <= core::LanesInUse(); ++l) {
    const double distance = Stored(core::Lanes.LaneDistance[l] + core::Lanes.CarriedLaps[l]);
    const int driver = HeatDriver(l);
    for (int j = 1; j <= n; ++j) {
      DriverResult& r = RankedResults[j];
      if (r.DriverNo != driver) continue;
      r.TotalDistance = distance;  // the carried laps are in it already
      if (core::Race.HeatNumber == 1) r.TotalTime = 0;
      r.TotalTime = Stored(r.TotalTime + core::Lanes.LaneRaceTime[l]);
      // The heat's points rank it too; without points the lanes carry the totals instead.
      if (settings::settings.PointsRanking)
        r.Points = static_cast<uint8_t>(r.Points + core::Lanes.LanePoints[l]);
    }
  }
}

// -1 when a is before b, 1 when after, 0 when equal, comparing what the files hold.
static int Order(double a, double b, bool smaller_first) {
  a = Stored(a);
  b = Stored(b);
  if (a == b) return 0;
  return ((a < b) == smaller_first) ? -1 : 1;
}

bool RanksBefore(const DriverResult& a, const DriverResult& b) {
  const settings::Settings& s = settings::settings;
  int o = 0;
  if (core::Race.SingleLaneMode && !s.QualifyByDistance) {
    o = Order(a.QualifyValue, b.QualifyValue, true);
  } else if (core::Race.SingleLaneMode) {
    o = Order(a.QualifyValue, b.QualifyValue, false);
    if (o == 0) o = Order(a.TotalTime, b.TotalTime, true);
  } else if (s.PointsRanking) {
    o = (a.Points == b.Points) ? 0 : (a.Points > b.Points ? -1 : 1);
    if (o == 0) o = Order(a.TotalDistance, b.TotalDistance, false);
    if (o == 0) o = Order(a.TotalTime, b.TotalTime, true);
  } else {
    o = Order(a.TotalDistance, b.TotalDistance, false);
    if (o == 0 && !s.FinishLapOption && !Event.FinishLapRanking) {
      o = Order(a.QualifyValue, b.QualifyValue, !s.QualifyByDistance);
    }
    if (o == 0) o = Order(a.TotalTime, b.TotalTime, true);
  }
  return o < 0;
}

void RankResults(int n) {
  n = Entries(n);
  // The exchange sort, not a library sort: the order of ties is part of the result.
  for (int i = 1; i < n; ++i)
    for (int j = i + 1; j <= n; ++j)
      if (RanksBefore(RankedResults[j], RankedResults[i])) {
        std::swap(RankedResults[i], RankedResults[j]);
      }
}

// A key that orders real48 values as their values, straight from the stored bytes: the
// exponent above the 39 mantissa bits, negated for a negative value; every zero is 0.
static int64_t TimeKey(const platform::Real48& r) {
  if (r.b[0] == 0) return 0;
  int64_t magnitude = int64_t{r.b[0]} << 39 | int64_t{r.b[5] & 0x7F} << 32;
  for (int k = 4; k >= 1; --k) magnitude |= int64_t{r.b[k]} << (8 * (k - 1));
  return (r.b[5] & 0x80) ? -magnitude : magnitude;
}

void SortLapList(int lane, int n, bool by_time) {
  if (lane < 1 || lane > core::kMaxLanes) return;
  std::vector<core::LapRecord>& laps = core::Laps.Records[lane];
  n = std::min({n, core::Laps.LapCapacity, static_cast<int>(laps.size())});
  for (int i = 0; i + 1 < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      const bool after = by_time ? TimeKey(laps[i].LapTime) > TimeKey(laps[j].LapTime)
                                 : laps[i].LapNumber > laps[j].LapNumber;
      if (after) std::swap(laps[i], laps[j]);
    }
}

}  // namespace results
