#include "core/race-hooks.h"

#include "core/globals.h"
#include "core/race-state.h"
#include "link/lap-counter-link.h"
#include "ui/message.h"
#include "ui/texts.h"

namespace core {

static void NoLane(int) {}
static void Nothing() {}
static void LinkPower(int lane, bool on) {
  lnk::SwitchLanePower(Race.ComPort, lane, on);
}
static void LinkClock() {
  lnk::RequestClock(Race.ComPort);
}
static void StatusNote(int text) {
  ui::StatusNote(ui::Text(text));
}
static double NoDriverBest(int) {
  return kNoBestLap;
}

RaceHooks DefaultRaceHooks() {
  return RaceHooks{NoLane,     Nothing,      NoLane,  LinkPower, LinkClock,
                   StatusNote, NoDriverBest, Nothing, Nothing};
}

}  // namespace core
