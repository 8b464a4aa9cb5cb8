// The real program in a real terminal against an interface on a pseudo-terminal: it starts
// in an empty data folder, finds the interface, reaches the main menu and leaves cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/pty-interface.h"
#include "tmux-session.h"

namespace {

using testsupport::PtyInterface;

class RealTerminal : public scenario::TmuxSession {
 protected:
  std::string FileBytes(const std::string& name) const {
    std::ifstream in(DataDir() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(DataDir() / name); }
  void Touch(const std::string& name) const { std::ofstream(DataDir() / name) << "x"; }
};

TEST_F(RealTerminal, FirstStartFindsTheInterfaceAndEscLeavesCleanly) {
  PtyInterface interface(6);
  ASSERT_FALSE(interface.name().empty());
  // Left by an interrupted series whose heats never reached a series data file: start-up
  // finds nothing to restore in them, and the exit clears them away.
  for (const char* name : {"ZOKDATEN.001", "ZOKDATEN.010", "SR_DATEN.009", "QUALI.DAT"}) {
    Touch(name);
  }
  // The bell, whatever card this machine has: the status line is the same everywhere.
  Start("--sound=bell --com1 " + interface.name());

  ASSERT_TRUE(WaitFor("Rundenspeicher je Spur: 1000")) << Screen();
  // The main screen: the title line with the interface, the top bar, and the status row
  // (which holds the hints' place until the first key).
  std::string screen = Screen();
  for (const char* text : {" KARVELON 4.2 com CLUB/6", "Rennen", "Training", "Einstellungen",
                           "Programm beenden", "Sound: bell"}) {
    EXPECT_NE(screen.find(text), std::string::npos) << text << "\n" << screen;
  }
  EXPECT_EQ(interface.heard().rfind("RESET;GI;", 0), 0u) << interface.heard();
  EXPECT_NE(interface.heard().find("H1;"), std::string::npos) << "the dry run";
  std::string settings = FileBytes("ZOK.INI");
  ASSERT_EQ(settings.size(), 250u);
  EXPECT_EQ(settings[44], 2) << "the club interface's kind was written back";
  EXPECT_TRUE(Exists("SPRACHEN.TXT"));

  Keys("Escape");
  ASSERT_TRUE(WaitFor("RESTORED rc=0")) << Screen();
  EXPECT_EQ(Screen().find("NOT RESTORED"), std::string::npos);
  std::string heard = interface.heard();
  EXPECT_EQ(heard.substr(heard.size() - 6), "RESET;") << heard;
  for (const char* name : {"ZOKDATEN.001", "ZOKDATEN.010", "SR_DATEN.009", "QUALI.DAT"}) {
    EXPECT_FALSE(Exists(name)) << name;
  }
  EXPECT_TRUE(Exists("ZOK.INI"));
}

TEST_F(RealTerminal, SimulatedInterfaceStartsWithoutADevice) {
  Start("--simulate=standard,lanes=3");
  ASSERT_TRUE(WaitFor("Rundenspeicher je Spur: 1000")) << Screen();
  EXPECT_EQ(FileBytes("ZOK.INI")[44], 0) << "the standard interface's kind";
  Keys("Escape");
  EXPECT_TRUE(WaitFor("RESTORED rc=0")) << Screen();
}

TEST_F(RealTerminal, AWrongCommandLineNeverTakesTheScreen) {
  Start("--simulate=lanes=12");
  EXPECT_TRUE(WaitFor("RESTORED rc=2")) << Screen();
  EXPECT_NE(Screen().find("--simulate"), std::string::npos) << Screen();
  EXPECT_FALSE(Exists("ZOK.INI"));
}

}  // namespace
