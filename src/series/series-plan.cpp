// The plan of a series: which drivers form which group, how many heats each group runs, and
// when the series is over.
#include "series/series-plan.h"

#include <algorithm>

#include "core/globals.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "drivers/entry-list.h"
#include "drivers/globals.h"
#include "series/globals.h"
#include "settings/globals.h"
#include "settings/settings.h"

namespace series {

using settings::settings;

namespace {

bool InRuns() {
  return core::Race.SeriesRunsMode;
}

// The series in runs and the duel series take at most one group of drivers.
void CutEntriesToOneGroup() {
  drivers::ResultEntryCount = std::min(drivers::ResultEntryCount, kGroupSlots);
}

void ClearSlots(HeatGroup& group) {
  group.Slot.fill(0);
}

// How many drivers group g takes when the sizes that stand are kept.
int KeptCapacity(int g, int old_count, int limit) {
  const HeatGroup& group = Plan.Group[g];
  if ((g < old_count || Plan.SizeSetByHand[g]) && group.Size > 0) return group.Size;
  return limit;
}

}  // namespace

void ResetSeriesPlan() {
  Plan = HeatPlan{};
  Series = SeriesState{};
}

char GroupLetter(int g) {
  return static_cast<char>(64 + g);
}

int RotationSlots(int g) {
  return std::clamp(std::max(Plan.Group[g].Size, core::LanesInUse()), 1, kGroupSlots);
}

int HeatsPerDriver(int g) {
  const int slots = RotationSlots(g);
  return Plan.Group[g].HeatCount * std::min(core::LanesInUse(), slots) / slots;
}

int GroupLimit() {
  if (settings.OneGroupOption || InRuns()) return kGroupSlots;
  return core::LanesInUse();
}

void BuildGroups(bool fresh, std::span<const int> drivers) {
  const int limit = GroupLimit();
  const int old_count = Plan.GroupCount;
  for (int g = 1; g <= kMaxGroups; ++g) {
    ClearSlots(Plan.Group[g]);
    if (fresh) Plan.Group[g].Size = 0;
  }
  int g = 1;
  int filled = 0;
  int used = 0;
  for (const int driver : drivers) {
    const int capacity = fresh || g == kMaxGroups ? limit : KeptCapacity(g, old_count, limit);
    // The last group takes what is left, up to its slots: nobody is written past the plan.
    if (filled >= (g == kMaxGroups ? kGroupSlots : capacity)) {
      if (g == kMaxGroups) break;
      // A group that stopped being the last one keeps what it holds as its size.
      Plan.Group[g].Size = filled;
      ++g;
      filled = 0;
    }
    Plan.Group[g].Slot[++filled] = static_cast<uint8_t>(driver);
    used = g;
  }
  Plan.GroupCount = std::max(used, 1);
  Plan.Group[Plan.GroupCount].Size = filled;
}

void InitPlan() {
  const int lanes = core::LanesInUse();
  if (InRuns()) {
    Plan.CurrentGroup = 1;
    CutEntriesToOneGroup();
    Plan.Group[1].Size = drivers::ResultEntryCount;
    Plan.GroupCount = 1;
  }
  if (core::Race.DuelMode) {
    Plan.CurrentGroup = 1;
    CutEntriesToOneGroup();
    const int n = drivers::ResultEntryCount;
    HeatGroup& list = Plan.Group[2];
    HeatGroup& pair = Plan.Group[1];
    ClearSlots(list);
    ClearSlots(pair);
    for (int i = 1; i <= n; ++i) list.Slot[i] = static_cast<uint8_t>(drivers::EventOrder[i]);
    // The first heat and, as a preview, the pair after it.
    const int first[5] = {0, 1, 2, 2, 3};
    for (int k = 1; k <= std::min(n, 4); ++k) pair.Slot[k] = list.Slot[first[k]];
    if (n == 3) pair.Slot[4] = list.Slot[3];
    pair.Size = n;
    Plan.GroupCount = 1;
  }
  if (drivers::ResultEntryCount < lanes) {
    // Fewer drivers than lanes: one group, whatever the plan screen left.
    Plan.CurrentGroup = 1;
    HeatGroup& group = Plan.Group[1];
    ClearSlots(group);
    for (int i = 1; i <= drivers::ResultEntryCount; ++i)
      group.Slot[i] = static_cast<uint8_t>(drivers::EventOrder[i]);
    group.Size = drivers::ResultEntryCount;
    Plan.GroupCount = 1;
  }
}

void CountHeats() {
  if (InRuns()) {
    // Many runs of a full group would pass what a heat number counts.
    Plan.Group[1].HeatCount =
        std::min(RotationSlots(1) * std::max(settings.RunsCount, 1), kMaxHeats);
    Plan.TotalHeats = Plan.Group[1].HeatCount;
    return;
  }
  if (core::Race.DuelMode) {
    const int n = drivers::ResultEntryCount;
    Plan.TotalHeats = n * n - n;
    return;
  }
  Plan.TotalHeats = 0;
  for (int g = 1; g <= Plan.GroupCount; ++g) {
    Plan.Group[g].HeatCount = RotationSlots(g);
    Plan.TotalHeats += Plan.Group[g].HeatCount;
  }
}

bool GroupFinished(int g) {
  return Plan.Group[g].HeatsRun >= Plan.Group[g].HeatCount;
}

bool SeriesOver(int heat) {
  if (core::Race.DuelMode) return Plan.TotalHeats < heat;
  for (int g = 1; g <= Plan.GroupCount; ++g)
    if (!GroupFinished(g)) return false;
  return true;
}

}  // namespace series
