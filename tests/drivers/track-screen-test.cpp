// The track line and heading, the track box, and the track screen driven by keys.
#include <vector>

#include "drivers-fixture.h"
#include "drivers/globals.h"
#include "drivers/track-file.h"
#include "drivers/track-screen.h"
#include "drivers/track-text.h"
#include "settings/globals.h"

namespace drivers_test {
namespace {

using drivers::TrackData;
using drivers::TrackEntry;
using platform::test::PushKey;
using platform::test::PushText;
using settings::settings;
namespace keys = platform::test;

struct LineCase {
  double record;
  uint8_t scale;
  double lane1;
  std::string record_column, scale_column, lane_column;
};

TEST(TrackLine, Columns) {
  const LineCase cases[] = {
      {99.0, 0, 0.0, "       ", "         ", "0.00m  "},
      {7.5, 32, 12.345, " 7.500 ", "1/32     ", "12.35m "},
      {123.4567, 255, 1234.5, "123.457", "1/255    ", "1234.50"},
      // Values of a damaged file keep to their columns.
      {1.7e38, 1, 1.7e38, "999.999", "1/1      ", "9999.99"},
      {-1.7e38, 1, -1.7e38, "-99.999", "1/1      ", "-999.99"},
  };
  for (const LineCase& c : cases) {
    TrackEntry t = drivers::NewTrack(12);
    t.TrackName = "Ring";
    t.LaneLength[1] = c.lane1;
    t.RecordLapTime = c.record;
    t.RecordHolder = "Holder";
    t.RecordDate = "01.06.2026";
    t.ModelScale = c.scale;
    std::string line = drivers::TrackLine(t);
    ASSERT_EQ(line.size(), 77u);
    EXPECT_EQ(line.substr(0, 15), "12  Ring       ");
    EXPECT_EQ(line.substr(15, 7), c.lane_column);
    EXPECT_EQ(line.substr(22, 7), c.record_column);
    EXPECT_EQ(line.substr(29, 21), ui::PadRight("Holder", 21));
    EXPECT_EQ(line.substr(50, 11), "01.06.2026 ");
    EXPECT_EQ(line.substr(61, 9), "5.00     ");  // a new track's minimum lap time
    t.MinLapTime = 1.7e38;
    EXPECT_EQ(drivers::TrackLine(t).substr(61, 9), "999999.99");
    EXPECT_EQ(line.substr(70), c.scale_column.substr(0, 7));
  }
}

TEST(TrackLine, Heading) {
  for (int n = 0; n < ui::kTextCount; ++n) ui::SetText(n, "T" + std::to_string(n));
  EXPECT_EQ(drivers::TrackHeading(),
            "NR  T166       T167   T168   T169                 T170       T171     T191");
}

class TrackScreen : public DriversTest {
 protected:
  void SetUp() override {
    DriversTest::SetUp();
    WriteTracks(3);
    for (int k = 1; k <= 3; ++k) WriteDriverFile(k, std::string(1, char('A' + k - 1)));
    settings.CurrentTrack = 1;
  }
  std::vector<TrackEntry> Tracks() {
    std::vector<TrackEntry> t;
    drivers::ReadTracks(t);
    return t;
  }
};

TEST_F(TrackScreen, ListShowsEveryTrackWithTheCurrentOneInInverse) {
  settings.CurrentTrack = 2;
  PushKey(keys::F(1));  // the form waits for a key the script lacks: the list is on show
  EXPECT_THROW(drivers::TrackScreen(), keys::KeysExhausted);
  EXPECT_EQ(Cols(2, 2, 8), "NR  T16");
  EXPECT_EQ(Cols(4, 2, 6), "1   A");
  EXPECT_EQ(Cols(5, 2, 6), "2   B");
  EXPECT_TRUE(Inverse(2, 5));
  EXPECT_FALSE(Inverse(2, 4));
  EXPECT_EQ(Cols(24, 9, 17), "<F1> T182");
  EXPECT_EQ(Cols(25, 55, 58), "T35 ");
}

TEST_F(TrackScreen, UpAndDownChooseTheCurrentTrackWithinTheList) {
  PushKey(keys::kUp);  // at least 1
  PushKey(keys::kDown);
  PushKey(keys::kDown);
  PushKey(keys::kDown);  // at most 3
  PushKey(keys::kEnter);
  drivers::TrackScreen();
  EXPECT_EQ(settings.CurrentTrack, 3);
  EXPECT_EQ(TrackData.TrackName, "C");
  settings.CurrentTrack = 0;
  ASSERT_TRUE(settings::LoadSettings());
  EXPECT_EQ(settings.CurrentTrack, 3);  // stored on leaving
}

TEST_F(TrackScreen, ChangeTakesTheFormAndRefusesNumbersThatDoNotConvert) {
  settings.TrackLaneCount = 2;
  PushKey(keys::F(1));
  PushText("Neuring");  // over "A" at the start
  PushKey(keys::kEnter);
  PushText("x");  // "x.00" in the minimum lap time does not convert
  PushKey(keys::kEnter);
  PushKey(keys::kHome);
  PushText("2");  // "2.00"
  PushKey(keys::kDown);
  PushText("24");  // scale
  PushKey(keys::kEnter);
  PushText("15.75");  // lane 1 over "0.00"
  PushKey(keys::kEsc);
  PushKey(keys::kEsc);
  drivers::TrackScreen();
  TrackEntry t = Tracks()[0];
  EXPECT_EQ(t.TrackName, "Neuring");
  EXPECT_EQ(t.MinLapTime, 2.0);
  EXPECT_EQ(t.ModelScale, 24);
  EXPECT_EQ(t.LaneLength[1], 15.75);
  EXPECT_GE(platform::test::BellCount() + static_cast<int>(platform::test::Tones().size()), 1);
}

// Every value stands in the form when it opens; Esc leaves a field that does not convert,
// keeping its old value, and keeps what the other fields were given.
TEST_F(TrackScreen, FormShowsEveryFieldAndEscLeavesWhatDoesNotConvert) {
  settings.TrackLaneCount = 2;
  std::vector<TrackEntry> t = Tracks();
  t[0].LaneLength[2] = 12.5;
  drivers::WriteTracks(t);
  PushKey(keys::F(1));
  EXPECT_THROW(drivers::TrackScreen(), keys::KeysExhausted);  // the form waits on the name
  EXPECT_EQ(Cols(10, 41, 44), "5.00");                        // minimum lap time
  EXPECT_EQ(Cols(11, 41, 41), "0");                           // scale
  EXPECT_EQ(Cols(13, 41, 45), "12.50");                       // lane 2

  platform::test::Reset();
  PushKey(keys::F(1));
  PushText("Neuring");
  PushKey(keys::kEnter);
  PushText("x");  // over "5.00"
  PushKey(keys::kEsc);
  PushKey(keys::kEsc);
  drivers::TrackScreen();
  EXPECT_EQ(Tracks()[0].TrackName, "Neuring");
  EXPECT_EQ(Tracks()[0].MinLapTime, 5.0);
  EXPECT_EQ(platform::test::KeysPending(), 0u);
}

TEST_F(TrackScreen, ClearRecordEmptiesTheRecordColumns) {
  std::vector<TrackEntry> t = Tracks();
  t[1].RecordLapTime = 6.5;
  t[1].RecordHolder = "Holder";
  t[1].RecordDate = "01.01.2026";
  drivers::WriteTracks(t);
  PushKey(keys::kDown);
  PushKey(keys::F(3));
  PushKey(keys::kUp);  // from "cancel" to the clearing
  PushKey(keys::kEnter);
  PushKey(keys::kEsc);
  drivers::TrackScreen();
  TrackEntry after = Tracks()[1];
  EXPECT_EQ(after.RecordLapTime, 99.0);
  EXPECT_EQ(after.RecordHolder, "");
  EXPECT_EQ(after.RecordDate, "");
  EXPECT_EQ(Cols(5, 2, 6), "2   B");
  EXPECT_EQ(Cols(5, 24, 30), "       ");
}

// F2 and F3 destroy: each asks first, naming the track (and the record), with the cursor on
// the harmless answer, so that Enter alone changes nothing.
TEST_F(TrackScreen, QuestionsNameWhatIsLostAndStartOnCancel) {
  struct Case {
    uint16_t key;
    std::string question;
  };
  const Case cases[] = {
      {keys::F(2), " T183: 2 B "},
      {keys::F(3), " T188: 2 B, 6.500 s Holder 01.01.2026 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    SetUp();
    std::vector<TrackEntry> t = Tracks();
    t[1].RecordLapTime = 6.5;
    t[1].RecordHolder = "Holder";
    t[1].RecordDate = "01.01.2026";
    drivers::WriteTracks(t);
    const std::string before = Contents("BAHN.DAT");
    PushKey(keys::kDown);
    PushKey(c.key);
    AnswerLater(keys::kEnter);
    PushKey(keys::kEsc);
    drivers::TrackScreen();
    EXPECT_NE(seen_question.first.find(c.question), std::string::npos) << seen_question.first;
    EXPECT_NE(seen_question.second.find(" T265 "), std::string::npos);
    EXPECT_FALSE(seen_question.first_chosen);
    EXPECT_TRUE(seen_question.second_chosen) << "the cursor on cancel";
    EXPECT_EQ(Contents("BAHN.DAT"), before);  // Enter alone changed nothing
    TearDown();
  }
}

TEST_F(TrackScreen, AddAppendsATrackWithTheDefaultDrivers) {
  WriteDriverFile(4, "stale");
  PushKey(keys::F(4));
  PushText("Neu");
  PushKey(keys::kEsc);
  PushKey(keys::kEsc);
  drivers::TrackScreen();
  std::vector<TrackEntry> t = Tracks();
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[3].TrackNumber, 4);
  EXPECT_EQ(t[3].TrackName, "Neu");
  EXPECT_EQ(t[3].MinLapTime, 5.0);
  EXPECT_EQ(settings.CurrentTrack, 4);
  EXPECT_EQ(drivers::LoadDriverRecord(4, 1).Name, "Fahrer1");
  EXPECT_EQ(Cols(7, 2, 23), "4   Neu        0.00m  ");
}

TEST_F(TrackScreen, AddingBeyondEighteenTracksIsRefused) {
  WriteTracks(18);
  PushKey(keys::F(4));
  PushKey(keys::kEnter);  // message 10
  PushKey(keys::kEsc);
  drivers::TrackScreen();
  EXPECT_EQ(Tracks().size(), 18u);
  EXPECT_FALSE(Exists("FAHRER19.DAT"));
}

TEST_F(TrackScreen, DeleteAsksAndRenumbers) {
  PushKey(keys::F(2));
  PushKey(keys::kEnter);  // no: the cursor starts there
  PushKey(keys::F(2));
  PushKey(keys::kUp);
  PushKey(keys::kEnter);  // yes
  PushKey(keys::kEsc);
  drivers::TrackScreen();
  std::vector<TrackEntry> t = Tracks();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].TrackName, "B");
  EXPECT_EQ(drivers::LoadDriverRecord(1, 1).Name, "B1");
  EXPECT_FALSE(Exists("FAHRER3.DAT"));
  EXPECT_EQ(Cols(4, 2, 6), "1   B");
  EXPECT_EQ(Cols(6, 2, 6), "     ");
}

TEST_F(TrackScreen, WithoutATrackFileThereIsNothingToChange) {
  std::filesystem::remove(Path("BAHN.DAT"));
  PushKey(keys::kEnter);  // the report of the missing file
  PushKey(keys::F(1));
  PushKey(keys::kDown);
  PushKey(keys::F(3));
  for (int i = 0; i < 3; ++i) PushKey(keys::kEnter);  // the report again, message 13 ...
  PushKey(keys::kEsc);
  drivers::TrackScreen();
  EXPECT_FALSE(Exists("BAHN.DAT"));
}

TEST_F(TrackScreen, TrackBoxShowsTheCurrentTrackOrMessage21) {
  settings.CurrentTrack = 2;
  drivers::TrackBox();
  EXPECT_EQ(Cols(3, 2, 6), "2   B");
  EXPECT_EQ(TrackData.TrackName, "B");
  settings.CurrentTrack = 9;
  PushKey(keys::kEnter);
  drivers::TrackBox();
  EXPECT_NE(Row(24).find("T351"), std::string::npos);
  EXPECT_EQ(TrackData.TrackName, "B");
}

}  // namespace
}  // namespace drivers_test
