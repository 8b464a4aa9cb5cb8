/*
 * Builds a hook set whose entries ignore their arguments and do nothing.
 */
#include "core/race-hooks.h"

namespace core {

static void NoLane(int) {}
static void Nothing() {}
static void NoPower(int, bool) {}

RaceHooks DefaultRaceHooks() {
  return RaceHooks{NoLane, Nothing, NoLane, NoPower, Nothing, Nothing};
}

}  // namespace core
