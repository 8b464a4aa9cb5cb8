// The global records of the menu tree and the programme pages. ResetGlobals() puts every one
// back to its value at program start; the tests start from it.
#pragma once

#include "programmes/programme-pages.h"

namespace programmes {

// Set by the start-up: its status line stands over the bottom hint until the first key.
extern bool StatusOverHint;
// Set by the page above for the page it runs in this cycle: the page has just been opened.
extern bool PageOpening;
// RunProgramme shows no results menu while this is set (repeated timed trainings).
extern bool SkipEvaluation;

void ResetGlobals();

}  // namespace programmes
