// Records per programme format (DriverFieldMode 2): a lane's result goes into its driver's
// free field for the format when it beats what is stored there, and into the driver file,
// where nothing else changes.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/race-state.h"
#include "drivers/driver-best.h"
#include "drivers/drivers-fixture.h"
#include "drivers/globals.h"
#include "race/globals.h"
#include "race/race-records.h"
#include "settings/globals.h"

namespace {

using drivers_test::DriversTest;
using settings::settings;

// Picks which one of the three race flags Result sets and, through FieldOf, which free field of
// the driver holds the record for that format.
enum Programme { kTraining, kLapRace, kTimeRace };

// One row of the table: stored is written into the field before the call, and expected is what the
// field must hold afterwards, both in LaneDriverRecords and in the driver file.
struct Case {
  const char* what;
  Programme programme;
  const char* stored;  // in the format's field of lane 1's driver
  int laps;
  double time;  // best lap in training, else the race time of the last pass
  const char* expected;
};

// Lane 1 is driven by driver 4 and lane 2 is empty, so only driver 4's field can change. Driver
// field mode 2 is the mode under which format records are kept.
class FormatRecords : public DriversTest {
 protected:
  void SetUp() override {
    DriversTest::SetUp();
    settings.CurrentTrack = 1;
    settings.SharedDriverFile = true;
    settings.DriverFieldMode = 2;
    settings.LapTimeDecimals = 2;
    settings.LaneCount = 2;
    settings.LaneDriver[1] = 4;
    settings.LaneDriver[2] = 0;
  }
  // Driver 4 (record 4 of the file) holds `stored` in `field`.
  void WriteDrivers(int field, const std::string& stored) {
    // Writes a fresh driver file and loads it before patching, then saves and reloads the lane
    // drivers, so that LaneDriverRecords[1] starts with `stored`.
    WriteDriverFile(1, "D");
    drivers::LoadDrivers(1);
    drivers::DriverTable[0].Free = {"", "own1", "own2", "own3"};  // titles of mode 0
    drivers::DriverTable[4].Free[field] = stored;
    // Driver 7 gets a value in the same field, so the file holds a second filled field that must
    // come through unchanged.
    drivers::DriverTable[7].Free[field] = "1/1.0";
    drivers::SaveDrivers(1);
    drivers::LoadLaneDrivers(1);
  }
  // Sets exactly one mode flag. Lane 1's best lap is the given time only in training and 99.0
  // otherwise, so a race is judged on laps and race time alone. The case "training, no best lap"
  // passes 99.0 and expects the stored value to stay.
  void Result(Programme p, int laps, double time) {
    core::Race.TrainingMode = p == kTraining;
    core::Race.LapRaceMode = p == kLapRace;
    core::Race.TimeRaceMode = p == kTimeRace;
    core::Lanes.LapCount[1] = static_cast<int16_t>(laps);
    core::Lanes.LaneRaceTime[1] = time;
    core::Lanes.BestLapTime[1] = p == kTraining ? time : 99.0;
    core::Lanes.BestLapTime[2] = 99.0;
  }
  // Training uses field 1, the lap race field 2 and the time race field 3.
  static int FieldOf(Programme p) { return p == kTraining ? 1 : p == kLapRace ? 2 : 3; }
};

// Reading the rows: "12/95.3" holds laps and time. More laps win, and at equal laps the lower time
// wins. With 400 laps the expected "400" carries the laps without the time.
TEST_F(FormatRecords, StoredWhenBetterLeftWhenNot) {
  const Case cases[] = {
      {"first time race", kTimeRace, " ", 12, 95.34, "12/95.3"},
      {"more laps", kTimeRace, "11/80.0", 12, 95.3, "12/95.3"},
      {"same laps, less time", kTimeRace, "12/96", 12, 95.3, "12/95.3"},
      {"same laps, more time", kTimeRace, "12/95.0", 12, 95.3, "12/95.0"},
      {"fewer laps", kTimeRace, "13/99.0", 12, 95.3, "13/99.0"},
      {"no room for the time", kTimeRace, "", 400, 1800.4, "400"},
      {"lap race, less time", kLapRace, "10/50.0", 10, 49.5, "10/49.5"},
      {"lap race, equal", kLapRace, "10/49.5", 10, 49.5, "10/49.5"},
      {"lap race, no lap", kLapRace, "", 0, 0, ""},
      {"training, lower best lap", kTraining, "3.20", 0, 3.1, "3.10"},
      {"training, higher best lap", kTraining, "2.90", 0, 3.1, "2.90"},
      {"training, rubbish stored", kTraining, "abc", 0, 3.1, "3.10"},
      {"training, no best lap", kTraining, "2.90", 0, 99.0, "2.90"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int field = FieldOf(c.programme);
    WriteDrivers(field, c.stored);
    const std::string before = Contents("FAHRER1.DAT");
    Result(c.programme, c.laps, c.time);
    race::StoreFormatRecords();
    const std::string after = Contents("FAHRER1.DAT");
    // An equal size shows the record is rewritten in place rather than appended.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(drivers::LaneDriverRecords[1].Free[field], c.expected);
    // The only bytes that may change are those of driver 4's field.
    const size_t from = 4 * drivers::kDriverRecordBytes + 52 + 8 * (field - 1);
    for (size_t i = 0; i < after.size(); ++i) {
      if (i < from || i >= from + 8) {
        ASSERT_EQ(after[i], before[i]) << "byte " << i;
      }
    }
    // Steps back from the field to the start of record 4 and decodes the bytes on disk, so the
    // check covers what was written and not only the copy in memory.
    drivers::DriverRecord stored = drivers::DecodeDriverRecord(
        reinterpret_cast<const uint8_t*>(after.data()) + from - 52 - 8 * (field - 1));
    EXPECT_EQ(stored.Free[field], c.expected);
  }
}

// A result of 12 laps beats the stored "1/99.0", so any change would show. A series, series runs,
// mode 1 and mode 0 each leave both the file and the memory as they were.
TEST_F(FormatRecords, NothingInSeriesOrOutsideMode2) {
  struct Setting {
    const char* what;
    int mode;
    bool series, runs;
  } const settingsCases[] = {{"series", 2, true, false},
                             {"series runs", 2, false, true},
                             {"mode 1", 1, false, false},
                             {"mode 0", 0, false, false}};
  for (const Setting& s : settingsCases) {
    SCOPED_TRACE(s.what);
    WriteDrivers(3, "1/99.0");
    const std::string before = Contents("FAHRER1.DAT");
    settings.DriverFieldMode = s.mode;
    Result(kTimeRace, 12, 95.3);
    core::Race.SeriesRaceMode = s.series;
    core::Race.SeriesRunsMode = s.runs;
    race::StoreFormatRecords();
    EXPECT_EQ(Contents("FAHRER1.DAT"), before);
    EXPECT_EQ(drivers::LaneDriverRecords[1].Free[3], "1/99.0");
  }
}

}  // namespace
