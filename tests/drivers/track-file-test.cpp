// BAHN.DAT: the record layout, loading and saving, damaged files, and deleting a track
// with the driver files that follow their track.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <vector>

#include "drivers-fixture.h"
#include "drivers/globals.h"
#include "drivers/track-file.h"
#include "drivers/track-text.h"
#include "platform/durable-files.h"
#include "platform/real48.h"
#include "settings/globals.h"
#include "support/full-disk.h"

namespace drivers_test {
namespace {

using drivers::TrackData;
using drivers::TrackEntry;
using settings::settings;

// Each record is 107 bytes. Byte 0 holds the number and byte 1 the name length, with the name in
// bytes 2 to 11. Lane k's length is a 6-byte real at 12+(k-1)*6, so lane 8 sits at 54. The lap
// time is at 60, the holder's length at 66 with its text from 67, the date's length of 10 at 87,
// and byte 104 holds the scale. The record ends with 13 and 10 (carriage return, line feed).
TEST(TrackRecord, LayoutByteForByte) {
  TrackEntry t = drivers::NewTrack(3);
  t.TrackName = "Kurvenring";
  t.LaneLength[1] = 12.5;
  t.LaneLength[8] = 13.75;
  t.RecordLapTime = 7.5;
  t.RecordHolder = "Anna";
  t.RecordDate = "01.06.2026";
  t.ModelScale = 32;
  auto b = drivers::EncodeTrackEntry(t);
  ASSERT_EQ(b.size(), 107u);
  EXPECT_EQ(b[0], 3);
  EXPECT_EQ(b[1], 10);
  EXPECT_EQ(std::string(b.begin() + 2, b.begin() + 12), "Kurvenring");
  EXPECT_EQ(platform::GetReal48(&b[12]), 12.5);
  EXPECT_EQ(platform::GetReal48(&b[12 + 42]), 13.75);
  EXPECT_EQ(platform::GetReal48(&b[60]), 7.5);
  EXPECT_EQ(b[66], 4);
  EXPECT_EQ(std::string(b.begin() + 67, b.begin() + 71), "Anna");
  EXPECT_EQ(b[71], 0);  // after the text
  EXPECT_EQ(b[87], 10);
  // NewTrack fills this real by itself; the test sets nothing here.
  EXPECT_EQ(platform::GetReal48(&b[98]), 5.0);
  EXPECT_EQ(b[104], 32);
  EXPECT_EQ(b[105], 13);
  EXPECT_EQ(b[106], 10);
}

// A 16-letter name is stored as its first 10 letters. A length byte of 255 is read as the whole
// 20-character holder field, not as a text running past it.
TEST(TrackRecord, OverlongTextsAreCutAndDamagedLengthsReadAsWholeField) {
  TrackEntry t = drivers::NewTrack(1);
  t.TrackName = "ABCDEFGHIJKLMNOP";
  auto b = drivers::EncodeTrackEntry(t);
  EXPECT_EQ(b[1], 10);
  b[66] = 255;  // holder length beyond its 20 characters
  TrackEntry back = drivers::DecodeTrackEntry(b.data());
  EXPECT_EQ(back.TrackName, "ABCDEFGHIJ");
  EXPECT_EQ(back.RecordHolder.size(), 20u);
}

// Byte 80 lies inside the holder field but past its empty text. Decoding and re-encoding an
// untouched record gives back that stray byte. Once the holder changes, the field is rewritten and
// padded with zeros.
TEST(TrackRecord, UnchangedFieldsKeepTheirBytes) {
  auto b = drivers::EncodeTrackEntry(drivers::NewTrack(1));
  b[80] = 'x';  // a byte after the holder's text: not part of the text
  TrackEntry t = drivers::DecodeTrackEntry(b.data());
  EXPECT_EQ(drivers::EncodeTrackEntry(t), b);
  t.RecordHolder = "Bert";
  auto changed = drivers::EncodeTrackEntry(t);
  EXPECT_EQ(changed[66], 4);
  EXPECT_EQ(changed[80], 0);  // a changed text is written whole
}

class TrackFile : public DriversTest {};

// A later record with the same number replaces an earlier one, so "second" wins over "first". A
// number not in the file leaves TrackData as it was.
TEST_F(TrackFile, LoadTrackKeepsTheLastRecordWithThatNumber) {
  TrackEntry a = Track(2, "first"), b = Track(1, "one"), c = Track(2, "second");
  Write("BAHN.DAT", Bytes(a) + Bytes(b) + Bytes(c));
  drivers::LoadTrack(2);
  EXPECT_EQ(TrackData.TrackName, "second");
  drivers::LoadTrack(7);  // none: unchanged
  EXPECT_EQ(TrackData.TrackName, "second");
}

// Twenty whole records plus 50 stray bytes count as 18 tracks. One record plus 106 bytes, one
// short of a record, counts as 1, because the partial record is dropped. An empty file counts as
// 0.
TEST_F(TrackFile, ShortAndOversizedFilesLoadAsFarAsTheyGo) {
  std::string bytes;
  for (int k = 1; k <= 20; ++k) bytes += Bytes(Track(k, "T" + std::to_string(k)));
  Write("BAHN.DAT", bytes + std::string(50, '\xff'));
  EXPECT_EQ(drivers::CountTracks(), 18);
  Write("BAHN.DAT", Bytes(Track(1, "one")) + std::string(106, '\x07'));
  EXPECT_EQ(drivers::CountTracks(), 1);
  Write("BAHN.DAT", "");
  EXPECT_EQ(drivers::CountTracks(), 0);
}

// All 0xFF bytes decode to track number 255 and overlong lengths, yet TrackLine still gives a line
// of exactly 77 characters.
TEST_F(TrackFile, OutOfRangeNumbersShowWithoutHarm) {
  std::string garbage(107, '\xff');
  Write("BAHN.DAT", garbage);
  std::vector<TrackEntry> tracks;
  ASSERT_TRUE(drivers::ReadTracks(tracks));
  ASSERT_EQ(tracks.size(), 1u);
  std::string line = drivers::TrackLine(tracks[0]);
  EXPECT_EQ(line.size(), 77u);
  EXPECT_EQ(line.substr(0, 4), "255 ");
}

// Track 2 is the second record, so it is rewritten at offset 107 and the file stays 2 x 107 = 214
// bytes.
TEST_F(TrackFile, SaveTrackWritesAtTheCurrentPositionOrAppends) {
  WriteTracks(2);
  settings.CurrentTrack = 2;
  drivers::LoadTrack(2);
  TrackData.RecordLapTime = 6.25;
  TrackData.RecordHolder = "Carla";
  ASSERT_TRUE(drivers::SaveTrack());
  std::string file = Contents("BAHN.DAT");
  ASSERT_EQ(file.size(), 214u);
  EXPECT_EQ(file.substr(0, 107), Bytes(Track(1, "A")));
  EXPECT_EQ(file.substr(107), Bytes(TrackData));

  // Track 3 is one past the two in the file, so it is appended, giving 3 x 107 = 321 bytes.
  settings.CurrentTrack = 3;
  TrackData = Track(3, "new");
  ASSERT_TRUE(drivers::SaveTrack());
  EXPECT_EQ(Contents("BAHN.DAT").size(), 321u);

  settings.CurrentTrack = 5;  // past the end: no hole in the file
  EXPECT_FALSE(drivers::SaveTrack());
  EXPECT_EQ(Contents("BAHN.DAT").size(), 321u);
}

TEST_F(TrackFile, MissingFileIsReportedAndNotCreated) {
  // Four Enter keys are queued for the reports. The count still waiting at the end shows how many
  // reports were shown.
  for (int i = 0; i < 4; ++i) platform::test::PushKey(platform::test::kEnter);
  EXPECT_EQ(drivers::CountTracks(), 0);
  settings.CurrentTrack = 1;
  EXPECT_FALSE(drivers::SaveTrack());
  EXPECT_FALSE(Exists("BAHN.DAT"));
  EXPECT_EQ(platform::test::KeysPending(), 1u);  // one report, then report and message 13
}

struct TrackDeleteCase {
  int count, current;
  std::vector<std::string> names;        // the tracks left, in order
  std::vector<std::string> driver_tags;  // FAHRER1.DAT ... hold these drivers
  int current_after;
};

// Each case names the tracks that remain, the driver tag each remaining file must hold and the
// current track afterwards.
class DeleteTrack : public DriversTest, public ::testing::WithParamInterface<TrackDeleteCase> {};

// Driver file k starts with the drivers tagged with track k's letter. After a delete, record k
// must carry number k and its driver file must hold that track's drivers, so the highest-numbered
// driver file no longer exists.
TEST_P(DeleteTrack, LaterTracksAndTheirDriverFilesMoveUp) {
  const TrackDeleteCase& c = GetParam();
  WriteTracks(c.count);
  for (int k = 1; k <= c.count; ++k) WriteDriverFile(k, std::string(1, char('A' + k - 1)));
  settings.CurrentTrack = c.current;
  ASSERT_TRUE(drivers::DeleteCurrentTrack());
  std::vector<TrackEntry> tracks;
  ASSERT_TRUE(drivers::ReadTracks(tracks));
  ASSERT_EQ(tracks.size(), c.names.size());
  EXPECT_EQ(Contents("BAHN.DAT").size(), 107 * c.names.size());
  for (size_t k = 0; k < tracks.size(); ++k) {
    EXPECT_EQ(tracks[k].TrackNumber, k + 1);
    EXPECT_EQ(tracks[k].TrackName, c.names[k]);
    EXPECT_EQ(drivers::LoadDriverRecord(k + 1, 1).Name, c.driver_tags[k] + "1");
  }
  EXPECT_FALSE(Exists(drivers::DriverFileName(c.count)));
  EXPECT_EQ(settings.CurrentTrack, c.current_after);
  EXPECT_EQ(drivers::TrackCount, c.count - 1);
}

// Deleting track 3 of 3 moves the current track back to 2. Deleting track 1 or 2 keeps the same
// number, which now names the next track.
INSTANTIATE_TEST_SUITE_P(Cases, DeleteTrack,
                         ::testing::Values(TrackDeleteCase{3, 1, {"B", "C"}, {"B", "C"}, 1},
                                           TrackDeleteCase{3, 2, {"A", "C"}, {"A", "C"}, 2},
                                           TrackDeleteCase{3, 3, {"A", "B"}, {"A", "B"}, 2},
                                           TrackDeleteCase{2, 1, {"B"}, {"B"}, 1}));

// A single track cannot be deleted. The one Enter answers message T345, and both the track file
// and FAHRER1.DAT stay as they were.
TEST_F(TrackFile, DeletingTheLastTrackIsRefused) {
  WriteTracks(1);
  WriteDriverFile(1, "A");
  settings.CurrentTrack = 1;
  platform::test::PushKey(platform::test::kEnter);
  EXPECT_FALSE(drivers::DeleteCurrentTrack());
  EXPECT_NE(Row(24).find("T345"), std::string::npos);
  EXPECT_EQ(Contents("BAHN.DAT").size(), 107u);
  EXPECT_TRUE(Exists("FAHRER1.DAT"));
}

TEST_F(TrackFile, ATrackFileThatCannotBeWrittenLeavesTracksAndDriverFilesAsTheyWere) {
  WriteTracks(3);
  for (int k = 1; k <= 3; ++k) WriteDriverFile(k, std::string(1, char('A' + k - 1)));
  const std::string before = Contents("BAHN.DAT");
  settings.CurrentTrack = 1;
  for (int n = 0; n < 4; ++n) platform::test::PushKey(platform::test::kEnter);  // the reports
  {
    // FullDisk stays in force only inside this block, so the reads that follow are not limited by
    // it.
    testsupport::FullDisk full(100);  // the new BAHN.DAT (2 x 107 bytes) does not fit
    EXPECT_FALSE(drivers::DeleteCurrentTrack());
  }
  // The failed write must leave the file bytes, every driver file's contents and TrackCount
  // exactly as before.
  EXPECT_EQ(Contents("BAHN.DAT"), before);
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(drivers::LoadDriverRecord(k, 1).Name, std::string(1, char('A' + k - 1)) + "1") << k;
  EXPECT_EQ(drivers::TrackCount, 3);
}

// A file the file system will not move (the immutable flag; root may still write
// anywhere); false where the flag is not supported.
bool SetImmovable(const std::string& name, bool on) {
  // The file is opened read-only only to get a descriptor for the flag ioctls. Failing to open it,
  // or either ioctl failing, returns false.
  const int fd = ::open(platform::DataPath(name).c_str(), O_RDONLY);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return ok;
}

// A driver file that cannot move while a track is deleted: every file goes back to its
// number and the track file to what it was, so tracks and drivers still belong together.
TEST_F(TrackFile, ADriverFileThatCannotMoveLeavesEverythingAsItWas) {
  struct Case {
    int current, immovable;  // the track deleted, the driver file that will not move
  };
  // The cases cover the deleted track's own driver file ({1,1}) and files that would have to move
  // down past it ({1,3}, {2,4}, {3,4}).
  const Case cases[] = {{1, 1}, {1, 3}, {2, 4}, {3, 4}};
  for (const Case& c : cases) {
    // Each case writes four tracks and their driver files again before it runs.
    WriteTracks(4);
    for (int k = 1; k <= 4; ++k) WriteDriverFile(k, std::string(1, char('A' + k - 1)));
    const std::string before = Contents("BAHN.DAT");
    const std::string stuck = drivers::DriverFileName(c.immovable);
    // If the flag cannot be set, the whole test is skipped at this point rather than failing.
    if (!SetImmovable(stuck, true))
      GTEST_SKIP() << "the file system here cannot hold a file in place";
    settings.CurrentTrack = c.current;
    platform::test::PushKey(platform::test::kEnter);  // the report of the file that stayed
    const bool deleted = drivers::DeleteCurrentTrack();
    // The flag is cleared before any expectation, so the next case can rewrite the file and
    // TearDown's remove_all can delete it.
    SetImmovable(stuck, false);
    EXPECT_FALSE(deleted) << c.current << "/" << c.immovable;
    EXPECT_EQ(Contents("BAHN.DAT"), before) << c.current << "/" << c.immovable;
    for (int k = 1; k <= 4; ++k)
      EXPECT_EQ(drivers::LoadDriverRecord(k, 1).Name, std::string(1, char('A' + k - 1)) + "1")
          << c.current << "/" << c.immovable << ": file " << k;
    // The deleted track's driver file must not be left under its aside name once everything has
    // been put back.
    EXPECT_FALSE(Exists(drivers::AsideName(c.current)));
    EXPECT_EQ(settings.CurrentTrack, c.current);
    // Exactly one report was shown, since its single Enter was used up.
    EXPECT_EQ(platform::test::KeysPending(), 0u);
  }
}

// With SharedDriverFile set, deleting track 1 leaves FAHRER1.DAT and its drivers untouched.
TEST_F(TrackFile, ASharedDriverFileStaysWhenATrackIsDeleted) {
  WriteTracks(2);
  WriteDriverFile(1, "S");
  settings.SharedDriverFile = true;
  settings.CurrentTrack = 1;
  ASSERT_TRUE(drivers::DeleteCurrentTrack());
  EXPECT_EQ(drivers::LoadDriverRecord(1, 1).Name, "S1");
}

}  // namespace
}  // namespace drivers_test
