#include "core/race-hooks.h"

#include "core/race-state.h"

namespace core {

static void NoLane(int) {}
static void Nothing() {}
static void NoPower(int, bool) {}
static double NoDriverBest(int) {
  return kNoBestLap;
}

RaceHooks DefaultRaceHooks() {
  return RaceHooks{NoLane, Nothing, NoLane, NoPower, NoDriverBest, Nothing};
}

RaceHooks raceHooks = DefaultRaceHooks();

}  // namespace core
