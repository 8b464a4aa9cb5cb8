// The series run: heat after heat from the line-up to the result box, and the screens
// between the heats.
#pragma once

#include "results/evaluation.h"

namespace series {

// The whole series, from the series pages.
void RunSeries();

// The standings before a heat; true on Enter or when the preparation time is over, false
// on Esc.
bool HeatLineUp(int g);
// The result of the heat just run; true when the series may go on. fresh: the heat has
// just ended (a part-lap entry may be forced).
bool HeatResultBox(bool fresh);
// Whether the part-lap entry is forced after a fresh heat: -1 no, 0 for all lanes, else
// the one lane concerned.
int ForcedPartLapLane();
// Whether part laps count in this heat; forced: the part-lap entry was forced.
bool PartLapsCount(bool forced);

// The entry of a driver in the event's results; nullptr when he has none.
results::DriverResult* EntryOfDriver(int driver);
// Every lane's driver brings his distance, time and points onto the lane.
void CarryStandings();
// The heat just run added to the totals of the drivers of the current group.
void AccumulateHeat();
// The fraction of a lap of each driver of the current group into the part-lap table.
void StorePartLaps();
// The driver's and the series' best lap and the most laps in one heat.
void RecordSeriesBests();

// Where the qualifying and the series call up into the menu tree, which app wires in.
struct SeriesHooks {
  void (*ResultsMenu)();  // the results menu at the end of the series
  void (*MenuStep)();     // one navigation step of the menu tree (the qualifying's boxes)
};

}  // namespace series
