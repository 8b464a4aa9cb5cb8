// A race director at the menus: a race by laps set to 5 laps, two drivers put on lanes, the
// start, the race against the simulated interface, the new track record confirmed, and the
// track and driver files as they must be afterwards.
#include <fstream>
#include <iterator>

#include "core/globals.h"
#include "drivers/driver-file.h"
#include "drivers/globals.h"
#include "drivers/track-file.h"
#include "drivers/track-record.h"
#include "menus/menu.h"
#include "platform/real48.h"
#include "programmes/globals.h"
#include "programmes/menu-tree.h"
#include "programmes/programme-pages.h"
#include "race-scenario.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/globals.h"
#include "ui/screenfile.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace scenario {
namespace {

using core::Lanes;
using core::Race;

class RaceDirector : public RaceScenario {
 protected:
  void SetUp() override {
    RaceScenario::SetUp();
    ASSERT_TRUE(settings::PrepareDataFolder());  // ZOK.INI, SPRACHEN.TXT, BAHN.DAT
    ASSERT_TRUE(settings::LoadSettings());
    ASSERT_TRUE(settings::LoadLanguage());
    settings::Settings& s = settings::settings;
    s.InterfaceKind = 2;  // the club interface the search found
    s.StartProcedure = 1;
    s.CountdownSeconds = 3;
    s.RandomCountdown = false;
    s.LapRaceEndRule = 1;
    s.DriverFieldMode = 1;  // personal bests in the driver file
    s.BestLapDate = false;
    s.PostRaceWait = 30;
    s.HeatResultWait = 10;
    for (int lane = 1; lane <= 8; ++lane) s.LaneDriver[lane] = 0;
    ASSERT_TRUE(settings::SaveSettings());
    drivers::LoadTrack(s.CurrentTrack);
    // The club measured its lanes once: a track record needs a lane length.
    for (int lane = 1; lane <= 8; ++lane) drivers::TrackData.LaneLength[lane] = 12.5;
    ASSERT_TRUE(drivers::SaveTrack());
    drivers::EnsureDriverFile(1);
    track_before_ = Read("BAHN.DAT");
    drivers_before_ = Read("FAHRER1.DAT");
    ui::menu.MenuChoice[1] = 1;
    menus::BuildMenuTable();
    programmes::PaintProgrammeLabels();
    menus::PaintMainFrame();
  }

  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  static void Push(std::initializer_list<uint16_t> keys) {
    for (uint16_t key : keys) test::PushKey(key);
  }
  static void Number(const std::string& digits) {
    test::PushText(digits);
    test::PushKey(test::kEnter);
  }

  std::string track_before_, drivers_before_;
};

TEST_F(RaceDirector, RaceByLapsFromTheMenusToTheFiles) {
  using test::kDown;
  using test::kEnter;
  using test::kEsc;
  using test::kUp;
  // Races, race by laps; item 2: 5 laps.
  Push({kDown, kDown, kEnter, kDown, kEnter});
  Number("5");
  // Item 3: the driver screen; driver 1 onto lane 1, driver 2 onto lane 2, back.
  Push({kDown, kEnter, kEnter});
  Number("1");
  Push({kEnter});
  Number("2");
  Push({kEsc});
  // Back to item 1 and start.
  Push({kUp, kUp, kEnter});

  // The cars: whole quarter seconds of interface time, so every lap time is exact. The
  // countdown of 3 s is over before the first pass.
  const uint32_t base = (sim::InterfaceClock() + 6000) / 1000 * 1000;
  for (uint32_t at : {0u, 3000u, 5750u, 8500u, 11000u, 13750u}) sim::QueuePass(1, base + at);
  for (uint32_t at : {250u, 3250u, 6250u, 9500u, 12500u, 15500u}) sim::QueuePass(2, base + at);
  // The race ends at about 20 s. Then a key ends the post-race wait, Enter stores the track
  // record, Enter writes the personal bests; both boxes would wait 10 s without a key.
  const int64_t now = test::ClockMs();
  test::PushKeyAt(now + 25000, test::kEnter);
  test::PushKeyAt(now + 26000, test::kEnter);
  test::PushKeyAt(now + 27000, test::kEnter);
  bool new_record = false;
  int64_t back_at = 0;  // when the page was back
  // The results menu that follows the race is left with Esc.
  probes.push_back([] {
    if (ui::menu.MenuLevel == 5 && ui::menu.MenuChoice[5] == 1 && test::KeysPending() == 0)
      test::PushKey(test::kEsc);
  });
  probes.push_back([&] {
    if (Race.RaceLoopActive) new_record = false;
    if (!Race.RaceLoopActive && Race.NewTrackRecord) new_record = true;
    if (back_at == 0 && test::ClockMs() > now + 20000 && ui::menu.MenuLevel == 3)
      back_at = test::ClockMs() - now;
  });
  while (test::KeysPending() > 0) programmes::MenuCycle();
  programmes::MenuCycle();

  const settings::Settings& s = settings::settings;
  EXPECT_EQ(s.LapRaceLaps, 5);
  EXPECT_EQ(s.LaneDriver[1], 1);
  EXPECT_EQ(s.LaneDriver[2], 2);
  EXPECT_EQ(s.LaneDriver[3], 0);
  // The race: lane 1 drove its 5 laps first, lane 2 had 4.
  EXPECT_EQ(Race.RaceKind, core::kKindLapRace);
  EXPECT_EQ(Lanes.LapCount[1], 5);
  EXPECT_EQ(Lanes.LapCount[2], 4);
  EXPECT_EQ(Lanes.BestLapTime[1], 2.5);
  EXPECT_EQ(Lanes.BestLapTime[2], 3.0);
  EXPECT_TRUE(new_record);
  EXPECT_GE(back_at, 27000);
  EXPECT_LT(back_at, 28000);
  // Back on the page with its start item highlighted, the menu screen file gone.
  const ui::MenuState& m = ui::menu;
  EXPECT_EQ(m.MenuLevel, 3);
  EXPECT_EQ(m.MenuChoice[2], 2);
  EXPECT_EQ(m.MenuChoice[3], 1);
  EXPECT_EQ(m.MenuChoice[4], 0);
  EXPECT_FALSE(std::filesystem::exists(ui::ScreenFileName("H_MENU")));
  EXPECT_FALSE(Race.LapRaceMode);

  // BAHN.DAT: the track record 2.5 s of driver 1, its date field from his record.
  std::string track = Read("BAHN.DAT");
  drivers::TrackEntry expected =
      drivers::DecodeTrackEntry(reinterpret_cast<const uint8_t*>(track_before_.data()));
  expected.RecordLapTime = 2.5;
  expected.RecordHolder = "Fahrer1";
  expected.RecordDate = drivers::DriverTable[1].Field3.substr(0, 10);
  const drivers::TrackRecordBytes bytes = drivers::EncodeTrackEntry(expected);
  EXPECT_EQ(track, std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(platform::GetReal48(reinterpret_cast<const uint8_t*>(&track[60])), 2.5);
  EXPECT_NE(track, track_before_);

  // FAHRER1.DAT: the bests "2.500" and "3.000" in free field 3 (offset 68) of drivers 1 and
  // 2 (records 1 and 2 after the title record), that field's title fixed to text 246 as
  // personal bests want it; nothing else changed.
  std::string expected_drivers = drivers_before_;
  auto put = [&](int record, const std::string& text) {
    const size_t at = static_cast<size_t>(record) * drivers::kDriverRecordBytes + 68;
    expected_drivers[at] = static_cast<char>(text.size());
    expected_drivers.replace(at + 1, 7, text + std::string(7 - text.size(), '\0'));
  };
  put(0, ui::Text(ui::kTextPersonalBestField).substr(0, 7));
  put(1, "2.500");
  put(2, "3.000");
  EXPECT_EQ(Read("FAHRER1.DAT"), expected_drivers);
}

}  // namespace
}  // namespace scenario
