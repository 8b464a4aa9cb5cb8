/*
 * Tests the lap counter link's reply parser and command writers against a scripted port. The
 * fixture binds COM1 to the fake device, opens it and marks the link up, so that PollReply reads
 * the fake's queued bytes and every command lands in its output. Parse queues bytes and polls them
 * through, and Sent hands over and clears what was written. Table cases check what each reply
 * letter sets in Race; further tests cover junk before replies, the hex decoding helpers, lane
 * power marks, a vanishing device and a long run of random bytes.
 */
#include "link/lap-counter-link.h"
#include "app/reset-state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "core/globals.h"
#include "core/race-state.h"
#include "fake-device.h"
#include "link/serial-port.h"
#include "platform/test-backend.h"

namespace {

using core::Race;
using linktest::fake;

class LinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::test::Reset();
    app::ResetState();
    linktest::ResetFake();
    lnk::BindPort(1, &linktest::kFakeDevice, "fake");
    // ComPort and LinkUp are set below as the search would leave them, so commands go out on port
    // 1.
    lnk::OpenPort(1, 100, 0);
    Race.ComPort = 1;
    Race.LinkUp = true;
  }
  void TearDown() override {
    if (lnk::PortOpen(1)) lnk::ClosePort(1);
  }
  // Every byte through the parser, one call per byte and one more with the ring empty.
  static void Parse(const std::string& bytes, bool accept_laps = true) {
    linktest::Feed(1, bytes);
    // The loop runs bytes.size() + 1 times; for "C1;" that is four calls, the last finding the
    // ring empty.
    for (size_t i = 0; i <= bytes.size(); ++i) lnk::PollReply(accept_laps);
  }
  // Clearing the output lets each check see only what was written since the previous call.
  static std::string Sent() {
    std::string out = fake[1].output;
    fake[1].output.clear();
    return out;
  }
};

// Built with designated initializers, so a case names only what it expects to change; the defaults
// mean no pass, no clock reply and the start counts kept.
struct ReplyCase {
  const char* name;
  std::string bytes;
  bool accept = true;
  bool stop = false;
  bool race_loop = false;
  // Expected afterwards; the start values are lanes and clock 0, counts 3 and 5, C off, X on.
  int lane = 0;  // the lane with a pass pending, 0 for none
  uint32_t stamp = 0;
  bool clock_reply = false;
  uint32_t clock = 0;
  int info = 3, club = 5;
  bool c = false, x = true;
  std::string sent = "";
};

TEST_F(LinkTest, RepliesSetWhatTheirLetterSays) {
  // "S1" followed by 13 zeros and "1F4;" makes 19 characters, beyond the 15 the reply buffer
  // holds, so the pass is cut and decodes to nothing.
  const std::string overlong_digits(13, '0');
  const ReplyCase cases[] = {
      {.name = "pass", .bytes = "S3001F4;", .lane = 3, .stamp = 500},
      {.name = "lower-case stamp", .bytes = "S3001f4;", .lane = 3, .stamp = 500},
      {.name = "eight digits", .bytes = "S8FFFFFFFF;", .lane = 8, .stamp = 0xFFFFFFFF},
      {.name = "leading zeros", .bytes = "S8000000001F4;", .lane = 8, .stamp = 500},
      {.name = "a stamp with other characters", .bytes = "S2zz1F4;"},
      {.name = "NUL bytes skipped",
       .bytes = std::string("S3\0\0001F4;", 9),
       .lane = 3,
       .stamp = 500},
      {.name = "no stamp digits", .bytes = "S4;"},
      {.name = "laps not accepted", .bytes = "S3001F4;", .accept = false},
      {.name = "track-call stop", .bytes = "S3001F4;", .stop = true},
      {.name = "lane 0", .bytes = "S0001F4;"},
      {.name = "lane 9", .bytes = "S9001F4;"},
      {.name = "lane letter", .bytes = "SA001F4;"},
      {.name = "no lane", .bytes = "S;"},
      {.name = "nine digits", .bytes = "S81FFFFFFFF;"},
      {.name = "overlong, cut", .bytes = "S1" + overlong_digits + "1F4;"},
      {.name = "clock", .bytes = "H0000ABCD;", .clock_reply = true, .clock = 0xABCD},
      {.name = "clock, second char ignored", .bytes = "H#1F4;", .clock_reply = true, .clock = 500},
      {.name = "clock too large", .bytes = "H0123456789;"},
      // A clock reply damaged on the line is no clock of 0: it would re-base every lane.
      {.name = "clock without its second char", .bytes = "H;"},
      {.name = "clock without digits", .bytes = "H0;"},
      {.name = "clock with another character", .bytes = "H01G4;"},
      {.name = "clock of 0", .bytes = "H00000000;", .clock_reply = true, .clock = 0},
      {.name = "info", .bytes = "Ixx6;", .info = 6},
      {.name = "info 9 lanes", .bytes = "Ixx9;"},
      {.name = "info short", .bytes = "I;"},
      {.name = "club", .bytes = "Bxx4;", .club = 4},
      {.name = "club with inputs", .bytes = "Bxx4C1X0;", .club = 4, .c = true, .x = false},
      {.name = "club, bad C state", .bytes = "Bxx6C7X0;", .club = 6, .x = false},
      {.name = "club, no C", .bytes = "Bxx2Q1X0;", .club = 2, .x = false},
      {.name = "club, short", .bytes = "Bx;"},
      {.name = "track call", .bytes = "C1;", .c = true},
      {.name = "track call bad state", .bytes = "C2;"},
      {.name = "X off outside the race", .bytes = "X0;", .x = false},
      {.name = "X off in the race", .bytes = "X0;", .race_loop = true, .x = false, .sent = "B01;"},
      {.name = "X on in the race", .bytes = "X1;", .race_loop = true},
      {.name = "other letter", .bytes = "Z1;"},
      {.name = "echoed command", .bytes = "RESET;"},
      {.name = "garbage", .bytes = "\x01\xff\x7f;;;", .info = 3},
  };
  for (const ReplyCase& k : cases) {
    SCOPED_TRACE(k.name);
    // Each case starts from a fresh RaceState with the start values listed in ReplyCase, so no
    // case sees what an earlier one left behind.
    Race = core::RaceState{};
    Race.ComPort = 1;
    Race.InfoLaneCount = 3;
    Race.ClubLaneCount = 5;
    Race.XState = true;
    Race.StopInForce = k.stop;
    Race.RaceLoopActive = k.race_loop;
    // Drops anything written before this case, so only a reply's own answer, such as "B01;" for X
    // off in the race, is compared.
    Sent();
    Parse(k.bytes, k.accept);
    // Every lane is checked, so a reply that set a wrong lane fails as well as one that set none.
    for (int lane = 1; lane <= core::kMaxLanes; ++lane) {
      EXPECT_EQ(Race.PassPending[lane], lane == k.lane) << "lane " << lane;
      EXPECT_EQ(Race.Stamp[lane], lane == k.lane ? k.stamp : 0u) << "lane " << lane;
    }
    EXPECT_EQ(Race.ClockReply, k.clock_reply);
    EXPECT_EQ(Race.Stamp[0], k.clock);
    EXPECT_EQ(Race.InfoLaneCount, k.info);
    EXPECT_EQ(Race.ClubLaneCount, k.club);
    EXPECT_EQ(Race.CState, k.c);
    EXPECT_EQ(Race.XState, k.x);
    EXPECT_EQ(Sent(), k.sent);
    // Both buffers must be empty after any case, garbage included, because Parse's extra call
    // finds nothing left to take.
    EXPECT_EQ(Race.ReplyBuffer, "");
    EXPECT_EQ(Race.CompletedReply, "");
  }
}

// Whatever comes before a reply, the reply itself is decoded: the parser starts a reply at
// its letter and drops what cannot belong to one.
TEST_F(LinkTest, EveryPassCountsWhateverJunkCameBefore) {
  struct Case {
    const char* name;
    std::string junk;  // before every pass
    // Ends inside a stamp, where "B" and "C" are hexadecimal digits: a club or track-call
    // reply right behind it cannot be told from the stamp's last digits.
    bool opensStamp = false;
  };
  const Case cases[] = {
      {"printable junk", "hello world"},
      {"printable junk with reply letters", "BUSY-SET-X"},
      {"a lone clock letter", "H"},
      {"a club letter with unread characters", "Bxx"},
      {"an unfinished pass", "S2001", true},
      {"an unfinished club reply", "Bxx4C1X"},
      {"CR LF", "\r\n"},
      {"LF", "\n"},
      {"blanks and tabs", "  \t "},
      {"binary bytes", std::string("\x80\xff\x13\x1b\x7f\xfe\x01", 7)},
      {"binary bytes holding letters", std::string("\x90S\xa0H\x02"
                                                   "B",
                                                   6)},
      {"NUL bytes", std::string("\0\0\0", 3)},
      {"junk ended by ';'", "noise;"},
      {"a long run of junk", std::string(200, 'x')},
  };
  for (const Case& c : cases) {
    Race = core::RaceState{};
    Race.ComPort = 1;
    int counted = 0;
    // Lanes cycle 1 to 8 while stamps grow by 2345; for n = 3 the reply is "S411B7B;" on lane 4.
    // Odd n add CR LF after the semicolon.
    for (uint32_t n = 0; n < 60; ++n) {
      int lane = 1 + static_cast<int>(n % 8);
      uint32_t stamp = 0x10000 + n * 2345;
      char reply[16];
      snprintf(reply, sizeof reply, "S%d%X;", lane, stamp);
      // Cleared before each pass, so a pass left from an earlier round cannot be counted.
      Race.PassPending[lane] = false;
      Parse(c.junk + reply + (n % 2 ? "\r\n" : ""));
      if (Race.PassPending[lane] && Race.Stamp[lane] == stamp) ++counted;
    }
    EXPECT_EQ(counted, 60) << c.name;
    // The other replies come through the junk as well.
    Parse(c.junk + "H1ABCD;");
    EXPECT_TRUE(Race.ClockReply) << c.name;
    EXPECT_EQ(Race.Stamp[0], 0xABCDu) << c.name;
    // Junk ending inside a stamp would swallow the club and track-call replies' letters as hex
    // digits, so those checks are skipped for it.
    if (c.opensStamp) continue;
    Parse(c.junk + "Bxx6C0X1;" + c.junk + "C1;");
    EXPECT_EQ(Race.ClubLaneCount, 6) << c.name;
    EXPECT_TRUE(Race.CState) << c.name;
    EXPECT_TRUE(Race.XState) << c.name;
  }
}

// "H0010;" decodes to 16 and "H0020;" to 32; each new value shifts the old one into PreviousStamp,
// and PreviousReply keeps the last whole reply.
TEST_F(LinkTest, StampsKeepTheirPredecessor) {
  Parse("S3001F4;S303E8;H0010;H0020;");
  EXPECT_EQ(Race.PreviousStamp[3], 500u);
  EXPECT_EQ(Race.Stamp[3], 1000u);
  EXPECT_EQ(Race.PreviousStamp[0], 16u);
  EXPECT_EQ(Race.Stamp[0], 32u);
  EXPECT_EQ(Race.PreviousReply, "H0020;");
}

// Each call takes one byte: "C", then "1", and only the third, taking ";", decodes and empties the
// buffer.
TEST_F(LinkTest, AReplyIsDecodedOnlyInTheCallThatTakesItsSemicolon) {
  linktest::Feed(1, "C1;");
  lnk::PollReply(true);
  lnk::PollReply(true);
  EXPECT_EQ(Race.ReplyBuffer, "C1");
  EXPECT_FALSE(Race.CState);
  lnk::PollReply(true);
  EXPECT_TRUE(Race.CState);
  EXPECT_EQ(Race.ReplyBuffer, "");
}

// "X" and twenty junk characters make 21, and the buffer stops at 15. The ";" ends that reply, so
// the pass after it is decoded from a clean start.
TEST_F(LinkTest, AnOverlongReplyIsCutAndTheNextOneStandsAlone) {
  Parse("Xjunkjunkjunkjunkjunk");
  EXPECT_EQ(Race.ReplyBuffer.size(), 15u);
  Parse(";S5000003E8;");
  EXPECT_EQ(Race.PreviousReply, "S5000003E8;");
  EXPECT_TRUE(Race.PassPending[5]);
  EXPECT_EQ(Race.Stamp[5], 1000u);
}

// The cases show that characters which are not hex digits are skipped and the last character is
// always dropped, so "S3001F4;" gives 0x3001F4. Leading zeros do not count towards overflow, while
// nine significant digits do not fit.
TEST_F(LinkTest, HexValueOfTheDecodingCopy) {
  struct Case {
    std::string text;
    uint32_t value;
    bool fits;
  };
  const Case cases[] = {
      {"001F4;", 500, true},
      {"00abcdef;", 0xABCDEF, true},
      {"00ABCDEF;", 0xABCDEF, true},
      {"00FFFFFFFF;", 0xFFFFFFFF, true},
      {"0000000001F4;", 500, true},
      {"001FFFFFFFF;", 0xFFFFFFFF, false},
      {"00G1;", 1, true},
      {"0010", 1, true},  // the last character is skipped, whatever it is
      {"S3001F4;", 0x3001F4, true},
      {";", 0, true},
      {"", 0, true},
  };
  for (const Case& k : cases) {
    // Starting at 7 shows that DecodeStamp writes the value even for empty text and for values
    // that do not fit.
    uint32_t value = 7;
    EXPECT_EQ(lnk::DecodeStamp(k.text, value), k.fits) << k.text;
    EXPECT_EQ(value, k.value) << k.text;
    EXPECT_EQ(lnk::HexValue(k.text), k.value) << k.text;
  }
}

// Lane 0 on sends "B01;" and marks lanes 1 to 8; lane 0 off sends an off command only for marked
// lanes, and nothing once none are marked. A single lane is sent only when its mark changes, a
// reset clears all marks, and lanes 9 and -1 send nothing. Start lights carry no marks, so light 4
// goes out twice, while light 6 sends nothing.
TEST_F(LinkTest, CommandsAndLanePowerMarks) {
  lnk::RequestInfo(1);
  lnk::RequestClock(1);
  EXPECT_EQ(Sent(), "GI;H1;");

  lnk::SwitchLanePower(1, 0, true);
  for (int lane = 1; lane <= 8; ++lane) EXPECT_TRUE(Race.LanePowerMark[lane]);
  lnk::SwitchLanePower(1, 0, false);
  EXPECT_EQ(Sent(), "B01;B10;B20;B30;B40;B50;B60;B70;B80;");
  lnk::SwitchLanePower(1, 0, false);
  EXPECT_EQ(Sent(), "");

  lnk::SwitchLanePower(1, 3, true);
  lnk::SwitchLanePower(1, 3, true);
  lnk::SwitchLanePower(1, 4, false);
  EXPECT_EQ(Sent(), "B31;");
  lnk::SwitchLanePower(1, 0, false);
  EXPECT_EQ(Sent(), "B30;");

  lnk::SwitchLanePower(1, 2, true);
  lnk::SendReset(1);
  EXPECT_FALSE(Race.LanePowerMark[2]);
  lnk::SwitchLanePower(1, 2, true);
  lnk::SwitchLanePower(1, 0, true);  // "B01;" goes out whatever the marks say
  EXPECT_EQ(Sent(), "B21;RESET;B21;B01;");

  lnk::SwitchLanePower(1, 9, true);
  lnk::SwitchLanePower(1, -1, true);
  EXPECT_EQ(Sent(), "");

  lnk::SetStartLight(1, 0, false);
  lnk::SetStartLight(1, 5, true);
  lnk::SetStartLight(1, 4, true);
  lnk::SetStartLight(1, 4, true);
  lnk::SetStartLight(1, 6, true);
  EXPECT_EQ(Sent(), "A00;A51;A41;A41;");
}

// A read of -1 from the vanished fake ends the link. The pass decoded before stays pending, later
// commands write nothing, and no "UART" report reaches the screen.
TEST_F(LinkTest, ADeviceThatDisappearsEndsTheLinkQuietly) {
  Parse("S1000001;");
  fake[1].gone = true;
  for (int i = 0; i < 10; ++i) lnk::PollReply(true);
  EXPECT_FALSE(Race.LinkUp);
  EXPECT_TRUE(Race.PassPending[1]);
  lnk::SwitchLanePower(1, 0, true);
  lnk::SendReset(1);
  EXPECT_EQ(Sent(), "");
  EXPECT_EQ(platform::test::ScreenText().find("UART"), std::string::npos);
}

// Of the six bytes, the first call takes "C", the second skips the three NUL bytes and takes "1",
// and the third takes ";" and decodes. The fourth finds nothing and returns false.
TEST_F(LinkTest, PollReplyTellsWhetherItTookAByte) {
  linktest::Feed(1, std::string("C\0\0\0"
                                "1;",
                                6));
  EXPECT_TRUE(lnk::PollReply(true));
  EXPECT_TRUE(lnk::PollReply(true));  // past the NUL bytes to "1"
  EXPECT_TRUE(lnk::PollReply(true));
  EXPECT_TRUE(Race.CState);
  EXPECT_FALSE(lnk::PollReply(true));
}

TEST_F(LinkTest, NoPortNoBytes) {
  Race.ComPort = 0;
  Race.LinkUp = false;
  EXPECT_EQ(lnk::ReadLinkChar(), 0);
  lnk::PollReply(true);
  lnk::SwitchLanePower(0, 0, true);
  EXPECT_EQ(Race.ReplyBuffer, "");
}

// Random bytes from a generator stand behind the port; every so often a sound pass reply
// follows a ";" and must decode exactly, whatever came before.
std::mt19937 fuzz_random;
// Each byte FuzzRead delivers uses one unit, so a round stops after exactly the bytes it was
// given.
uint64_t fuzz_budget = 0;

// Bit 8 chooses between a letter of the protocol's alphabet, indexed by the higher bits modulo its
// 31 characters, and the low byte of the random value as it stands.
int FuzzRead(int, uint8_t* buffer, int max) {
  int n = 0;
  for (; n < max && fuzz_budget > 0; ++n, --fuzz_budget) {
    uint32_t r = fuzz_random();
    // Half the bytes from the protocol's own letters, so that replies get decoded.
    static const char kAlphabet[] = "SHIBCX0123456789abcdefABCDEF;;;";
    buffer[n] = (r & 0x100) ? static_cast<uint8_t>(kAlphabet[(r >> 9) % (sizeof kAlphabet - 1)])
                            : static_cast<uint8_t>(r);
  }
  return n;
}
bool FuzzWrite(int, uint8_t) {
  return true;
}
bool FuzzOpen(int, const std::string&) {
  return true;
}
void FuzzClose(int) {}
int FuzzFd(int) {
  return -1;
}
const lnk::DeviceOps kFuzzDevice{"fuzz", FuzzOpen, FuzzClose, FuzzRead, FuzzWrite, FuzzFd};

#if defined(__SANITIZE_ADDRESS__)
// Runs under AddressSanitizer use 300000 bytes instead of 4000000.
constexpr uint64_t kFuzzBytes = 300'000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr uint64_t kFuzzBytes = 300'000;
#else
constexpr uint64_t kFuzzBytes = 4'000'000;
#endif
#else
constexpr uint64_t kFuzzBytes = 4'000'000;
#endif

// The fixed seed makes every run see the same bytes. Each round of 1000 random bytes is polled
// through with the buffer never above 15 and the lane counts kept within 0 to 8. The port is then
// switched to the fake device for a sound pass reply, whose leading ";" ends any reply left
// unfinished. The final count, 4000 rounds with the full budget, shows that no round was skipped.
TEST_F(LinkTest, FuzzedRepliesNeverBreakTheParser) {
  lnk::ClosePort(1);
  lnk::BindPort(1, &kFuzzDevice, "fuzz");
  lnk::OpenPort(1, 100, 0);
  fuzz_random.seed(20031121);
  Race.RaceLoopActive = true;
  uint64_t checks = 0;
  for (uint64_t done = 0; done < kFuzzBytes; done += 1000) {
    fuzz_budget = 1000;
    while (fuzz_budget > 0) {
      lnk::PollReply(true);
      ASSERT_LE(Race.ReplyBuffer.size(), 15u);
    }
    for (int i = 0; i < 200; ++i) lnk::PollReply(true);  // what the ring still holds
    ASSERT_GE(Race.InfoLaneCount, 0);
    ASSERT_LE(Race.InfoLaneCount, 8);
    ASSERT_GE(Race.ClubLaneCount, 0);
    ASSERT_LE(Race.ClubLaneCount, 8);

    uint32_t stamp = fuzz_random();
    char reply[16];
    snprintf(reply, sizeof reply, ";S5%08X;", stamp);
    lnk::ClosePort(1);
    lnk::BindPort(1, &linktest::kFakeDevice, "fake");
    lnk::OpenPort(1, 100, 0);
    Race.PassPending[5] = false;
    Parse(reply);
    ASSERT_TRUE(Race.PassPending[5]);
    ASSERT_EQ(Race.Stamp[5], stamp);
    ++checks;
    lnk::ClosePort(1);
    lnk::BindPort(1, &kFuzzDevice, "fuzz");
    lnk::OpenPort(1, 100, 0);
  }
  EXPECT_EQ(checks, kFuzzBytes / 1000);
}

}  // namespace
