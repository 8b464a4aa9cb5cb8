// An event run in several parts: the overall standings summed over the stored parts.
#include <algorithm>

#include "drivers/globals.h"
#include "results/evaluation.h"
#include "results/globals.h"
#include "results/race-files.h"

namespace results {

int LargestEntryCount() {
  const int kept = drivers::ResultEntryCount;
  int largest = 0;
  for (int k = 1; k <= EventPartNo; ++k) {
    ReadEntryCount(k);  // a part that cannot be read leaves the count as it is
    largest = std::max(largest, drivers::ResultEntryCount);
  }
  drivers::ResultEntryCount = kept;
  return largest;
}

bool CombineEventParts() {
  const int parts = EventPartNo;
  const int m = LargestEntryCount();
  int base = 0;
  for (int k = 1; k <= parts; ++k)
    if (LoadEventResults(k) && drivers::ResultEntryCount == m) base = k;
  if (base == 0 || !LoadEventResults(base)) {
    EventPartNo = parts;
    return false;
  }
  MergeRunningHeat(m, false);
  for (int k = 1; k <= parts; ++k) {
    // A part that cannot be read adds nothing: the table still holds the part before it.
    if (k == base || !LoadEventResults(k)) continue;
    for (int i = 1; i <= m; ++i)
      for (int e = 1; e <= m; ++e) {
        if (RankedResults[i].DriverNo != DriverResults[e].DriverNo) continue;
        DriverResult& r = RankedResults[i];
        r.TotalDistance = Stored(r.TotalDistance + DriverResults[e].TotalDistance);
        r.TotalTime = Stored(r.TotalTime + DriverResults[e].TotalTime);
        r.Points = static_cast<uint8_t>(r.Points + DriverResults[e].Points);
      }
  }
  RankResults(m);
  CopyRankingBack(m);
  EventPartNo = parts;
  return true;
}

}  // namespace results
