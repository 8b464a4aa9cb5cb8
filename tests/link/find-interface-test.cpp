// The search for the interface against scripted peers: a pseudo-terminal whose master side
// answers as an interface would, and scripted devices that stay silent or never open.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/reset-state.h"
#include "core/globals.h"
#include "core/race-state.h"
#include "fake-device.h"
#include "link/lap-counter-link.h"
#include "link/serial-port.h"
#include "link/termios-device.h"
#include "platform/console.h"
#include "platform/test-backend.h"
#include "support/pty-interface.h"
#include "ui/screen.h"

namespace {

using core::Race;
using linktest::fake;

// A four-lane club interface on a pseudo-terminal, answering "RESET;" from the n-th one on.
struct PtyPeer : testsupport::PtyInterface {
  // The interface answers only from the given "RESET;" on, so the default of 1 answers the very
  // first one and 3 leaves the first two unanswered.
  explicit PtyPeer(int answer_from_reset = 1) : PtyInterface(4, answer_from_reset) {}
};

// Rows 10 to 16 of the screen each time the program waits: what the box showed.
std::vector<std::vector<std::string>> box_views;
uint8_t box_attr = 0;  // of the box's first inner cell while the box stood

// Installed as a wake hook, so it runs each time the program waits. It keeps a view of rows 10 to
// 16 only when it differs from the last one kept, so box_views holds each distinct state of the
// box once. The attribute is taken only while row 11 shows the search heading.
int SnapshotBox() {
  if (platform::ScreenRowCp437(11).find("SUCHE") != std::string::npos) {
    box_attr = platform::GetCell(11, 11).attr;
  }
  std::vector<std::string> rows;
  for (int row = 10; row <= 16; ++row) rows.push_back(platform::ScreenRowCp437(row));
  if (box_views.empty() || box_views.back() != rows) box_views.push_back(rows);
  return -1;
}

bool BoxShowed(int line, const std::string& text) {
  std::string field = ui::CentreText(text, 58);
  for (const auto& rows : box_views) {
    if (rows[line].substr(10, 58) == field) return true;
  }
  return false;
}

// Each test starts from a reset backend and state, a full screen with no pushed screens, and both
// COM ports bound to fake devices, so a test rebinds only the port its peer should answer on.
class FindInterfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::test::Reset();
    app::ResetState();
    while (ui::ScreenDepth() > 0) ui::PopScreen();
    ui::FullScreen();
    linktest::ResetFake();
    // Set beforehand so that a found interface can be seen clearing it.
    Race.LanePowerMark[3] = true;
    box_views.clear();
    box_attr = 0;
    platform::AddWakeHook(SnapshotBox);
    lnk::BindPort(1, &linktest::kFakeDevice, "fake");
    lnk::BindPort(2, &linktest::kFakeDevice, "fake");
    // Text under the box is captured in before_, so each test can check that the box leaves the
    // screen as it found it.
    ui::WriteAt(1, 12, "the menu under the box");
    before_ = platform::test::ScreenText();
  }
  void TearDown() override {
    platform::RemoveWakeHook(SnapshotBox);
    // Ports the search left open are closed, so the next test starts with none open.
    for (int port = 1; port <= lnk::kPorts; ++port) {
      if (lnk::PortOpen(port)) lnk::ClosePort(port);
    }
  }
  void ExpectScreenRestored() {
    EXPECT_EQ(platform::test::ScreenText(), before_);
    EXPECT_EQ(ui::ScreenDepth(), 0);
  }
  std::string before_;
};

TEST_F(FindInterfaceTest, FoundOnCom1) {
  PtyPeer peer;
  ASSERT_FALSE(peer.name().empty());
  lnk::BindPort(1, &lnk::kSerialDevice, peer.name());
  int64_t start = platform::MonotonicMs();
  lnk::FindInterface();
  EXPECT_TRUE(Race.LinkUp);
  EXPECT_EQ(Race.ComPort, 1);
  EXPECT_TRUE(lnk::PortOpen(1));
  EXPECT_FALSE(lnk::PortOpen(2));
  EXPECT_FALSE(fake[2].opened);
  EXPECT_EQ(peer.resets(), 1);
  EXPECT_FALSE(Race.LanePowerMark[3]);
  EXPECT_TRUE(BoxShowed(1, "SUCHE DATENVERBINDUNG"));
  EXPECT_TRUE(BoxShowed(2, "COM  1"));
  EXPECT_TRUE(BoxShowed(4, "gefunden"));
  EXPECT_FALSE(BoxShowed(2, "COM  2"));
  EXPECT_EQ(box_attr, 0x30);                         // the menu colours
  EXPECT_GE(platform::MonotonicMs() - start, 1000);  // two whole seconds began
  ExpectScreenRestored();

  // Start-up's kind and lane count request, answered through the pseudo-terminal.
  lnk::RequestInfo(Race.ComPort);
  // Polls up to 200 times with 10 ms idles, about two seconds, until the lane count arrives.
  for (int i = 0; i < 200 && Race.ClubLaneCount == 0; ++i) {
    lnk::PollReply(false);
    platform::Idle(10);
  }
  EXPECT_EQ(Race.ClubLaneCount, 4);
  EXPECT_EQ(peer.heard(), "RESET;GI;");
}

// The first two resets go unanswered, so the search must keep resetting on COM1; it finds the
// interface after at least 3 and at most 6 resets.
TEST_F(FindInterfaceTest, ASlowInterfaceIsFoundByALaterReset) {
  PtyPeer peer(3);
  lnk::BindPort(1, &lnk::kSerialDevice, peer.name());
  lnk::FindInterface();
  EXPECT_TRUE(Race.LinkUp);
  EXPECT_EQ(Race.ComPort, 1);
  EXPECT_GE(peer.resets(), 3);
  EXPECT_LE(peer.resets(), 6);
}

TEST_F(FindInterfaceTest, FoundOnCom2AfterSixResetsOnCom1) {
  PtyPeer peer;
  lnk::BindPort(2, &lnk::kSerialDevice, peer.name());
  lnk::FindInterface();
  EXPECT_TRUE(Race.LinkUp);
  EXPECT_EQ(Race.ComPort, 2);
  // COM1's fake never answers, so all six resets go out there before the port is closed once and
  // COM2 is tried.
  EXPECT_EQ(fake[1].output, "RESET;RESET;RESET;RESET;RESET;RESET;");
  EXPECT_FALSE(lnk::PortOpen(1));
  EXPECT_EQ(fake[1].closes, 1);
  EXPECT_TRUE(BoxShowed(2, "COM  1"));
  EXPECT_TRUE(BoxShowed(2, "COM  2"));
  ExpectScreenRestored();
}

// The 40000 bytes keep COM1 busy without ever ending a reply. The key arrives five seconds on, and
// KeysPending of 0 shows that the closing message waited for it and took it.
TEST_F(FindInterfaceTest, NothingFoundWaitsForAKey) {
  // COM1 chatters without ever sending ";"; COM2's device cannot be opened.
  linktest::Feed(1, std::string(40000, 'x'));
  fake[2].fail_open = true;
  platform::test::PushKeyAt(platform::test::ClockMs() + 5000, platform::test::kEnter);
  lnk::FindInterface();
  EXPECT_FALSE(Race.LinkUp);
  EXPECT_EQ(Race.ComPort, 0);
  EXPECT_FALSE(lnk::PortOpen(1));
  EXPECT_FALSE(lnk::PortOpen(2));
  EXPECT_EQ(fake[1].output, "RESET;RESET;RESET;RESET;RESET;RESET;");
  EXPECT_EQ(fake[2].output, "");
  EXPECT_EQ(platform::test::KeysPending(), 0u);
  EXPECT_TRUE(BoxShowed(2, "KEINE VERBINDUNG"));
  EXPECT_TRUE(BoxShowed(4, "Spannungsversorgung? - Datenkabel? - Taste"));
  EXPECT_FALSE(BoxShowed(4, "gefunden"));
  ExpectScreenRestored();
}

// The pseudo-terminal is destroyed under an open link; polling must notice and drop the link
// within 50 rounds, and a fresh search must then find the new peer on COM1 without any "UART"
// report on screen.
TEST_F(FindInterfaceTest, AVanishedDeviceIsSearchedAgain) {
  auto peer = std::make_unique<PtyPeer>();
  lnk::BindPort(1, &lnk::kSerialDevice, peer->name());
  lnk::FindInterface();
  ASSERT_TRUE(Race.LinkUp);
  peer.reset();  // the adapter is pulled
  for (int i = 0; i < 50 && Race.LinkUp; ++i) {
    lnk::PollReply(true);
    platform::Idle(10);
  }
  EXPECT_FALSE(Race.LinkUp);
  lnk::SwitchLanePower(Race.ComPort, 0, true);  // goes nowhere, harms nothing

  PtyPeer again;
  lnk::BindPort(1, &lnk::kSerialDevice, again.name());
  lnk::FindInterface();
  EXPECT_TRUE(Race.LinkUp);
  EXPECT_EQ(Race.ComPort, 1);
  EXPECT_EQ(platform::test::ScreenText().find("UART"), std::string::npos);
}

}  // namespace
