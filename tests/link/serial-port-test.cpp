/*
 * Checks the serial port layer against a fake device and against a real pseudo-terminal. It covers
 * the UART line values, the per-port receive ring, the messages written to the screen when opening
 * or closing goes wrong, device loss, writes, and how command-line paths choose devices.
 * SerialPortTest binds every supported port to the fake before each test and closes whatever is
 * still open afterwards, so each test starts with closed ports and fresh fake state. Bytes go in
 * through Feed and come back through ReadByte in arrival order, and the fake's counters show how
 * often the port read from, wrote to, closed or dropped DTR on the device. PtySerialTest rebinds
 * port 1 to the termios device on a pseudo-terminal slave, so that bytes cross a real terminal in
 * both directions.
 */
#include "link/serial-port.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "fake-device.h"
#include "link/serial-device.h"
#include "link/termios-device.h"
#include "platform/console.h"
#include "platform/test-backend.h"

namespace {

using linktest::fake;
using linktest::Feed;

class SerialPortTest : public ::testing::Test {
 protected:
  // Resets the test backend and the fake, then binds ports 1 to kPorts to the fake, so a test that
  // opens a port does not reach a real terminal.
  void SetUp() override {
    platform::test::Reset();
    linktest::ResetFake();
    for (int port = 1; port <= lnk::kPorts; ++port) {
      lnk::BindPort(port, &linktest::kFakeDevice, "fake");
    }
  }
  void TearDown() override {
    // Goes up to kMaxPort rather than kPorts, so any port a test left open gets closed. Closing
    // only the open ports keeps TearDown from printing the "not active" message.
    for (int port = 1; port <= lnk::kMaxPort; ++port) {
      if (lnk::PortOpen(port)) lnk::ClosePort(port);
    }
  }
  // Drains the port until ReadByte returns false, so the result is everything the port can hand
  // out now, in the order it hands it out.
  static std::string ReadAll(int port) {
    std::string got;
    char c;
    while (lnk::ReadByte(port, c)) got.push_back(c);
    return got;
  }
};

TEST_F(SerialPortTest, LineValuesAsTheUartTakesThem) {
  // The expected divisors are 115200 divided by the baud rate: 115200 / 9600 = 12 and 115200 /
  // 115200 = 1.
  EXPECT_EQ(lnk::BaudDivisor(9600), 12);
  EXPECT_EQ(lnk::BaudDivisor(115200), 1);
  // The expected bytes follow the UART line control layout: data bits minus 5 in bits 0-1, stop
  // bits minus 1 in bit 2, and parity in bits 3-5. For parity 3, 7 data bits and 2 stop bits: 2 |
  // 1<<2 | 3<<3 = 0x1E. For 8N1: 3 | 0 | 0 = 0x03.
  EXPECT_EQ(lnk::LineControlValue(0, 8, 1), 0x03);
  EXPECT_EQ(lnk::LineControlValue(3, 7, 2), 0x1E);
  lnk::SetLineParameters(2, 19200, 3, 7, 2);
  EXPECT_EQ(lnk::PortLine(2).baud, 19200u);
  EXPECT_EQ(lnk::PortLine(2).parity, 3);
  // Puts port 2 back on 9600 baud, parity 0, 8 data bits and 1 stop bit. The SetUp shown here does
  // not set line parameters, so without this line the 19200 setting could carry into later tests.
  lnk::SetLineParameters(2, 9600, 0, 8, 1);
}

TEST_F(SerialPortTest, EmptyRingLeavesTheCharacterAlone) {
  lnk::OpenPort(1, 100, 0);
  char c = 'q';
  // On an empty ring ReadByte returns false and does not write its out parameter, which is why c
  // starts as 'q'.
  EXPECT_FALSE(lnk::ReadByte(1, c));
  EXPECT_EQ(c, 'q');
}

TEST_F(SerialPortTest, BytesComeInArrivalOrderAcrossTheWrap) {
  // Here the ring has five slots, 0 to 4, as the comment below counts through them.
  lnk::OpenPort(1, 5, 0);
  Feed(1, "abc");
  // After "abc" has been read, the head stands at slot 3.
  EXPECT_EQ(ReadAll(1), "abc");
  Feed(1, "defg");  // head runs from 3 over 4 to 0 and 1
  EXPECT_EQ(ReadAll(1), "defg");
  // "hi" fills slots 2 and 3. Taking 'h' frees one slot, then "jk" lands in slots 4 and 0, so the
  // ring holds i, j and k in arrival order across the wrap.
  Feed(1, "hi");
  char c;
  ASSERT_TRUE(lnk::ReadByte(1, c));
  EXPECT_EQ(c, 'h');
  Feed(1, "jk");
  EXPECT_EQ(ReadAll(1), "ijk");
}

TEST_F(SerialPortTest, AFullRingNeverOverwritesAnUntakenByte) {
  lnk::OpenPort(1, 100, 0);
  std::string burst;
  // 250 bytes is more than the 100-slot ring holds. '!' + i % 90 stays within printable characters
  // from '!' to 'z', so any byte that is dropped or repeated changes the compared string.
  for (int i = 0; i < 250; ++i) burst.push_back(static_cast<char>('!' + i % 90));
  Feed(1, burst);
  // All 250 bytes come back in order, so bytes that find no free slot wait rather than overwrite
  // unread ones.
  EXPECT_EQ(ReadAll(1), burst);
}

TEST_F(SerialPortTest, SmallReadsStillDeliverEverything) {
  lnk::OpenPort(1, 100, 0);
  // With chunk set to 3 on the fake, the 16-byte feed reaches the port in several smaller pieces,
  // and the last piece is short.
  fake[1].chunk = 3;
  Feed(1, "S3001F4;H0000AB;");
  EXPECT_EQ(ReadAll(1), "S3001F4;H0000AB;");
}

TEST_F(SerialPortTest, OpeningAnOpenPortReportsAndKeepsTheRing) {
  lnk::OpenPort(1, 100, 0);
  Feed(1, "xyz");
  char c;
  // Takes 'x' first, so the test can show that the second open leaves the remaining "yz" in place.
  ASSERT_TRUE(lnk::ReadByte(1, c));
  lnk::OpenPort(1, 100, 0);
  // The repeated open only writes this message; the ring and the open device are kept.
  EXPECT_NE(platform::test::ScreenText().find("UART Fehler: Schnittstelle 1 bereits aktiviert!"),
            std::string::npos);
  EXPECT_EQ(ReadAll(1), "yz");
}

TEST_F(SerialPortTest, UnsupportedPortsAndClosingAClosedPortReport) {
  struct Case {
    int port;
    bool open;  // OpenPort, else ClosePort
    const char* line;
  };
  // Opening ports 0, 3 or 4 is refused as unsupported. Ports 2 and 7 were never opened, so closing
  // them reports "not active".
  const Case cases[] = {
      {3, true, "UART Fehler: Schnittstelle 3 (noch) nicht unterstützt!"},
      {4, true, "UART Fehler: Schnittstelle 4 (noch) nicht unterstützt!"},
      {0, true, "UART Fehler: Schnittstelle 0 (noch) nicht unterstützt!"},
      {2, false, "UART Fehler: Schnittstelle 2 nicht aktiv!"},
      {7, false, "UART Fehler: Schnittstelle 7 nicht aktiv!"},
  };
  for (const Case& k : cases) {
    // Clears the screen model for each case, so find() == 0 checks that this case's message is the
    // first text on the screen.
    platform::ResetScreenModel();
    if (k.open) {
      lnk::OpenPort(k.port, 100, 0);
    } else {
      lnk::ClosePort(k.port);
    }
    EXPECT_EQ(platform::test::ScreenText().find(k.line), 0u) << k.line;
    // Neither a refused open nor a close of a closed port leaves the port open.
    EXPECT_FALSE(lnk::PortOpen(k.port));
  }
}

TEST_F(SerialPortTest, ADeviceThatDisappearsLeavesAQuietPort) {
  lnk::OpenPort(1, 100, 0);
  Feed(1, "C1;");
  EXPECT_EQ(ReadAll(1), "C1;");
  // From here on the fake behaves as a device that has vanished.
  fake[1].gone = true;
  char c = 'q';
  // The read finds the device gone, reports no byte and leaves c untouched.
  EXPECT_FALSE(lnk::ReadByte(1, c));
  EXPECT_EQ(c, 'q');
  EXPECT_TRUE(lnk::PortDeviceLost(1));
  // The port closes the lost device exactly once, when it notices the loss.
  EXPECT_EQ(fake[1].closes, 1);
  // Keeps the read count so the next two calls can be shown not to touch the device at all.
  int reads = fake[1].reads;
  EXPECT_FALSE(lnk::ReadByte(1, c));
  lnk::WriteByte(1, 'R');
  EXPECT_EQ(fake[1].reads, reads);
  EXPECT_EQ(fake[1].output, "");
  lnk::ClosePort(1);  // no second close of the device, no message
  EXPECT_EQ(fake[1].closes, 1);
  // Nothing in the whole test, including the final ClosePort, printed a UART message.
  EXPECT_EQ(platform::test::ScreenText().find("UART"), std::string::npos);
}

TEST_F(SerialPortTest, ADeviceThatWillNotOpenGivesAnOpenPortWithoutInput) {
  // The fake refuses to open, yet OpenPort still marks the port open and flags its device as lost.
  fake[1].fail_open = true;
  lnk::OpenPort(1, 100, 0);
  EXPECT_TRUE(lnk::PortOpen(1));
  EXPECT_TRUE(lnk::PortDeviceLost(1));
  // Bytes fed to the fake never reach the ring, because the lost device is not read.
  Feed(1, "C1;");
  char c;
  EXPECT_FALSE(lnk::ReadByte(1, c));
  lnk::WriteByte(1, 'R');
  EXPECT_EQ(fake[1].output, "");
}

TEST_F(SerialPortTest, WritesGoOutOneByteAtATime) {
  lnk::OpenPort(2, 100, 0);
  // Each byte of "GI;" is a separate WriteByte call. They reach fake[2] in order, and port 1's
  // fake gets nothing.
  for (char c : std::string("GI;")) lnk::WriteByte(2, c);
  EXPECT_EQ(fake[2].output, "GI;");
  EXPECT_EQ(fake[1].output, "");
}

TEST_F(SerialPortTest, ExitDropsDtrAndClosesEveryOpenPort) {
  lnk::OpenPort(1, 100, 0);
  lnk::OpenPort(2, 100, 0);
  // Both ports get DTR dropped and the device closed exactly once each, with no message on the
  // screen.
  lnk::CloseAllPorts();
  EXPECT_FALSE(lnk::PortOpen(1));
  EXPECT_FALSE(lnk::PortOpen(2));
  for (int port = 1; port <= 2; ++port) {
    EXPECT_EQ(fake[port].dtr_drops, 1);
    EXPECT_EQ(fake[port].closes, 1);
  }
  EXPECT_EQ(platform::test::ScreenText().find("UART"), std::string::npos);
}

// The termios device on a real pseudo-terminal: the master side plays the interface.
class PtySerialTest : public SerialPortTest {
 protected:
  void SetUp() override {
    SerialPortTest::SetUp();
    // Opens a pseudo-terminal master that does not become the controlling terminal. grantpt and
    // unlockpt must both succeed before the slave named by ptsname can be opened.
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(grantpt(master_), 0);
    ASSERT_EQ(unlockpt(master_), 0);
    // Port 1 now uses the termios device on the slave path; the other ports stay on the fake.
    lnk::BindPort(1, &lnk::kSerialDevice, ptsname(master_));
  }
  void TearDown() override {
    // Ports are closed before the master. master_ is -1 when a test has already closed the master.
    SerialPortTest::TearDown();
    if (master_ >= 0) close(master_);
  }
  std::string MasterRead(size_t want) {
    std::string got;
    while (got.size() < want) {
      // Waits up to 2000 ms for data; a timeout or a poll error ends the read with whatever has
      // arrived so far.
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 2000) <= 0) break;
      char buf[64];
      // Never asks for more than is still wanted, so extra bytes stay in the pty for the next
      // call.
      ssize_t n = read(master_, buf, std::min(sizeof buf, want - got.size()));
      if (n <= 0) break;
      got.append(buf, static_cast<size_t>(n));
    }
    return got;
  }
  // Reads the port until want bytes came, waiting on the device between tries.
  std::string PortRead(size_t want) {
    std::string got;
    // idle is never reset, so the loop gives up after 200 empty reads in total, each followed by
    // platform::Idle(10), not after 200 empty reads in a row.
    for (int idle = 0; got.size() < want && idle < 200;) {
      char c;
      if (lnk::ReadByte(1, c)) {
        got.push_back(c);
      } else {
        platform::Idle(10);
        ++idle;
      }
    }
    return got;
  }
  int master_ = -1;
};

TEST_F(PtySerialTest, BytesTravelBothWays) {
  // Sets 9600 baud, parity 0, 8 data bits and 1 stop bit on the termios device before opening it.
  lnk::SetLineParameters(1, 9600, 0, 8, 1);
  lnk::OpenPort(1, 100, 0);
  ASSERT_FALSE(lnk::PortDeviceLost(1));
  for (char c : std::string("RESET;")) lnk::WriteByte(1, c);
  EXPECT_EQ(MasterRead(6), "RESET;");
  std::string burst;
  for (int i = 0; i < 300; ++i) burst.push_back(static_cast<char>('0' + i % 10));
  // 300 bytes exceed the 100-slot ring, so PortRead has to take bytes while the rest wait in the
  // pty.
  ASSERT_EQ(write(master_, burst.data(), burst.size()), static_cast<ssize_t>(burst.size()));
  EXPECT_EQ(PortRead(burst.size()), burst);
}

TEST_F(PtySerialTest, ClosingThePeerLosesTheDevice) {
  lnk::OpenPort(1, 100, 0);
  ASSERT_EQ(write(master_, "X1;", 3), 3);
  EXPECT_EQ(PortRead(3), "X1;");
  // Closing the master hangs up the slave. master_ becomes -1 so TearDown does not close it a
  // second time.
  close(master_);
  master_ = -1;
  char c;
  // This read runs into the hangup, and the port marks its device as lost.
  EXPECT_FALSE(lnk::ReadByte(1, c));
  EXPECT_TRUE(lnk::PortDeviceLost(1));
}

TEST_F(PtySerialTest, AMissingDeviceDoesNotOpen) {
  // A path that does not exist still leaves port 1 open, but with a lost device.
  lnk::BindPort(1, &lnk::kSerialDevice, "/nonexistent/tty");
  lnk::OpenPort(1, 100, 0);
  EXPECT_TRUE(lnk::PortDeviceLost(1));
  // The new binding only counts at the next open, and opening a port that is already open only
  // reports an error, so the port is closed first.
  lnk::BindPort(1, &lnk::kSerialDevice, "/dev/null");  // not a terminal
  lnk::ClosePort(1);
  lnk::OpenPort(1, 100, 0);
  EXPECT_TRUE(lnk::PortDeviceLost(1));
}

TEST_F(SerialPortTest, CommandLineDevicesOrDistinctDefaults) {
  // Paths given explicitly bind ports 1 and 2 to the termios device exactly as written.
  lnk::BindSerialDevices("/dev/ttyUSB3", "/dev/ttyS1");
  EXPECT_EQ(lnk::BoundOps(1), &lnk::kSerialDevice);
  EXPECT_EQ(lnk::BoundTarget(1), "/dev/ttyUSB3");
  EXPECT_EQ(lnk::BoundTarget(2), "/dev/ttyS1");

  std::vector<std::string> candidates = lnk::SerialDeviceCandidates();
  // With empty strings, port 1 and port 2 take the first and second candidates, or stay empty when
  // fewer devices are found.
  lnk::BindSerialDevices("", "");
  EXPECT_EQ(lnk::BoundTarget(1), candidates.size() > 0 ? candidates[0] : "");
  EXPECT_EQ(lnk::BoundTarget(2), candidates.size() > 1 ? candidates[1] : "");
  if (!candidates.empty()) {
    // When port 2 is given the first candidate, port 1 must choose a different device, so the two
    // ports do not share one.
    lnk::BindSerialDevices("", candidates[0]);
    EXPECT_FALSE(lnk::SameSerialDevice(lnk::BoundTarget(1), candidates[0]));
  }
}

}  // namespace
