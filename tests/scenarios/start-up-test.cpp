// The program's start-up, main loop and shutdown under the scripted backend, against the
// simulated interface and against a line that never answers, in a fresh data folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/reset-state.h"
#include "app/start-up.h"
#include "core/globals.h"
#include "core/race-state.h"
#include "drivers/driver-file.h"
#include "drivers/globals.h"
#include "drivers/track-data.h"
#include "link/serial-device.h"
#include "link/serial-port.h"
#include "menus/globals.h"
#include "menus/menu.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/test-backend.h"
#include "programmes/globals.h"
#include "programmes/menu-tree.h"
#include "programmes/programme-pages.h"
#include "results/evaluation.h"
#include "results/globals.h"
#include "results/race-files.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "sim/sim.h"
#include "support/expect-screen.h"
#include "ui/globals.h"
#include "ui/menu-state.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"
#include "ui/title-texts.h"

namespace {

namespace fs = std::filesystem;
using core::Race;
using settings::settings;

// A line with nothing behind it that answers: it takes what the program sends.
std::string silent_output[lnk::kPorts + 1];
bool SilentOpen(int, const std::string&) {
  return true;
}
void SilentClose(int) {}
int SilentRead(int, uint8_t*, int) {
  return 0;
}
bool SilentWrite(int port, uint8_t byte) {
  silent_output[port].push_back(static_cast<char>(byte));
  return true;
}
int NoFd(int) {
  return -1;
}
const lnk::DeviceOps kSilentDevice{"silent",    SilentOpen, SilentClose, SilentRead,
                                   SilentWrite, NoFd,       nullptr};

// Words of ZOK.INI as they stand in the file.
std::vector<int> FileWords(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  std::vector<int> words;
  for (size_t k = 0; 2 * k + 1 < bytes.size(); ++k) {
    words.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * k]) |
                                         (static_cast<uint8_t>(bytes[2 * k + 1]) << 8)));
  }
  return words;
}

class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::test::Reset();
    app::ResetState();
    std::string pattern = (fs::temp_directory_path() / "karvelon-start-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    platform::SetDataDir(dir_);
    for (auto& out : silent_output) out.clear();
  }
  void TearDown() override {
    for (int port = 1; port <= lnk::kPorts; ++port) {
      if (lnk::PortOpen(port)) lnk::ClosePort(port);
    }
    platform::SetDataDir(".");
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  void BindSimulated(const std::string& options) {
    lnk::BindPort(1, &sim::kSimulatedDevice, options);
    lnk::BindPort(2, &kSilentDevice, "");
  }
  void BindSilent() {
    lnk::BindPort(1, &kSilentDevice, "");
    lnk::BindPort(2, &kSilentDevice, "");
  }
  // A ZOK.INI of the first start, changed by the test before the program reads it.
  void WriteSettings(void (*change)(settings::Settings&)) {
    settings::SetDefaults();
    change(settings);
    ASSERT_TRUE(settings::CreateSettingsFile());
    settings = settings::Settings{};
  }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  bool Exists(const std::string& name) const { return fs::exists(Path(name)); }
  void Touch(const std::string& name) const { std::ofstream(Path(name)) << "x"; }

  std::string dir_;
};

TEST_F(StartUpTest, FirstStartAgainstTheSimulatedClubInterface) {
  BindSimulated("club,lanes=6,cars=off");
  app::StartUp();

  // The first start made the data folder usable and loaded the texts.
  for (const char* name : {"ZOK.INI", "SPRACHEN.TXT", "BAHN.DAT", "SERVICE.INI"}) {
    EXPECT_TRUE(Exists(name)) << name;
  }
  EXPECT_EQ(ui::Text(ui::kTextLapMemory), "Rundenspeicher je Spur: ");
  // The current track and the default drivers, four of them on the lanes.
  EXPECT_TRUE(Exists("FAHRER1.DAT"));
  EXPECT_EQ(drivers::TrackData.TrackName, "Bahn 1");
  EXPECT_EQ(drivers::TrackData.MinLapTime, 2.0);
  EXPECT_EQ(drivers::LaneShortNames[4], "Fahrer");
  EXPECT_EQ(drivers::LaneDriverRecords[4].Name, "Fahrer4");
  // The interface was found on COM1 and asked for its kind.
  EXPECT_TRUE(Race.LinkUp);
  EXPECT_EQ(Race.ComPort, 1);
  std::vector<std::string> sent = sim::TakeHostMessages();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[0], "RESET;");
  EXPECT_EQ(sent[1], "GI;");
  // The dry run: the lanes in use on, the interface clock, one second of race time, the reset.
  EXPECT_NE(std::find(sent.begin(), sent.end(), "H1;"), sent.end());
  EXPECT_NE(std::find(sent.begin(), sent.end(), "B41;"), sent.end());
  EXPECT_EQ(sent.back(), "RESET;");
  EXPECT_EQ(Race.RaceTarget, 1);
  EXPECT_GE(Race.RaceElapsed, 1.0);
  EXPECT_FALSE(Race.RaceLoopActive);
  EXPECT_EQ(settings.InterfaceKind, 2);
  EXPECT_EQ(Race.TrackLanes, 6);
  EXPECT_TRUE(settings.InterfaceClub);
  // What the interface told went back into the file, with the start-up flag.
  std::vector<int> words = FileWords(Path("ZOK.INI"));
  ASSERT_EQ(words.size(), 125u);
  EXPECT_EQ(words[22], 2);
  EXPECT_TRUE(words[48] & (1 << 10));
  EXPECT_TRUE(words[81] & (1 << 1));
  // The lap store, sized from the free memory of this machine, and the status line.
  EXPECT_EQ(core::Laps.LapCapacity, 1000);
  EXPECT_EQ(core::Laps.Records[8].size(), 1000u);
  EXPECT_EQ(platform::ScreenRowCp437(25).substr(0, 30), "Rundenspeicher je Spur: 1000  ");
  const std::string sound = platform::SoundStatusText();
  EXPECT_EQ(platform::ScreenRowCp437(25).substr(80 - sound.size()), sound);
  EXPECT_FALSE(platform::SoundNoticePending()) << "shown once";
  // The main frame with the title line and the top bar.
  EXPECT_EQ(platform::ScreenRowCp437(1), ui::CentreText(" KARVELON 4.2 com CLUB/6", 80));
  EXPECT_NE(platform::ScreenRowCp437(4).find("Programm beenden"), std::string::npos);
  EXPECT_EQ(ui::ProductTitle, " KARVELON 4.2 ");
  EXPECT_EQ(ui::MakerLine[0], "TOLVA");
  EXPECT_EQ(ui::VersionDate, "21.11.2003");
  EXPECT_FALSE(ui::CursorVisible());
  EXPECT_EQ(ui::menu.MenuChoice[1], 1);
  EXPECT_EQ(ui::menu.MenuLevel, 1);

  // Esc leaves the main loop; the way out resets the interface and closes its port.
  platform::test::PushKey(platform::test::kEsc);
  app::MainLoop();
  EXPECT_EQ(ui::menu.MenuChoice[1], 0);
  app::Shutdown();
  EXPECT_EQ(sim::TakeHostMessages(), std::vector<std::string>{"RESET;"});
  EXPECT_FALSE(lnk::PortOpen(1));
  EXPECT_FALSE(sim::IsOpen());
  EXPECT_FALSE(Race.LinkUp);
  EXPECT_TRUE(ui::CursorVisible());
  std::string blank(80, ' ');
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(platform::ScreenRowCp437(row), blank) << row;
  EXPECT_EQ(platform::GetCell(40, 12).attr, 0x07);
}

// A folder where ZOK.INI should be: the program runs on the defaults and says so, once the
// texts are there to say it with.
TEST_F(StartUpTest, ASettingsFileThatCannotBeReadIsReported) {
  BindSimulated("club,lanes=4,cars=off");
  fs::create_directory(Path("ZOK.INI"));
  EXPECT_THROW(app::StartUp(), platform::test::KeysExhausted) << "no report waited for a key";
  EXPECT_NE(platform::test::ScreenText().find("ZOK.INI"), std::string::npos)
      << platform::test::ScreenText();
  EXPECT_EQ(ui::Text(ui::kTextLapMemory), "Rundenspeicher je Spur: ") << "the texts were loaded";
}

// The kind and lane count the interface reports, and the service screen's presets over them.
// The lap memory stands on row 25 after the start; the first key brings the whole hint back.
TEST_F(StartUpTest, TheStatusLineGivesWayToTheHintAtTheFirstKey) {
  BindSimulated("club,lanes=4,cars=off");
  app::StartUp();
  auto row25 = [] {
    std::string row;
    for (int x = 1; x <= platform::kColumns; ++x) row += char(platform::GetCell(x, 25).ch);
    return row;
  };
  const std::string hint = ui::Text(ui::kTextMenuBottomLine);
  EXPECT_EQ(row25().rfind(ui::Text(ui::kTextLapMemory), 0), 0u) << row25();
  EXPECT_EQ(row25().find(hint), std::string::npos);
  programmes::MenuCycle();  // no key: the status stays
  EXPECT_EQ(row25().rfind(ui::Text(ui::kTextLapMemory), 0), 0u) << row25();
  platform::test::PushKey(platform::test::kRight);
  programmes::MenuCycle();
  EXPECT_EQ(row25().rfind(hint, 0), 0u) << row25();
  // Nothing of the status line stays, column 80 included.
  EXPECT_SCREEN("menu-after-the-status-line");
}

// With the live page the status row holds three things, each in its own place: the lap
// memory, the page's address and the sound notice; nothing of the hint line stays beside them.
TEST_F(StartUpTest, TheStatusLineKeepsTheWebAddressAndTheSoundNoticeApart) {
  BindSimulated("club,lanes=4,cars=off");
  ui::StandingNote = "Web 192.168.100.200:8080";
  app::StartUp();
  const std::string row = platform::ScreenRowCp437(25);
  const std::string sound = platform::SoundStatusText();
  ASSERT_EQ(row.size(), 80u);
  EXPECT_EQ(row.substr(0, 30), ui::PadRight(ui::Text(ui::kTextLapMemory) + "1000", 30)) << row;
  EXPECT_EQ(row.substr(30, 26), " Web 192.168.100.200:8080 ") << row;
  EXPECT_EQ(row.substr(80 - sound.size()), sound) << row;
  EXPECT_EQ(row.substr(56, 80 - 56 - sound.size()), std::string(80 - 56 - sound.size(), ' '))
      << row;
  ui::StandingNote.clear();
}

// A first start takes the lanes the interface reports, all of them in use, each with the
// default driver of its number; a data folder that has its settings keeps its lanes.
TEST_F(StartUpTest, AFirstStartTakesTheLanesTheInterfaceReports) {
  const struct {
    const char* sim;
    bool settings_there;
    int lanes;
  } kCases[] = {
      {"club,lanes=6,cars=off", false, 6},
      {"standard,lanes=8,cars=off", false, 8},
      {"club,lanes=2,cars=off", false, 2},
      {"club,lanes=6,cars=off", true, 4},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.sim) + (c.settings_there ? " with settings" : ""));
    if (&c != kCases) {
      TearDown();
      SetUp();
    }
    if (c.settings_there) WriteSettings([](settings::Settings&) {});
    BindSimulated(c.sim);
    app::StartUp();
    EXPECT_EQ(settings.LaneCount, c.lanes);
    EXPECT_EQ(settings.TrackLaneCount, c.lanes);
    EXPECT_EQ(FileWords(Path("ZOK.INI"))[40], c.lanes);
    EXPECT_EQ(FileWords(Path("ZOK.INI"))[41], c.lanes);
    EXPECT_EQ(settings.LaneDriver[c.lanes], c.lanes);
    EXPECT_EQ(drivers::LaneDriverRecords[c.lanes].Name, "Fahrer" + std::to_string(c.lanes));
    app::Shutdown();
  }
}

TEST_F(StartUpTest, InterfaceKindAndTrackLanes) {
  const struct {
    const char* sim;
    bool club_preset;
    int lane_override;
    int kind;
    int lanes;
  } kCases[] = {
      {"standard,lanes=6,cars=off", false, 0, 0, 6},
      {"standard,lanes=6,cars=off", true, 0, 2, 6},
      {"club,lanes=8,cars=off", false, 3, 2, 3},
      {"standard,lanes=2,cars=off", false, 5, 0, 5},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.sim);
    WriteSettings([](settings::Settings& s) { s.StoredInterfaceKind = 2; });
    settings::LoadSettings();
    settings.ClubPreset = c.club_preset;
    settings.LaneCountOverride = c.lane_override;
    ASSERT_TRUE(settings::SaveSettings());
    settings = settings::Settings{};
    BindSimulated(c.sim);
    app::StartUp();
    EXPECT_EQ(settings.InterfaceKind, c.kind);
    EXPECT_EQ(settings.InterfaceClub, c.kind == 2);
    EXPECT_EQ(Race.TrackLanes, c.lanes);
    EXPECT_EQ(FileWords(Path("ZOK.INI"))[22], c.kind);
    EXPECT_EQ(menus::MenuTable[menus::kMenuRaces].count, c.kind == 2 ? 5 : 3)
        << "the races drop-down follows the interface found";
    app::Shutdown();
  }
}

TEST_F(StartUpTest, WithoutTheInterfaceTheKindComesFromTheFileAndNoInfoIsAsked) {
  WriteSettings([](settings::Settings& s) {
    s.StoredInterfaceKind = 2;
    s.StartUpFlag = false;
  });
  BindSilent();
  platform::test::PushKey(platform::test::kEnter);  // the search's "KEINE VERBINDUNG"
  app::StartUp();
  EXPECT_FALSE(Race.LinkUp);
  EXPECT_EQ(platform::test::KeysPending(), 0u);
  for (int port = 1; port <= lnk::kPorts; ++port) {
    EXPECT_EQ(silent_output[port], "RESET;RESET;RESET;RESET;RESET;RESET;") << port;
  }
  EXPECT_EQ(settings.InterfaceKind, 2);
  EXPECT_TRUE(FileWords(Path("ZOK.INI"))[81] & (1 << 1));  // written all the same
  EXPECT_EQ(platform::ScreenRowCp437(25).substr(0, 28), "Rundenspeicher je Spur: 1000");

  platform::test::PushKey(platform::test::kEsc);
  app::MainLoop();
  app::Shutdown();
  for (int port = 1; port <= lnk::kPorts; ++port) {
    EXPECT_EQ(silent_output[port].size(), 36u) << "nothing more sent at the end";
  }
}

TEST_F(StartUpTest, KeepLanesPoweredSwitchesThemOnAtTheEndOfTheStart) {
  WriteSettings([](settings::Settings& s) {
    s.StoredInterfaceKind = 2;
    s.KeepLanesPowered = true;
  });
  BindSimulated("club,lanes=4,cars=off");
  app::StartUp();
  std::vector<std::string> sent = sim::TakeHostMessages();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), "B01;");
  EXPECT_TRUE(sim::LanePowered(4));
  app::Shutdown();
  EXPECT_FALSE(sim::IsOpen());
}

int resumes = 0;
void CountResume() {
  ++resumes;
  ui::menu.MenuChoice[2] = 3;  // the series menu the resume offers
  ui::menu.MenuLevel = 3;
}

TEST_F(StartUpTest, RaceDataFilesAreOfferedForResumeAndBoundTheCleanUp) {
  resumes = 0;
  app::startUpHooks.ResumeSeries = CountResume;
  BindSimulated("club,cars=off");
  app::StartUp();
  EXPECT_EQ(resumes, 0);
  EXPECT_EQ(app::HighestRaceDataFile, 1);
  app::Shutdown();

  Touch("ZOKDATEN.003");
  Touch("ZOKDATEN.007");
  Touch("ZOKDATEN.011");  // beyond what start-up looks for
  app::StartUp();
  EXPECT_EQ(resumes, 1);
  EXPECT_EQ(app::HighestRaceDataFile, 7);
  EXPECT_EQ(ui::menu.MenuChoice[1], 1);
  EXPECT_EQ(ui::menu.MenuChoice[2], 0);
  EXPECT_EQ(ui::menu.MenuLevel, 1);
  app::Shutdown();
  EXPECT_FALSE(Exists("ZOKDATEN.003"));
  EXPECT_FALSE(Exists("ZOKDATEN.007"));
  EXPECT_TRUE(Exists("ZOKDATEN.011"));
}

struct RestoredMenu {
  int runs = 0;
  std::array<uint8_t, 6> choices{};
  int leader = 0;
  bool series_mode = false;
};
RestoredMenu restored;

// Takes what the results menu of a restored event opens on, then leaves it with Esc.
int CaptureRestoredMenu() {
  if (ui::menu.MenuLevel == 5 && platform::test::KeysPending() == 0) {
    ++restored.runs;
    for (int level = 1; level <= 5; ++level) restored.choices[level] = ui::menu.MenuChoice[level];
    restored.leader = results::DriverResults[1].DriverNo;
    restored.series_mode = core::Race.SeriesRaceMode;
    platform::test::PushKey(platform::test::kEsc);
  }
  return -1;
}

// The totals of a series of two drivers stopped after its first heat, left on the disk.
void LeaveStoredHeat() {
  results::ClearEventResults();
  drivers::ResultEntryCount = 2;
  results::DriverResults[1] = {3, 0, 10.5, 60, 1, 0};
  results::DriverResults[2] = {5, 0, 12.25, 61, 1, 0};
  core::Race = core::RaceState{};
  core::Race.SeriesRaceMode = true;
  core::Race.HeatNumber = 1;
  ASSERT_TRUE(results::WriteEventData());
  ASSERT_TRUE(results::SaveEventResults(1));
  core::Race = core::RaceState{};
  results::ClearEventResults();
  drivers::ResultEntryCount = 0;
}

TEST_F(StartUpTest, AStoredEventComesBackRankedInTheResultsMenu) {
  LeaveStoredHeat();
  restored = RestoredMenu{};
  platform::AddWakeHook(CaptureRestoredMenu);
  BindSimulated("club,cars=off");
  app::StartUp();
  platform::RemoveWakeHook(CaptureRestoredMenu);
  EXPECT_EQ(restored.runs, 1);
  EXPECT_EQ(restored.choices, (std::array<uint8_t, 6>{0, 1, 3, 1, 1, 1}));
  EXPECT_EQ(restored.leader, 5);  // the farther distance first
  EXPECT_TRUE(restored.series_mode);
  EXPECT_FALSE(core::Race.SeriesRaceMode);
  EXPECT_EQ(ui::menu.MenuLevel, 1);
  EXPECT_EQ(ui::menu.MenuChoice[2], 0);
  app::Shutdown();
  EXPECT_FALSE(Exists("ZOKDATEN.001"));
  EXPECT_FALSE(Exists("SR_DATEN.001"));
}

TEST_F(StartUpTest, ShutdownDeletesTenAndMoreRaceDataFilesAndTheirStandings) {
  for (int n = 1; n <= 12; ++n) {
    Touch(app::RaceFileName("ZOKDATEN", n));
    Touch(app::RaceFileName("SR_DATEN", n));
  }
  Touch("QUALI.DAT");
  Touch("ZOK.INI");
  Touch("ergebnis.tmp");
  fs::create_directory(Path("ZOKDATEN.013"));  // a folder of that name is no race file

  app::DeleteRaceDataFiles();  // as far as start-up looked: ten
  for (int n = 1; n <= 10; ++n) {
    EXPECT_FALSE(Exists(app::RaceFileName("ZOKDATEN", n))) << n;
    EXPECT_FALSE(Exists(app::RaceFileName("SR_DATEN", n))) << n;
  }
  EXPECT_TRUE(Exists("ZOKDATEN.011"));
  EXPECT_FALSE(Exists("QUALI.DAT"));

  app::HighestRaceDataFile = 13;  // a series went on beyond ten parts
  app::DeleteRaceDataFiles();
  for (const char* name : {"ZOKDATEN.011", "ZOKDATEN.012", "SR_DATEN.011", "SR_DATEN.012"}) {
    EXPECT_FALSE(Exists(name)) << name;
  }
  EXPECT_TRUE(fs::is_directory(Path("ZOKDATEN.013")));
  EXPECT_TRUE(Exists("ZOK.INI"));
  EXPECT_TRUE(Exists("ergebnis.tmp"));
  EXPECT_EQ(app::RaceFileName("SR_DATEN", 7), "SR_DATEN.007");
  EXPECT_EQ(platform::test::KeysPending(), 0u);  // nothing was reported
}

}  // namespace
