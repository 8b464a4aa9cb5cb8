// The question that Esc puts while the qualifying or a heat series runs: go on, or stop.
#pragma once

namespace menus {

// Continue (the first line): MenuChoice[level] := resumeStep and the level below closed, at
// that level; true, and the caller draws the box of the step again. Stop: the two levels
// below outerLevel closed and outerChoice highlighted at outerLevel; false. The screen under
// the box comes back either way.
bool StopQuestion(int level, int resumeStep, int outerLevel, int outerChoice);

}  // namespace menus
