/*
 * Holds the three page flags; ResetGlobals sets each back to false.
 */
#include "programmes/globals.h"

namespace programmes {

bool StatusOverHint = false;
bool PageOpening = false;
bool SkipEvaluation = false;

void ResetGlobals() {
  StatusOverHint = false;
  PageOpening = false;
  SkipEvaluation = false;
}

}  // namespace programmes
