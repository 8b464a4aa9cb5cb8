// The global records of the menus, the programme pages, the qualifying and the series.
// ResetGlobals() puts every one back to its value at program start; the tests start from it.
#pragma once

#include "programmes/page-kit.h"
#include "programmes/programme-pages.h"
#include "programmes/qualifying.h"
#include "programmes/series-plan.h"
#include "programmes/series-run.h"

namespace programmes {

// ---- Menus and pages ----
// Set by the start-up: its status line stands over the bottom hint until the first key.
extern bool StatusOverHint;
// Set by the page above for the page it runs in this cycle: the page has just been opened.
extern bool PageOpening;
// Set by a completed qualifying: the series page repaints itself whole in its next cycle.
extern bool SeriesPageRepaint;
// RunProgramme shows no results menu while this is set (repeated timed trainings).
extern bool SkipEvaluation;
extern ProgrammeHooks programmeHooks;

// ---- Qualifying and series ----
// The qualifying and the series draw their boxes once per step; this flag tells that the
// box of the current step stands on the screen. Cleared whenever a box must be drawn again.
extern bool BoxDrawn;
extern QualifyingRun qualifying;
extern HeatPlan Plan;
extern SeriesState Series;
extern LineUpHooks lineUpHooks;

void ResetGlobals();

}  // namespace programmes
