// The interface's device goes away in the middle of a race (an adapter pulled out) and
// comes back: the race screen says so at once, the race goes on as it stands, and the
// lanes count on once the device is there again.
#include <string>

#include "core/globals.h"
#include "race-scenario.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace scenario {
namespace {

using core::Lanes;
using core::Race;

// The simulated interface behind an adapter that can be pulled: the interface runs on. A
// pulled adapter wakes the race loop's wait, as the hang-up of a device does. In its place
// another device can come under the same name, one that opens and never answers.
bool pulled = false;
bool pullUnseen = false;
bool stranger = false;
bool simOpen = false;
int AdapterWake() {
  return pullUnseen ? 0 : -1;
}
bool AdapterOpen(int port, const std::string& target) {
  if (stranger) return true;
  if (pulled) return false;
  if (!simOpen) simOpen = sim::kSimulatedDevice.open(port, target);
  return simOpen;
}
void AdapterClose(int) {}
int AdapterRead(int port, uint8_t* buffer, int max) {
  if (stranger) return 0;
  if (!pulled) return sim::kSimulatedDevice.read(port, buffer, max);
  pullUnseen = false;
  return -1;
}
bool AdapterWrite(int port, uint8_t byte) {
  if (stranger) return true;
  return !pulled && sim::kSimulatedDevice.write(port, byte);
}
int AdapterFd(int port) {
  return sim::kSimulatedDevice.wait_fd(port);
}
const lnk::DeviceOps kAdapter{"simulated", AdapterOpen,  AdapterClose,
                              AdapterRead, AdapterWrite, AdapterFd};

class LinkLost : public RaceScenario {
 protected:
  void SetUp() override {
    RaceScenario::SetUp();
    pulled = pullUnseen = stranger = simOpen = false;
    platform::AddWakeHook(AdapterWake);  // after the probes, which pull the adapter
    lnk::ClosePort(1);
    sim::kSimulatedDevice.close(1);
    lnk::BindPort(1, &kAdapter, "club,lanes=4,cars=off");
    lnk::SetLineParameters(1, 9600, 0, 8, 1);
    lnk::OpenPort(1, 100, 0);
    Race.ComPort = 1;
    Race.LinkUp = true;
    Race.TimeRaceMode = true;
    ui::SetText(396, "Verbindung weg");
    ui::SetText(397, "Verbindung wieder da");
  }
  void TearDown() override {
    platform::RemoveWakeHook(AdapterWake);
    if (lnk::PortOpen(1)) lnk::ClosePort(1);
    if (simOpen) sim::kSimulatedDevice.close(1);
    RaceScenario::TearDown();
  }
};

TEST_F(LinkLost, TheRaceScreenSaysSoAndTheRaceGoesOnWhenTheDeviceIsBack) {
  Laps(1, 3000, 4000, 30);
  std::string lostRow;
  int lapsWhenLost = -1;
  double lostAt = -1, pulledAt = -1;
  bool backSaid = false;
  probes.push_back([&] {
    const double t = Race.RaceElapsed;
    if (t > 20 && t < 30 && !pulled && pulledAt < 0) {
      pulled = pullUnseen = true;
      pulledAt = t;
    }
    if (t >= 30) pulled = false;
    const std::string row = platform::ScreenRowUtf8(25);
    if (!Race.LinkUp && lostRow.empty() &&
        row.find(ui::Text(ui::kTextLinkLost)) != std::string::npos) {
      lostRow = row;
      lostAt = t;
      lapsWhenLost = Lanes.LapCount[1];
    }
    if (row.find(ui::Text(ui::kTextLinkBack)) != std::string::npos) backSaid = true;
  });
  Run(false);
  ASSERT_FALSE(lostRow.empty());
  EXPECT_LT(lostAt - pulledAt, 0.1);  // at once
  EXPECT_GE(lapsWhenLost, 4);
  EXPECT_TRUE(backSaid);
  EXPECT_TRUE(Race.LinkUp);
  EXPECT_GE(Elapsed(), 180.0);  // the race ran its whole time
  EXPECT_GT(Lanes.LapCount[1], lapsWhenLost + 10);
}

TEST_F(LinkLost, ADeviceThatNeverAnswersIsNoLinkBackAndTheInterfaceIsTriedAgain) {
  Laps(1, 3000, 4000, 30);
  bool backSaid = false;
  double backAt = -1;
  int lapsAtReturn = -1;
  std::string rowWhileStranger;
  probes.push_back([&] {
    const double t = Race.RaceElapsed;
    const bool pull = t > 20 && t < 30;
    if (pull && !pulled) pullUnseen = true;  // the hang-up wakes the loop
    pulled = pull;
    stranger = t >= 30 && t < 60;  // another device under the interface's name
    const std::string row = platform::ScreenRowUtf8(25);
    if (t > 55 && t < 60) rowWhileStranger = row;
    // The link counts as back once the interface answered (the note itself is checked by
    // the test above; the race loop may write over it before the next wake).
    if (!backSaid && t >= 30 && Race.LinkUp) {
      backSaid = true;
      backAt = t;
      lapsAtReturn = Lanes.LapCount[1];
    }
  });
  Run(false);
  EXPECT_NE(rowWhileStranger.find(ui::Text(ui::kTextLinkLost)), std::string::npos)
      << rowWhileStranger;
  ASSERT_TRUE(backSaid);
  EXPECT_GE(backAt, 60.0) << "not while the other device stood there";
  EXPECT_LT(backAt, 63.0) << "the interface is tried again at once";
  EXPECT_TRUE(Race.LinkUp);
  EXPECT_GT(Lanes.LapCount[1], lapsAtReturn + 10) << "its lanes have power and count";
}

}  // namespace
}  // namespace scenario
