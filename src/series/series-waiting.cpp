// Before a heat: the drivers of the group go onto the lanes and the race screen lists who
// waits, in the order in which they will drive.
#include <algorithm>

#include "core/globals.h"
#include "core/race-setup.h"
#include "display/globals.h"
#include "display/race-screen.h"
#include "drivers/driver-file.h"
#include "series/globals.h"
#include "series/series-plan.h"
#include "series/series-run.h"
#include "settings/globals.h"
#include "settings/settings.h"

namespace series {

using settings::settings;

namespace {

// Heats until the waiting driver in slot k comes onto a lane.
int HeatsUntilDriving(int k, int r, int lanes) {
  int heats = 0;
  for (int slot = k; slot > lanes && heats <= r; ++heats) slot = SlotAfterHeat(slot, r);
  return heats;
}

void AddIfDriver(std::vector<int>& list, int driver) {
  if (driver > 0 && static_cast<int>(list.size()) < kWaitingNames) list.push_back(driver);
}

}  // namespace

std::vector<int> WaitingDrivers(int g) {
  std::vector<int> list;
  const int lanes = core::LanesInUse();
  if (core::Race.DuelMode) {
    AddIfDriver(list, Plan.Group[1].Slot[3]);
    AddIfDriver(list, Plan.Group[1].Slot[4]);
    return list;
  }
  if (settings.AlternateGroups && Plan.GroupCount > 1 && !core::Race.SeriesRunsMode) {
    const HeatGroup& next = Plan.Group[g == 1 ? Plan.GroupCount : g - 1];
    for (int k = 1; k <= lanes; ++k) AddIfDriver(list, next.Slot[k]);
    return list;
  }
  const HeatGroup& group = Plan.Group[g];
  const int r = RotationSlots(g);
  std::vector<int> slots;
  for (int k = lanes + 1; k <= r; ++k)
    if (group.Slot[k] > 0) slots.push_back(k);
  std::stable_sort(slots.begin(), slots.end(), [&](int a, int b) {
    return HeatsUntilDriving(a, r, lanes) < HeatsUntilDriving(b, r, lanes);
  });
  for (const int k : slots) AddIfDriver(list, group.Slot[k]);
  return list;
}

void PrepareHeat(int g) {
  display::Display.WaitingGroups.clear();
  for (const int driver : WaitingDrivers(g))
    display::Display.WaitingGroups.push_back(
        drivers::DriverName(driver).substr(0, kWaitingNameWidth));
  for (int lane = 1; lane <= core::LanesInUse(); ++lane)
    settings.LaneDriver[lane] = Plan.Group[g].Slot[lane];
  CarryStandings();
  drivers::LoadLaneDrivers(drivers::CurrentDriverFile());
}

}  // namespace series
