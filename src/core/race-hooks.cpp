#include "core/race-hooks.h"

#include "core/race-state.h"
#include "link/lap-counter-link.h"

namespace core {

static void NoLane(int) {}
static void Nothing() {}
static void LinkPower(int lane, bool on) {
  lnk::SwitchLanePower(Race.ComPort, lane, on);
}
static double NoDriverBest(int) {
  return kNoBestLap;
}

RaceHooks DefaultRaceHooks() {
  return RaceHooks{NoLane, Nothing, NoLane, LinkPower, NoDriverBest, Nothing};
}

RaceHooks raceHooks = DefaultRaceHooks();

}  // namespace core
