// The global records of the qualifying and the heat series. ResetGlobals() puts every one back
// to its value at program start; the tests start from it.
#pragma once

#include "series/qualifying.h"
#include "series/series-plan.h"
#include "series/series-run.h"

namespace series {

// The qualifying and the series draw their boxes once per step; this flag tells that the
// box of the current step stands on the screen. Cleared whenever a box must be drawn again.
extern bool BoxDrawn;
// Set by a completed qualifying: the series page repaints itself whole in its next cycle.
extern bool SeriesPageRepaint;
extern QualifyingRun qualifying;
extern HeatPlan Plan;
extern SeriesState Series;
extern SeriesHooks seriesHooks;

void ResetGlobals();

}  // namespace series
