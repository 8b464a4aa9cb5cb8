// The series run: heat after heat from the line-up to the result box, and the screens
// between the heats.
#pragma once

namespace programmes {

// The standings before a heat; true on Enter or when the preparation time is over, false
// on Esc.
bool HeatLineUp(int g);

// What the standings pages fill in once they are there; an empty entry does nothing.
struct LineUpHooks {
  void (*PrintStandings)();  // the standings without the heat, on the printer
};
extern LineUpHooks lineUpHooks;

}  // namespace programmes
