#include "programmes/globals.h"

namespace programmes {

bool StatusOverHint = false;
bool PageOpening = false;
bool SeriesPageRepaint = false;
bool SkipEvaluation = false;
ProgrammeHooks programmeHooks{};
bool BoxDrawn = false;
QualifyingRun qualifying;
HeatPlan Plan;
SeriesState Series;
LineUpHooks lineUpHooks;

void ResetGlobals() {
  StatusOverHint = false;
  PageOpening = false;
  SeriesPageRepaint = false;
  SkipEvaluation = false;
  programmeHooks = ProgrammeHooks{};
  BoxDrawn = false;
  qualifying = QualifyingRun{};
  ResetSeriesPlan();  // the plan and the series
  lineUpHooks = LineUpHooks{};
  ForgetOpenedLevels();
  ForgetPainted();
  ForgetOpenedChoosers();
}

}  // namespace programmes
