// The race screen of a race by laps to 20 as a whole, in each panel style: four lanes, lane 1
// ahead by a lap after a few laps of lanes 1 and 2, 12.8 s into the race.
#include "core/globals.h"
#include "display-fixture.h"
#include "settings/globals.h"
#include "support/expect-screen.h"

namespace {

using core::Race;
using displaytest::DisplayTest;
using settings::settings;

class RaceScreens : public DisplayTest {
 protected:
  static void Laps(int lane, std::initializer_list<double> times) {
    for (double t : times) Pass(lane, static_cast<uint32_t>(t * 1000 + 0.5));
  }
};

TEST_F(RaceScreens, EveryPanelStyle) {
  struct Case {
    const char* name;
    int style;
  };
  const Case cases[] = {{"race-normal", 1}, {"race-large", 2}, {"race-compact", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Race.LapRaceMode = true;
    settings.PanelStyle = c.style;
    settings.LapRaceLaps = 20;
    core::ComputeRaceKind();
    display::DrawRaceScreen();
    Laps(1, {100, 104.123, 108.456, 112.789});
    Laps(2, {100.5, 105.5, 110.25});
    Race.RaceElapsed = 12.8;
    display::ShowRaceClock(false);
    EXPECT_SCREEN(c.name);
    TearDown();
  }
}

}  // namespace
