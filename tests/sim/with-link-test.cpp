// The simulated interface behind the program's own serial port and reply parser.
#include <gtest/gtest.h>

#include <string>

#include "core/globals.h"
#include "core/race-state.h"
#include "link/lap-counter-link.h"
#include "link/serial-device.h"
#include "link/serial-port.h"
#include "platform/console.h"
#include "platform/test-backend.h"
#include "sim/sim.h"

namespace {

// Drives the simulated interface through the link layer's port and reply parser, so replies end up
// in core::Race.
class SimWithLinkTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (lnk::PortOpen(1)) lnk::ClosePort(1);
  }

  // Race state is reset to its defaults so no value from an earlier case remains. Port 1 is bound
  // to the simulated device, and ComPort and LinkUp are set so the link's requests and polls use
  // it.
  void Open(const std::string& options) {
    if (lnk::PortOpen(1)) lnk::ClosePort(1);
    platform::test::Reset();
    core::Race = core::RaceState();
    lnk::BindPort(1, &sim::kSimulatedDevice, options);
    lnk::SetLineParameters(1, 9600, 0, 8, 1);
    lnk::OpenPort(1, 100, 0);
    ASSERT_TRUE(sim::IsOpen());
    core::Race.ComPort = 1;
    core::Race.LinkUp = true;
  }

  // Parser steps as the program's loops make them, waiting when nothing came.
  static void PollFor(int64_t ms, bool accept_laps) {
    int64_t end = platform::MonotonicMs() + ms;
    while (platform::MonotonicMs() < end) {
      size_t before = core::Race.ReplyBuffer.size();
      lnk::PollReply(accept_laps);
      if (core::Race.ReplyBuffer.size() == before) {
        platform::Idle(static_cast<int>(end - platform::MonotonicMs()));
      }
    }
  }
};

TEST_F(SimWithLinkTest, KindLaneCountAndClockReachTheRaceState) {
  Open("club,lanes=6,cars=off,clock=0x12345678");
  // The identification gives ClubLaneCount 6 and the C state off. The 10 ms of polling also move
  // the interface clock by 10.
  lnk::RequestInfo(1);
  PollFor(10, false);
  EXPECT_EQ(core::Race.ClubLaneCount, 6);
  EXPECT_FALSE(core::Race.CState);
  EXPECT_EQ(sim::InterfaceClock(), 0x12345678u + 10);
  lnk::RequestClock(1);
  PollFor(10, false);
  EXPECT_TRUE(core::Race.ClockReply);
  // The clock reply is stored in Stamp[0] and sets ClockReply.
  EXPECT_EQ(core::Race.Stamp[0], 0x12345678u + 10);

  Open("standard,lanes=3,cars=off");
  lnk::RequestInfo(1);
  PollFor(10, false);
  EXPECT_EQ(core::Race.InfoLaneCount, 3);
  // Race state was reset in Open, so the standard reply fills only InfoLaneCount.
  EXPECT_EQ(core::Race.ClubLaneCount, 0);
}

TEST_F(SimWithLinkTest, ScriptedPassesArriveWithTheirExactStamps) {
  Open("club,cars=off,clock=0xFFFFFF00");
  sim::QueuePass(2, 0xFFFFFFF0u);
  sim::QueuePass(7, 0x00000123u);  // after the interface clock wrapped
  // The pass is 0xF0 = 240 ms after the start. After 239 ms it has not arrived, and two more
  // milliseconds bring it with its exact stamp.
  PollFor(0xF0 - 1, true);
  EXPECT_FALSE(core::Race.PassPending[2]);
  PollFor(2, true);
  EXPECT_TRUE(core::Race.PassPending[2]);
  EXPECT_EQ(core::Race.Stamp[2], 0xFFFFFFF0u);
  PollFor(0x200, true);
  EXPECT_TRUE(core::Race.PassPending[7]);
  EXPECT_EQ(core::Race.Stamp[7], 0x123u);
}

TEST_F(SimWithLinkTest, PowerCommandsDriveTheCarsAndXInputPowersAgainInTheRace) {
  Open("club,lanes=4,seed=5,lap=2");
  // Only lane 3 gets power, so every pass recorded is from lane 3, and the last one's stamp lands
  // in Stamp[3].
  lnk::SwitchLanePower(1, 3, true);
  sim::RecordPasses(true);
  PollFor(10000, true);
  ASSERT_FALSE(sim::SentPasses().empty());
  for (const sim::Pass& p : sim::SentPasses()) EXPECT_EQ(p.lane, 3);
  EXPECT_EQ(core::Race.Stamp[3], sim::SentPasses().back().stamp);

  // With RaceLoopActive set, the X input going on cuts power and sets XState. Going off three
  // seconds later is answered by the single message "B01;", which powers lanes 1 to 4 again.
  // Earlier messages are taken first so that only this one is compared.
  core::Race.RaceLoopActive = true;
  sim::SetInput('X', true, sim::Report::kMessage, sim::InterfaceClock() + 100);
  sim::SetInput('X', false, sim::Report::kMessage, sim::InterfaceClock() + 3000);
  PollFor(1000, true);
  EXPECT_TRUE(core::Race.XState);
  EXPECT_FALSE(sim::LanePowered(3));  // the X input cut the power
  sim::TakeHostMessages();
  PollFor(3000, true);
  EXPECT_FALSE(core::Race.XState);
  EXPECT_EQ(sim::TakeHostMessages(), std::vector<std::string>{"B01;"});
  for (int lane = 1; lane <= 4; ++lane) EXPECT_TRUE(sim::LanePowered(lane)) << lane;
}

}  // namespace
