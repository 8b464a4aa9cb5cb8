// The new-track-record box after a race: F1 prints the driver list, F2 edits the holder,
// Enter or the time-out store the record in BAHN.DAT, Esc leaves the file alone.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/race-state.h"
#include "drivers/drivers-fixture.h"
#include "drivers/globals.h"
#include "drivers/track-file.h"
#include "platform/printer.h"
#include "race/globals.h"
#include "race/race-records.h"
#include "settings/globals.h"

namespace {

namespace keys = platform::test;
using drivers_test::DriversTest;
using settings::settings;

// Lane 2 holds driver 3 and has set a pending record of 2.5. HeatResultWait of 10 is the time-out
// that the test without keys measures as at least 10000 ms.
class RecordBox : public DriversTest {
 protected:
  void SetUp() override {
    DriversTest::SetUp();
    settings.CurrentTrack = 1;
    settings.SharedDriverFile = true;
    settings.LaneCount = 4;
    settings.LaneDriver[2] = 3;
    settings.HeatResultWait = 10;
    WriteTracks(1);
    WriteDriverFile(1, "D");
    drivers::LoadTrack(1);
    drivers::LoadLaneDrivers(1);
    // Twelve characters are set here; the record takes only the first ten as its date
    // ("12.06.2026").
    drivers::LaneDriverRecords[2].Field3 = "12.06.2026xy";
    core::Race.NewTrackRecord = true;
    core::Race.TrackRecord = 2.5;
    core::Race.RecordLane = 2;
    // Snapshot of the track file; the Esc and F1 tests expect it byte for byte afterwards.
    before_ = Contents("BAHN.DAT");
  }
  // Unbinds printer 1, so the file bound by the F1 test does not outlast it.
  void TearDown() override {
    platform::BindPrinter(1, "");
    DriversTest::TearDown();
  }
  // Decodes the entry at the start of BAHN.DAT as it is on disk now, which is track 1's entry
  // here.
  drivers::TrackEntry Stored() const {
    return drivers::DecodeTrackEntry(reinterpret_cast<const uint8_t*>(Contents("BAHN.DAT").data()));
  }
  std::string before_;
};

TEST_F(RecordBox, EnterStoresTheLanesDriverAndHisTenCharacters) {
  keys::PushKey(keys::kEnter);
  race::ConfirmTrackRecord();
  const drivers::TrackEntry t = Stored();
  EXPECT_DOUBLE_EQ(t.RecordLapTime, 2.5);
  EXPECT_EQ(t.RecordHolder, "D3");
  EXPECT_EQ(t.RecordDate, "12.06.2026");
  EXPECT_EQ(drivers::TrackData.RecordHolder, "D3");
}

TEST_F(RecordBox, LeftAloneTheRecordIsStoredAfterTheWait) {
  const int64_t start = keys::ClockMs();
  race::ConfirmTrackRecord();
  // No key is pushed, so only the wait can close the box. The test clock must have advanced by the
  // full ten seconds.
  EXPECT_GE(keys::ClockMs() - start, 10000);
  EXPECT_DOUBLE_EQ(Stored().RecordLapTime, 2.5);
}

TEST_F(RecordBox, EscLeavesTheFileAndTheOldRecord) {
  // Race.TrackRecord is expected to fall back to this older time after Esc.
  drivers::TrackData.RecordLapTime = 3.0;
  keys::PushKey(keys::F(2));
  keys::PushText("Somebody");
  // The first Esc leaves the F2 editor, and the second rejects the box; no key may be left over.
  keys::PushKey(keys::kEsc);
  keys::PushKey(keys::kEsc);
  race::ConfirmTrackRecord();
  EXPECT_EQ(Contents("BAHN.DAT"), before_);
  EXPECT_DOUBLE_EQ(core::Race.TrackRecord, 3.0);
  EXPECT_EQ(keys::KeysPending(), 0u);
}

// End puts the cursor after "D3". Of the 24 letters, the holder field keeps 18, giving 20 in all.
// PgDn moves to the date field.
TEST_F(RecordBox, F2EditsTheHolderCutTo20And10) {
  keys::PushKey(keys::F(2));
  keys::PushKey(keys::kEnd);
  keys::PushText("XYZXYZXYZXYZXYZXYZXYZXYZ");  // the field takes 20 in all
  keys::PushKey(keys::kPgDn);
  keys::PushText("ABCDEFGHIJKLMN");  // 12 fit the field, 10 the record
  keys::PushKey(keys::kEsc);
  keys::PushKey(keys::kEnter);
  race::ConfirmTrackRecord();
  EXPECT_EQ(keys::KeysPending(), 0u);
  const drivers::TrackEntry t = Stored();
  EXPECT_EQ(t.RecordHolder.size(), 20u);
  EXPECT_EQ(t.RecordHolder.substr(0, 3), "D3X");
  EXPECT_EQ(t.RecordDate.size(), 10u);
  // The edit is also written back to the lane's driver record, for both the holder and the date.
  EXPECT_EQ(drivers::LaneDriverRecords[2].Name, t.RecordHolder);
  EXPECT_EQ(drivers::LaneDriverRecords[2].Field3, t.RecordDate);
  // The box is drawn again with the new holder.
  EXPECT_NE(keys::ScreenText().find(t.RecordHolder), std::string::npos);
}

TEST_F(RecordBox, F1PrintsTheDriverListOnLpt1AndTheBoxComesBack) {
  platform::BindPrinter(1, Path("lpt1.txt"));
  // The F1 list is sent to LPT1 even when another printer port is set.
  settings.PrinterPort = 2;  // the list goes to LPT1 all the same
  keys::PushKey(keys::F(1));
  keys::PushKey(keys::kEsc);
  race::ConfirmTrackRecord();
  const std::string printed = Contents("lpt1.txt");
  // Each of the nine drivers' names, followed by a space, must appear in the printed list.
  for (int k = 1; k <= 9; ++k)
    EXPECT_NE(printed.find("D" + std::to_string(k) + " "), std::string::npos) << k;
  EXPECT_EQ(Contents("BAHN.DAT"), before_);  // Esc after printing still rejects
  EXPECT_NE(keys::ScreenText().find("T163: A"), std::string::npos);
}

}  // namespace
