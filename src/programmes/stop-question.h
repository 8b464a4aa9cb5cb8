// The question that Esc puts while the qualifying or a heat series runs: go on, or stop.
#pragma once

namespace programmes {

// Continue (the first line): MenuChoice[level] := resumeStep and the level below closed, at
// that level; the box of the step is drawn again. Stop: the two levels below outerLevel
// closed and outerChoice highlighted at outerLevel. The screen under the box comes back.
void StopQuestion(int level, int resumeStep, int outerLevel, int outerChoice);

}  // namespace programmes
