/*
 * Defines the series globals at their start values, and ResetGlobals, which sets each one back to
 * them.
 */
#include "series/globals.h"

namespace series {

bool BoxDrawn = false;
bool SeriesPageRepaint = false;
QualifyingRun qualifying;
HeatPlan Plan;
SeriesState Series;
SeriesHooks seriesHooks;

void ResetGlobals() {
  BoxDrawn = false;
  SeriesPageRepaint = false;
  qualifying = QualifyingRun{};
  ResetSeriesPlan();  // the plan and the series
  seriesHooks = SeriesHooks{};
}

}  // namespace series
