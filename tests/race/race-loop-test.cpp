// The race loop takes a whole reply from the line in one pass, and never more than one: a
// pass is processed in the pass it arrived in, and a second pass of the same lane waiting
// behind it cannot overwrite it.
#include <gtest/gtest.h>

#include "app/reset-state.h"
#include "core/globals.h"
#include "core/race-state.h"
#include "link/serial-port.h"
#include "platform/test-backend.h"
#include "race/race-loop.h"
#include "sim/sim.h"

namespace {

class RaceLoopLink : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::test::Reset();
    app::ResetState();
    lnk::BindPort(1, &sim::kSimulatedDevice, "club,lanes=4,cars=off");
    lnk::SetLineParameters(1, 9600, 0, 8, 1);
    lnk::OpenPort(1, 100, 0);
    ASSERT_TRUE(sim::IsOpen());
    core::Race.ComPort = 1;
    core::Race.LinkUp = true;
  }
  void TearDown() override {
    if (lnk::PortOpen(1)) lnk::ClosePort(1);
    core::Race = core::RaceState();
  }
};

TEST_F(RaceLoopLink, OnePassTakesOneWholeReply) {
  sim::InjectBytes("S1000003E8;S1000007D0;C1;", sim::InterfaceClock());
  struct Step {
    uint32_t stamp;
    bool pending;
  };
  for (Step want : {Step{0x3E8, true}, Step{0x7D0, true}}) {
    ASSERT_TRUE(race::PollLink(true));
    EXPECT_EQ(core::Race.Stamp[1], want.stamp);
    EXPECT_EQ(core::Race.PassPending[1], want.pending);
    EXPECT_TRUE(core::Race.ReplyBuffer.empty());
    core::Race.PassPending[1] = false;  // as the lap processing does
  }
  ASSERT_TRUE(race::PollLink(true));
  EXPECT_TRUE(core::Race.CState);
  EXPECT_FALSE(race::PollLink(true));  // nothing left: the pass waits through the platform
}

TEST_F(RaceLoopLink, AReplyCutShortWaitsForItsEnd) {
  uint32_t now = sim::InterfaceClock();
  sim::InjectBytes("S2000", now);
  sim::InjectBytes("00BB8;", now + 5);
  ASSERT_TRUE(race::PollLink(true));
  EXPECT_FALSE(core::Race.PassPending[2]);
  EXPECT_FALSE(race::PollLink(true));
  platform::Idle(10);
  ASSERT_TRUE(race::PollLink(true));
  EXPECT_TRUE(core::Race.PassPending[2]);
  EXPECT_EQ(core::Race.Stamp[2], 0xBB8u);
}

}  // namespace
