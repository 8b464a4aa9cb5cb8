// The lane rotation after a heat and the choice of the group that drives next.
#include <algorithm>

#include "core/globals.h"
#include "core/race-state.h"
#include "drivers/entry-list.h"
#include "drivers/globals.h"
#include "series/globals.h"
#include "series/series-plan.h"
#include "settings/globals.h"
#include "settings/settings.h"

namespace series {

using settings::settings;

namespace {

// x wrapped into 1..n.
int Wrap(int x, int n) {
  while (x > n) x -= n;
  // Only subtracts n, so Wrap(9, 4) goes 9, 5, 1; values of n or less come back unchanged.
  return x;
}

bool Alternating() {
  return settings.AlternateGroups && Plan.GroupCount > 1 && !core::Race.SeriesRunsMode;
}

}  // namespace

// Plain rotation moves each slot up one and the top slot to 1. Zigzag with r = 5: 1 to 3, 3 to 5,
// 5 to 4, 4 to 2, 2 to 1.
int SlotAfterHeat(int k, int r) {
  if (!settings.ZigzagRotation) return k == r ? 1 : k + 1;
  // The zigzag ring: 1 -> 3 -> 5 ... top ... 6 -> 4 -> 2 -> 1.
  if (r < 2) return k;
  if (k % 2 == 1) {
    if (k + 1 < r) return k + 2;
    if (k + 1 == r) return r;
    return r - 1;  // k = r, r odd
  }
  return k == 2 ? 1 : k - 2;
}

void RotateSlots(int g) {
  HeatGroup& group = Plan.Group[g];
  const int r = RotationSlots(g);
  // Filled from zero so only slots 1 to r are carried; each old slot lands in exactly one new
  // slot.
  std::array<uint8_t, kGroupSlots + 1> next{};
  for (int k = 1; k <= r; ++k) {
    next[SlotAfterHeat(k, r)] = group.Slot[k];
  }
  group.Slot = next;
}

void RotateDuel(int h) {
  HeatGroup& pair = Plan.Group[1];
  const int n = drivers::ResultEntryCount;
  if (n <= 2) {
    std::swap(pair.Slot[1], pair.Slot[2]);
    return;
  }
  const auto& list = Plan.Group[2].Slot;
  // With n = 4 and coming heat 5: q = 1, so the pair is list[1] and list[3] and the preview is
  // list[2] and list[4].
  int q = h / n - (h % n == 0 ? 1 : 0);
  std::array<uint8_t, kGroupSlots + 1> next{};
  next[1] = list[Wrap(h - q * n, n)];
  next[2] = list[Wrap(h + q + 1, n)];
  next[3] = list[Wrap(h - q * n + 1, n)];
  if (h % n == 0) ++q;
  next[4] = list[Wrap(h + q + 2, n)];
  pair.Slot = next;
}

// Alternating steps back one group, wrapping from 1 to the last; otherwise a group keeps driving
// until it has run HeatCount heats, then comes the chooser or the group before it, never below 1.
int NextGroupAfter(int g, int heat) {
  if (core::Race.DuelMode) return 1;
  if (Alternating()) return g == 1 ? Plan.GroupCount : g - 1;
  if (Plan.Group[g].HeatsRun != Plan.Group[g].HeatCount) return g;
  if (settings.ChooseNextGroup && Plan.GroupCount > 1 && heat < Plan.TotalHeats) return PickGroup();
  return g > 1 ? g - 1 : 1;
}

int RotateGroup(int g) {
  const int heat = core::Race.HeatNumber;
  if (core::Race.DuelMode) {
    RotateDuel(heat + 1);
  } else {
    RotateSlots(g);
  }
  return NextGroupAfter(g, heat);
}

}  // namespace series
