/*
 * Tests the simulated lap-counter interface through its device table and the sim functions around
 * it. Host messages are written byte by byte, and replies and pass messages are read back in small
 * pieces. Time is virtual and moves only through the test backend's AdvanceClock and
 * platform::Idle, which wakes early when simulated output falls due. This lets passes, inputs and
 * car laps be checked to the millisecond against the interface clock. Handle 1 is used throughout,
 * and only one simulated interface may be open at a time, so every Open and TearDown closes it
 * first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/test-backend.h"
#include "sim/sim.h"

namespace {

const lnk::DeviceOps& dev = sim::kSimulatedDevice;

class SimTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::test::Reset(); }
  void TearDown() override { dev.close(1); }

  void Open(const std::string& options) {
    dev.close(1);
    platform::test::Reset();
    ASSERT_TRUE(dev.open(1, options)) << options;
  }

  static void Write(std::string_view text) {
    // One byte per write, as a serial port delivers them; a write that fails stops the test.
    for (char c : text) ASSERT_TRUE(dev.write(1, static_cast<uint8_t>(c)));
  }

  static std::string ReadAll() {
    std::string text;
    // Replies longer than seven bytes, such as "B426C0X0;", arrive over two reads and must be
    // joined again.
    uint8_t buffer[7];  // small, so replies come in pieces
    int n;
    while ((n = dev.read(1, buffer, sizeof buffer)) > 0) text.append(buffer, buffer + n);
    return text;
  }

  // Waits as the program does, up to ms of virtual time, collecting what arrives.
  static std::string RunFor(int64_t ms) {
    std::string text;
    int64_t end = platform::MonotonicMs() + ms;
    while (platform::MonotonicMs() < end) {
      text += ReadAll();
      platform::Idle(static_cast<int>(end - platform::MonotonicMs()));
    }
    return text + ReadAll();
  }

  // Every pass message in text, as (lane, stamp).
  static std::vector<sim::Pass> Passes(const std::string& text) {
    std::vector<sim::Pass> passes;
    size_t at = 0;
    // A pass is 'S', one lane digit and a hex stamp up to ';'. For example "S3280A;" gives lane 3
    // and stamp 0x280A = 10250.
    while ((at = text.find('S', at)) != std::string::npos) {
      size_t end = text.find(';', at);
      passes.push_back({text[at + 1] - '0', static_cast<uint32_t>(std::stoul(
                                                text.substr(at + 2, end - at - 2), nullptr, 16))});
      at = end;
    }
    return passes;
  }
};

TEST(SimOptions, ParsesItemsAndRejectsFaults) {
  struct Case {
    const char* text;
    bool ok;
  };
  // Empty items between commas are skipped. Lanes 2 and 8 are accepted and 1 and 9 are not. Clock
  // values beyond 32 bits are rejected, and so is any unknown item or value.
  const Case cases[] = {
      {"", true},
      {"standard,lanes=8,seed=42,lap=2.75,spread=0,slow=0,clock=0xFFFFFFF0,cars=off", true},
      {"club,lanes=2", true},
      {",,club,", true},
      {"seed=clock", true},
      {"lanes=1", false},
      {"lanes=9", false},
      {"lanes=", false},
      {"lap=0.1", false},
      {"lap=1.2345", false},
      {"lap=0x10", false},
      {"lap=abc", false},
      {"spread=31", false},
      {"slow=101", false},
      {"clock=0x100000000", false},
      {"cars=maybe", false},
      {"speed=3", false},
      {"clubb", false},
  };
  for (const Case& c : cases) {
    sim::Options o;
    std::string error;
    EXPECT_EQ(sim::ParseOptions(c.text, o, error), c.ok) << c.text;
    // Every failure sets an error message, and every success leaves it empty.
    EXPECT_EQ(error.empty(), c.ok) << c.text;
  }
  sim::Options o;
  std::string error;
  ASSERT_TRUE(sim::ParseOptions(
      "standard,lanes=8,seed=42,lap=2.75,spread=0,slow=7,clock=0xFFFFFFF0,cars=off", o, error));
  EXPECT_EQ(o.kind, sim::Kind::kStandard);
  EXPECT_EQ(o.lanes, 8);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.lap_ms, 2750);
  EXPECT_EQ(o.spread_percent, 0);
  EXPECT_EQ(o.slow_percent, 7);
  EXPECT_EQ(o.start_clock, 0xFFFFFFF0u);
  EXPECT_FALSE(o.cars);
  // o still holds the values from the call above, so these checks show that parsing starts from
  // the defaults each time.
  ASSERT_TRUE(sim::ParseOptions("", o, error));
  EXPECT_EQ(o.kind, sim::Kind::kClub);
  EXPECT_EQ(o.lanes, 4);
  EXPECT_TRUE(o.cars);
  // A lap given as ".5" seconds becomes 500 ms.
  ASSERT_TRUE(sim::ParseOptions("lap=.5", o, error));
  EXPECT_EQ(o.lap_ms, 500);
}

TEST(SimHex, UpperCaseWithoutLeadingZeros) {
  EXPECT_EQ(sim::Hex(0), "0");
  EXPECT_EQ(sim::Hex(500), "1F4");
  EXPECT_EQ(sim::Hex(0xABCDEF01u), "ABCDEF01");
  EXPECT_EQ(sim::Hex(0xFFFFFFFFu), "FFFFFFFF");
}

TEST_F(SimTest, AnswersEachHostMessage) {
  struct Case {
    const char* options;
    const char* message;
    std::string reply;
  };
  // RESET and GI are both answered with the identification, which holds the lane count as its last
  // digit before the input states or ';'. H1 is answered with "H1" and the clock in hex. Power,
  // light and unknown messages, and H2, get no reply.
  const Case cases[] = {
      {"club,lanes=6,cars=off", "RESET;", "B426C0X0;"},
      {"club,lanes=6,cars=off", "GI;", "B426C0X0;"},
      {"standard,lanes=3,cars=off", "RESET;", "I423;"},
      {"standard,lanes=3,cars=off", "GI;", "I423;"},
      {"club,cars=off,clock=0x1F4", "H1;", "H11F4;"},
      {"standard,cars=off,clock=0", "H1;", "H10;"},
      {"club,cars=off", "B01;", ""},
      {"club,cars=off", "B30;", ""},
      {"club,cars=off", "A11;", ""},
      {"club,cars=off", "A00;", ""},
      {"club,cars=off", "XYZ;", ""},
      {"club,cars=off", "H2;", ""},
  };
  for (const Case& c : cases) {
    Open(c.options);
    Write(c.message);
    EXPECT_EQ(ReadAll(), c.reply) << c.options << " " << c.message;
  }
}

TEST_F(SimTest, ClockRunsWithTheVirtualClockAndIdentificationCarriesInputs) {
  Open("club,lanes=5,cars=off,clock=4096");
  // The clock starts at 4096 and counts milliseconds, so it reads 4096 + 1500 = 5596.
  platform::test::AdvanceClock(1500);
  EXPECT_EQ(sim::InterfaceClock(), 5596u);
  Write("H1;");
  EXPECT_EQ(ReadAll(), "H1" + sim::Hex(5596) + ";");
  // Silent inputs change state without sending anything, but the next identification reports them
  // as C1 and X1.
  sim::SetInput('C', true, sim::Report::kSilent, sim::InterfaceClock());
  sim::SetInput('X', true, sim::Report::kSilent, sim::InterfaceClock());
  Write("GI;");
  EXPECT_EQ(ReadAll(), "B425C1X1;");
}

TEST_F(SimTest, ClubPowerFollowsTheHostAndResetSwitchesAllOff) {
  Open("club,lanes=4,cars=off");
  Write("B01;");
  // B0 switches all eight lanes, even though only four were set up.
  for (int lane = 1; lane <= 8; ++lane) EXPECT_TRUE(sim::LanePowered(lane)) << lane;
  Write("B20;");
  EXPECT_FALSE(sim::LanePowered(2));
  EXPECT_TRUE(sim::LanePowered(3));
  Write("B21;A31;A01;");
  EXPECT_TRUE(sim::LanePowered(2));
  for (int light = 1; light <= 5; ++light) EXPECT_TRUE(sim::LightOn(light)) << light;
  Write("A30;");
  EXPECT_FALSE(sim::LightOn(3));
  Write("A00;");
  EXPECT_FALSE(sim::LightOn(1));
  Write("A51;RESET;");
  EXPECT_FALSE(sim::LightOn(5));
  for (int lane = 1; lane <= 8; ++lane) EXPECT_FALSE(sim::LanePowered(lane)) << lane;
  // Every message written is recorded in order, RESET included.
  EXPECT_EQ(sim::TakeHostMessages(),
            (std::vector<std::string>{"B01;", "B20;", "B21;", "A31;", "A01;", "A30;", "A00;",
                                      "A51;", "RESET;"}));
}

TEST_F(SimTest, StandardInterfaceHasNoPowerSwitchingOrLights) {
  Open("standard,lanes=4,cars=off");
  EXPECT_TRUE(sim::LanePowered(1));
  // On the standard interface, lanes are powered from the start and power and light messages are
  // ignored. Only RESET gets a reply.
  Write("B10;A11;RESET;");
  EXPECT_TRUE(sim::LanePowered(1));
  EXPECT_FALSE(sim::LightOn(1));
  EXPECT_EQ(ReadAll(), "I424;");
}

TEST_F(SimTest, ScriptedPassArrivesAtItsTimeAndWakesTheIdleWait) {
  // The interface clock starts at 10000, so the passes at 10250 are due 250 ms later, as 0x280A.
  Open("club,cars=off,clock=10000");
  sim::QueuePass(3, 10250);
  sim::QueuePass(1, 10250);
  EXPECT_EQ(ReadAll(), "");
  int64_t start = platform::MonotonicMs();
  platform::Idle(5000);
  EXPECT_EQ(platform::MonotonicMs() - start, 250);  // woken exactly when the pass is due
  EXPECT_EQ(ReadAll(), "S3280A;S1280A;");           // in the order queued
  // Stamp 9000 (0x2328) has already passed, so the pass is sent without waiting.
  sim::QueuePass(2, 9000);                          // already past: sent at once
  EXPECT_EQ(ReadAll(), "S22328;");
}

TEST_F(SimTest, UnreadBytesWakeTheIdleWaitOnceOnly) {
  Open("club,cars=off");
  // The bytes fall due 10 ms ahead, so the first wait ends then. Once due, unread bytes do not
  // wake the next wait again.
  sim::InjectBytes("C1;", sim::InterfaceClock() + 10);
  int64_t start = platform::MonotonicMs();
  platform::Idle(1000);
  EXPECT_EQ(platform::MonotonicMs() - start, 10);
  platform::Idle(1000);  // the bytes lie unread; nothing new is due
  EXPECT_EQ(platform::MonotonicMs() - start, 1010);
  EXPECT_EQ(ReadAll(), "C1;");
  Write("GI;");  // a reply comes at once: the wait must not sleep over it
  // A pending reply ends the wait within one millisecond, and the following wait runs its full
  // second.
  platform::Idle(1000);
  EXPECT_EQ(platform::MonotonicMs() - start, 1011);
  platform::Idle(1000);
  EXPECT_EQ(platform::MonotonicMs() - start, 2011);
  EXPECT_EQ(ReadAll(), "B424C0X0;");
}

TEST_F(SimTest, StampsWrapAt32Bits) {
  // The clock starts 16 ms before the 32-bit wrap. The pass at 0x10 is therefore due 32 ms later,
  // so 31 ms bring nothing and the next millisecond brings it.
  Open("club,cars=off,clock=0xFFFFFFF0");
  sim::QueuePass(4, 0x10);
  EXPECT_EQ(RunFor(31), "");
  EXPECT_EQ(RunFor(1), "S410;");
  Write("H1;");
  EXPECT_EQ(ReadAll(), "H110;");
}

TEST_F(SimTest, InputsAreReportedAsScripted) {
  Open("club,lanes=4,cars=off");
  uint32_t t = sim::InterfaceClock();
  // kMessage sends the single input message, kStatus sends the whole identification, and kSilent
  // only changes the state. Injected bytes arrive exactly as given, even when they are not a valid
  // message.
  sim::SetInput('C', true, sim::Report::kMessage, t + 100);
  sim::SetInput('X', true, sim::Report::kStatus, t + 200);
  sim::SetInput('C', false, sim::Report::kSilent, t + 300);
  sim::SetInput('X', false, sim::Report::kMessage, t + 400);
  sim::InjectBytes("S9\x01zz;", t + 500);
  EXPECT_EQ(RunFor(100), "C1;");
  EXPECT_EQ(RunFor(100), "B424C1X1;");
  EXPECT_EQ(RunFor(100), "");
  EXPECT_FALSE(sim::InputState('C'));
  EXPECT_EQ(RunFor(100), "X0;");
  EXPECT_EQ(RunFor(100), "S9\x01zz;");
}

TEST_F(SimTest, ClubXInputCutsThePower) {
  Open("club,cars=off");
  Write("B01;");
  // On the club interface, the X input switching on cuts lane power, and a later B01 restores it.
  sim::SetInput('X', true, sim::Report::kMessage, sim::InterfaceClock() + 5);
  RunFor(5);
  EXPECT_FALSE(sim::LanePowered(1));
  Write("B01;");
  EXPECT_TRUE(sim::LanePowered(1));
}

TEST_F(SimTest, ClubCarsDriveOnlyWhileTheirLaneHasPower) {
  // Cars are on by default but do not move until their lane has power; 20 s with no power gives no
  // passes.
  Open("club,lanes=4,seed=7");
  EXPECT_TRUE(Passes(RunFor(20000)).empty());
  Write("B21;");
  std::vector<sim::Pass> passes = Passes(RunFor(20000));
  ASSERT_GE(passes.size(), 3u);
  for (const sim::Pass& p : passes) EXPECT_EQ(p.lane, 2);
  Write("B01;");
  passes = Passes(RunFor(20000));
  // Indexed by lane number directly, so entry 0 stays unused.
  bool seen[5] = {};
  for (const sim::Pass& p : passes) seen[p.lane] = true;
  EXPECT_TRUE(seen[1] && seen[2] && seen[3] && seen[4]);
  Write("B10;B20;B30;B40;");
  EXPECT_TRUE(Passes(RunFor(20000)).empty());
}

TEST_F(SimTest, RedLightsHoldTheCarsAndGreenReleasesThem) {
  Open("club,lanes=2,seed=3,lap=2");
  // With light 1 on, the powered cars give no passes for 10 s. Switching it off and light 5 on
  // lets them drive.
  Write("B01;A11;");
  EXPECT_TRUE(Passes(RunFor(10000)).empty());
  Write("A10;A51;");
  EXPECT_FALSE(Passes(RunFor(10000)).empty());
}

TEST_F(SimTest, StandardCarsDriveWithoutPowerCommands) {
  Open("standard,lanes=2,seed=5,lap=2");
  std::vector<sim::Pass> passes = Passes(RunFor(10000));
  bool seen[3] = {};
  for (const sim::Pass& p : passes) seen[p.lane] = true;
  EXPECT_TRUE(seen[1] && seen[2]);
}

TEST_F(SimTest, PassesCarryTheInterfaceClockAndLapsAreRealistic) {
  // The pace is 3500 ms, with a 4 % spread and 5 % slow laps. A normal lap lies between
  // 3500·0.96·0.96 ≈ 3225 and 3500·1.04·1.04 ≈ 3785 ms. A slow lap may add up to 6001 ms more, and
  // any lap above 3785 is counted as slow.
  Open("club,lanes=8,seed=11,lap=3.5,spread=4,slow=5");
  // With recording on, SentPasses lists every pass sent, so the parsed text can be checked against
  // it one by one.
  sim::RecordPasses(true);
  Write("B01;");
  uint32_t start = sim::InterfaceClock();
  std::string text = RunFor(40 * 60 * 1000);
  std::vector<sim::Pass> passes = Passes(text);
  ASSERT_EQ(passes.size(), sim::SentPasses().size());
  // Zero marks a lane that has not yet passed.
  int64_t last[9] = {};
  int laps = 0, slow = 0;
  int64_t total = 0;
  for (size_t i = 0; i < passes.size(); ++i) {
    const sim::Pass& p = passes[i];
    EXPECT_EQ(p.lane, sim::SentPasses()[i].lane);
    EXPECT_EQ(p.stamp, sim::SentPasses()[i].stamp);
    ASSERT_GE(p.lane, 1);
    ASSERT_LE(p.lane, 8);
    if (last[p.lane] == 0) {  // the first pass comes soon after the power
      EXPECT_LT(p.stamp - start, 1000u);
    } else {
      int64_t lap = p.stamp - last[p.lane];
      EXPECT_GE(lap, 3500 * 96 / 100 * 96 / 100 - 1);
      EXPECT_LE(lap, 3500 * 104 / 100 * 104 / 100 + 6001);
      if (lap > 3500 * 104 / 100 * 104 / 100) ++slow;
      ++laps;
      total += lap;
    }
    last[p.lane] = p.stamp;
  }
  // Forty minutes at about 3.5 s a lap give roughly 685 laps per lane. More than 4800 over eight
  // lanes shows that no lane stalled.
  EXPECT_GT(laps, 8 * 600);
  EXPECT_GT(slow, laps * 3 / 100);
  EXPECT_LT(slow, laps * 7 / 100);
  double mean = static_cast<double>(total) / laps;
  EXPECT_GT(mean, 3500.0);  // slow laps pull the mean above the pace
  EXPECT_LT(mean, 3500.0 * 1.05 + 3750 * 0.07);
}

TEST_F(SimTest, ExactLapsWithoutSpreadAndAStoppedCarKeepsItsPlace) {
  Open("club,lanes=2,seed=9,lap=1.25,spread=0,slow=0");
  Write("B11;");
  std::vector<sim::Pass> passes = Passes(RunFor(6000));
  ASSERT_GE(passes.size(), 4u);
  for (size_t i = 1; i < passes.size(); ++i)
    EXPECT_EQ(passes[i].stamp - passes[i - 1].stamp, 1250u);
  // Stop 500 ms into a lap for five seconds: the lap takes that long more, plus the
  // driver's reaction when the power returns.
  std::string text;
  while (Passes(text).empty()) text = RunFor(1);
  uint32_t last = Passes(text).back().stamp;
  // This runs the clock to exactly 500 ms into the next lap, as the assertion confirms.
  RunFor(static_cast<int64_t>(last + 500 - sim::InterfaceClock()));
  ASSERT_EQ(sim::InterfaceClock(), last + 500);
  Write("B10;");
  EXPECT_TRUE(Passes(RunFor(5000)).empty());
  Write("B11;");
  passes = Passes(RunFor(3000));
  ASSERT_FALSE(passes.empty());
  uint32_t lap = passes[0].stamp - last;
  // The lap is 1250 ms plus the 5000 ms stop plus a reaction of 150 to 450 ms, so it lies between
  // 6400 and 6700 ms.
  EXPECT_GE(lap, 1250u + 5000 + 150);
  EXPECT_LE(lap, 1250u + 5000 + 450);
}

TEST_F(SimTest, TheSameSeedAndMessagesGiveTheSameRace) {
  // The same options and messages are used at the same virtual times, so any difference in the
  // text can come only from the seed.
  auto race = [this](const char* options) {
    Open(options);
    Write("RESET;B01;");
    std::string text = RunFor(30000);
    Write("B20;");
    text += RunFor(5000);
    Write("B21;");
    return text + RunFor(30000);
  };
  std::string first = race("club,lanes=4,seed=1234");
  EXPECT_GT(Passes(first).size(), 40u);
  EXPECT_EQ(race("club,lanes=4,seed=1234"), first);
  EXPECT_NE(race("club,lanes=4,seed=1235"), first);
}

TEST_F(SimTest, DeviceLifeCycle) {
  // The options are checked on open, so twelve lanes fail. Reading a handle that is not open
  // returns −1.
  EXPECT_FALSE(dev.open(1, "lanes=12"));
  EXPECT_EQ(dev.read(1, nullptr, 0), -1);
  ASSERT_TRUE(dev.open(1, ""));
  EXPECT_STREQ(dev.kind, "simulated");
  // The simulated device offers no descriptor to wait on and returns −1.
  EXPECT_EQ(dev.wait_fd(1), -1);
  EXPECT_FALSE(dev.open(1, ""));  // one simulated interface at a time
  EXPECT_FALSE(dev.open(2, ""));
  EXPECT_EQ(dev.read(2, nullptr, 0), -1);
  dev.close(1);
  EXPECT_FALSE(sim::IsOpen());
  uint8_t b;
  EXPECT_EQ(dev.read(1, &b, 1), -1);
  // After close, both reads and writes fail.
  EXPECT_FALSE(dev.write(1, ';'));
}

}  // namespace
