// Where the race engine calls up into parts of the program above it: the race screen, the
// link's lane power and clock, the live page. app::WireModules fills them; until then the
// defaults do nothing (nothing to show or switch yet).
#pragma once

namespace core {

struct RaceHooks {
  // Race screen.
  void (*RepaintLanePanel)(int lane);   // after a recorded pass
  void (*UpdateRanking)();              // the ranking strip
  void (*ClearLapTimeTexts)(int lane);  // the six lap-time texts back to "0.0"
  // Link: lane power of a finished lane; the interface clock asked for ("H1;").
  void (*SwitchLanePower)(int lane, bool on);
  void (*RequestClock)();
  // After every loop pass of the race run and at its end: whoever follows the race from
  // outside the screen (the live page) takes its look here, in the race loop's own thread.
  void (*FollowRace)();
};

// The defaults, for restoring after a test replaced some entries.
RaceHooks DefaultRaceHooks();

}  // namespace core
