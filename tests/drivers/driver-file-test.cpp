// FAHRERn.DAT: the record layout, the default file, loading damaged files, the lane
// records, sorting and the driver line.
#include <vector>

#include "drivers-fixture.h"
#include "drivers/data-file.h"
#include "drivers/driver-best.h"
#include "drivers/driver-list.h"
#include "drivers/globals.h"
#include "settings/globals.h"

namespace drivers_test {
namespace {

using drivers::DriverCount;
using drivers::DriverRecord;
using drivers::DriverTable;
using settings::settings;

class DriverFile : public DriversTest {};

// A new file holds 9 records of 78 bytes: the title record 0 and 8 default drivers, 702 bytes in
// all. Byte 0 holds the record number and bytes 76 and 77 end the record with CR LF.
TEST_F(DriverFile, NewFileHoldsTitlesAndEightDefaultDrivers) {
  drivers::CreateDriverFile(12);
  std::string file = Contents("FAHRER12.DAT");
  ASSERT_EQ(file.size(), 702u);
  for (int r = 0; r < 9; ++r) {
    std::string rec = file.substr(78 * r, 78);
    EXPECT_EQ(rec[0], r);
    EXPECT_EQ(rec[76], '\r');
    EXPECT_EQ(rec[77], '\n');
    std::string name = r == 0 ? " " : "Fahrer" + std::to_string(r);
    // Strings are stored as a length byte followed by the text. The title record's name is a
    // single blank and driver r is named "Fahrer" plus r.
    EXPECT_EQ(rec.substr(1, 1 + name.size()), char(name.size()) + name);
    EXPECT_EQ(rec.substr(22, 2), std::string("\x01 ", 2));
    EXPECT_EQ(rec.substr(26, 2), std::string("\x01 ", 2));
    EXPECT_EQ(rec.substr(39, 2), std::string("\x01 ", 2));
    // The three free fields start at offsets 52, 60 and 68, each 8 bytes wide. The title record
    // holds "FELD  n" behind the length byte 7, and every driver holds a single blank.
    for (int f = 0; f < 3; ++f) {
      std::string want = r == 0 ? "\x07"
                                  "FELD  " +
                                      std::to_string(f + 1)
                                : std::string("\x01 ", 2);
      EXPECT_EQ(rec.substr(52 + 8 * f, want.size()), want);
    }
  }
}

TEST_F(DriverFile, RecordRoundTripKeepsEveryByte) {
  DriverRecord d = Driver(200,
                          "Zo\x94"
                          "e");
  d.Field2 = "ABC";
  d.Field3 = "123456789012";
  d.Free[3] = "12.5";
  auto b = drivers::EncodeDriverRecord(d);
  // Free field 3 starts at offset 68, so "12.5" fills 69 to 72. Byte 75 is slack at the end of
  // that field, and decoding then encoding must carry it through unchanged.
  b[75] = 'q';  // after free field 3's text
  EXPECT_EQ(drivers::EncodeDriverRecord(drivers::DecodeDriverRecord(b.data())), b);
}

// `EnsureDriverFile` only creates a file that does not exist. A file holding nothing but the title
// record is readable, so it is neither replaced nor marked as kept.
TEST_F(DriverFile, EnsureCreatesAMissingFileAndKeepsEveryOther) {
  drivers::EnsureDriverFile(3);
  EXPECT_EQ(Contents("FAHRER3.DAT").size(), 702u);
  EXPECT_FALSE(drivers::DriverFileKept(3));
  Write("FAHRER5.DAT", Bytes(DriverRecord{}));  // titles only: readable, kept
  drivers::EnsureDriverFile(5);
  EXPECT_EQ(Contents("FAHRER5.DAT").size(), 78u);
  EXPECT_FALSE(drivers::DriverFileKept(5));
}

// A driver file that is there but gives no record is never written over: not by the check
// at start-up, not by a new default file, not by a save after the race. The program says so
// once and runs with the default drivers in memory.
TEST_F(DriverFile, AnUnreadableDriverFileIsNeverWrittenOver) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"cut inside the title record", std::string(77, 'x')},
      {"one byte", "\x01"},
  };
  // Lanes 1 and 2 get drivers 2 and 8, which only the default drivers in memory can supply once
  // the file gives no record.
  settings.LaneCount = 2;
  settings.LaneDriver = {0, 2, 8, 0, 0, 0, 0, 0, 0};
  int n = 0;
  for (const Case& c : cases) {
    const std::string name = drivers::DriverFileName(++n);
    Write(name, c.bytes);
    // A single Enter is queued for the one error report. No key left over shows that the report
    // was shown and answered.
    platform::test::PushKey(platform::test::kEnter);  // the file error, once
    drivers::EnsureDriverFile(n);
    EXPECT_EQ(platform::test::KeysPending(), 0u) << c.name;
    EXPECT_TRUE(drivers::DriverFileKept(n)) << c.name;
    // The second ensure, the create and both loads must all leave the kept file alone, with no
    // further report.
    drivers::EnsureDriverFile(n);
    drivers::CreateDriverFile(n);
    drivers::LoadLaneDrivers(n);
    drivers::LoadDrivers(n);
    EXPECT_EQ(drivers::LaneDriverRecords[2].Name, "Fahrer8") << c.name;
    EXPECT_EQ(DriverCount, 8) << c.name;
    platform::test::PushKey(platform::test::kEnter);  // the save is refused with the report
    drivers::SaveDrivers(n);
    EXPECT_EQ(platform::test::KeysPending(), 0u) << c.name;
    EXPECT_EQ(Contents(name), c.bytes) << c.name;
  }
}

// Once the file reads again (the race director put a good copy back), it is used and saved.
TEST_F(DriverFile, AKeptFileThatReadsAgainIsUsedAgain) {
  Write("FAHRER2.DAT", "");
  platform::test::PushKey(platform::test::kEnter);
  drivers::EnsureDriverFile(2);
  ASSERT_TRUE(drivers::DriverFileKept(2));
  // A readable file written over the kept one clears the kept mark on the next load. Names then
  // come from the file, for example "Z1".
  WriteDriverFile(2, "Z");
  drivers::LoadDrivers(2);
  EXPECT_FALSE(drivers::DriverFileKept(2));
  EXPECT_EQ(DriverTable[1].Name, "Z1");
  DriverTable[1].Name = "Neu";
  drivers::SaveDrivers(2);
  // Record 1 starts at byte 78. Its name's length byte is at 79, so the text begins at 80.
  EXPECT_EQ(Contents("FAHRER2.DAT").substr(80, 3), "Neu");
}

struct CountCase {
  std::string bytes;
  int count;
};

TEST_F(DriverFile, CountAndLoadGoAsFarAsTheFileGoes) {
  std::string title = Bytes(DriverRecord{});
  std::string one = Bytes(Driver(1, "Eins"));
  std::string many;
  for (int k = 0; k < 120; ++k) many += one;
  // Counting stops at the last whole driver record. A cut or lone title record gives 0, a trailing
  // partial record is dropped, and 120 drivers are capped at 99.
  const CountCase cases[] = {
      {"", 0},
      {title.substr(0, 50), 0},
      {title, 0},
      {title + one + one.substr(0, 77), 1},
      {title + many, 99},
  };
  for (const CountCase& c : cases) {
    Write("FAHRER1.DAT", c.bytes);
    EXPECT_EQ(drivers::CountDrivers(1), c.count) << c.bytes.size();
    // With no driver in the file, the load shows message 13, which this Enter answers.
    if (c.count == 0) platform::test::PushKey(platform::test::kEnter);  // message 13
    drivers::LoadDrivers(1);
    EXPECT_EQ(DriverCount, c.count);
    EXPECT_EQ(platform::test::KeysPending(), 0u);
  }
  EXPECT_EQ(drivers::CountDrivers(77), 0);  // no such file
}

// A record of 0xff bytes claims a name length of 255, which loads as the name field's maximum of
// 20 characters. An all-zero record loads an empty name. Either way the driver line keeps its 77
// characters.
TEST_F(DriverFile, DamagedRecordsLoadWithoutHarm) {
  std::string bytes = Bytes(DriverRecord{});
  bytes += std::string(78, '\xff');
  bytes += std::string(78, '\0');
  Write("FAHRER1.DAT", bytes);
  drivers::LoadDrivers(1);
  ASSERT_EQ(DriverCount, 2);
  EXPECT_EQ(DriverTable[1].Name.size(), 20u);
  EXPECT_EQ(DriverTable[2].Name, "");
  EXPECT_EQ(drivers::DriverLine(DriverTable[1], 0).size(), 77u);
  EXPECT_EQ(drivers::DriverName(0), " ");  // a number 0 names nobody
}

TEST_F(DriverFile, SaveWritesTheTableBack) {
  WriteDriverFile(2, "X");
  drivers::LoadDrivers(2);
  std::string before = Contents("FAHRER2.DAT");
  drivers::SaveDrivers(2);
  EXPECT_EQ(Contents("FAHRER2.DAT"), before);
  // Saving writes only the title record and `DriverCount` drivers, so with 3 drivers the file
  // shrinks to 4 records and the rest is dropped.
  DriverCount = 3;
  drivers::SaveDrivers(2);
  EXPECT_EQ(Contents("FAHRER2.DAT"), before.substr(0, 4 * 78));
}

struct TitleCase {
  int mode;
  bool best_lap_date;
  std::string free1, free2, free3;
};

TEST_F(DriverFile, FieldModeTitles) {
  // Mode 0 keeps the file's titles. Mode 1 replaces free field 3's title, and with `BestLapDate`
  // also field 1 while field 2 goes blank. Mode 2 replaces all three.
  const TitleCase cases[] = {
      {0, false, "FELD  1", "FELD  2", "FELD  3"},
      {1, false, "FELD  1", "FELD  2", "T246"},
      {1, true, "T307", "", "T246"},
      {2, false, "T115", "T134", "T290"},
  };
  drivers::CreateDriverFile(1);
  for (const TitleCase& c : cases) {
    settings.DriverFieldMode = c.mode;
    settings.BestLapDate = c.best_lap_date;
    drivers::LoadDrivers(1);
    EXPECT_EQ(DriverTable[0].Free[1], c.free1) << c.mode;
    EXPECT_EQ(DriverTable[0].Free[2], c.free2) << c.mode;
    EXPECT_EQ(DriverTable[0].Free[3], c.free3) << c.mode;
  }
}

TEST_F(DriverFile, LaneRecordsFollowTheLaneDrivers) {
  WriteDriverFile(1, "D");
  settings.LaneCount = 4;
  // `LaneDriver` is indexed by lane. Lane 2 has no driver, lane 3 names number 42, which is not in
  // the file, and lane 5 lies beyond `LaneCount` 4, so its 5 is ignored.
  settings.LaneDriver = {0, 3, 0, 42, 9, 5, 0, 0, 0};
  drivers::LoadLaneDrivers(1);
  EXPECT_EQ(drivers::LaneDriverRecords[1].Name, "D3");
  EXPECT_EQ(drivers::LaneDriverRecords[2].Number, 0);  // none
  EXPECT_EQ(drivers::LaneDriverRecords[3].Name, " ");  // no such driver
  EXPECT_EQ(drivers::LaneDriverRecords[4].Name, "D9");
  EXPECT_EQ(drivers::LaneDriverRecords[5].Name, " ");  // beyond the lanes in use
  EXPECT_EQ(drivers::LaneDriverRecords[0].Free[1], " ");

  DriverRecord long_name = Driver(1, "Maximilian");
  // Two records carry number 1. Both the lane lookup and `LoadDriverRecord` take the later one,
  // and a number missing from the file gives a record with number 0.
  Write("FAHRER1.DAT", Bytes(DriverRecord{}) + Bytes(long_name) + Bytes(Driver(1, "Later")));
  settings.LaneDriver[1] = 1;
  drivers::LoadLaneDrivers(1);
  EXPECT_EQ(drivers::LaneShortNames[1], "Later");  // the last match
  EXPECT_EQ(drivers::LoadDriverRecord(1, 1).Name, "Later");
  EXPECT_EQ(drivers::LoadDriverRecord(1, 2).Number, 0);
}

TEST_F(DriverFile, LaneRecordsOfAMissingFileComeFromANewOne) {
  settings.LaneCount = 2;
  settings.LaneDriver = {0, 2, 8, 0, 0, 0, 0, 0, 0};
  drivers::LoadLaneDrivers(6);
  // File 6 does not exist, so the defaults are created. The short name keeps "Fahrer" of "Fahrer2"
  // while the lane record keeps the full name.
  EXPECT_EQ(drivers::LaneShortNames[1], "Fahrer");
  EXPECT_EQ(drivers::LaneDriverRecords[2].Name, "Fahrer8");
}

TEST(DriverFileName, DecimalWithoutLeadingZeros) {
  EXPECT_EQ(drivers::DriverFileName(1), "FAHRER1.DAT");
  EXPECT_EQ(drivers::DriverFileName(12), "FAHRER12.DAT");
}

// ---- Sorting ----

std::vector<std::string> Names() {
  // The table is 1-based. Entry 0 is the title record, so the names start at index 1.
  std::vector<std::string> out;
  for (int k = 1; k <= DriverCount; ++k) out.push_back(DriverTable[k].Name);
  return out;
}

struct NameSortCase {
  std::vector<std::string> in, out;
};

TEST(SortDrivers, ByName) {
  const NameSortCase cases[] = {
      {{"Meierhofer", "Meier"}, {"Meier", "Meierhofer"}},
      {{"ab", "abc"}, {"abc", "ab"}},
      {{"Zander", "Adam", "Mia"}, {"Adam", "Mia", "Zander"}},
      {{"Anna", "Anna Berg"}, {"Anna Berg", "Anna"}},  // a blank counts 100 like the end
      {{"b", "B"}, {"B", "b"}},
  };
  // The sort key is a global switch, so each sort test sets it first. The field-3 test sets it
  // back to false at the end.
  drivers::SortByField3 = false;
  for (const NameSortCase& c : cases) {
    DriverCount = static_cast<int>(c.in.size());
    for (int k = 1; k <= DriverCount; ++k) DriverTable[k] = Driver(k, c.in[k - 1]);
    drivers::SortDrivers();
    EXPECT_EQ(Names(), c.out);
  }
}

TEST(SortDrivers, EqualNamesKeepTheirOrder) {
  DriverCount = 2;
  DriverTable[1] = Driver(1, "Same");
  DriverTable[2] = Driver(2, "Same");
  drivers::SortByField3 = false;
  drivers::SortDrivers();
  EXPECT_EQ(DriverTable[1].Number, 1);
}

struct FieldSortCase {
  std::vector<std::string> field3;
  std::string last_field2;  // free field 2 of the last driver
  std::vector<std::string> out;
};

TEST(SortDrivers, ByFreeField3) {
  // Free field 3 sorts as a number, lowest first. A blank sorts last, and "0" and "x" both count
  // as 9999. In the last case the driver whose free field 2 is "2M" sorts ahead of all others.
  const FieldSortCase cases[] = {
      {{"12.5", "11.9", " "}, " ", {"11.9", "12.5", " "}},
      {{"0", "x", "3"}, "", {"3", "x", "0"}},  // 0 and x both count 9999
      {{"12.5", "11.9", " ", "13"}, "2M", {"13", "12.5", "11.9", " "}},
  };
  drivers::SortByField3 = true;
  for (const FieldSortCase& c : cases) {
    DriverCount = static_cast<int>(c.field3.size());
    for (int k = 1; k <= DriverCount; ++k) {
      DriverTable[k] = Driver(k, "N");
      DriverTable[k].Free[3] = c.field3[k - 1];
      // Free field 2 is cleared for every driver, so that only the last driver's value given by
      // the case is set.
      DriverTable[k].Free[2] = "";
    }
    DriverTable[DriverCount].Free[2] = c.last_field2;
    drivers::SortDrivers();
    std::vector<std::string> got;
    for (int k = 1; k <= DriverCount; ++k) got.push_back(DriverTable[k].Free[3]);
    EXPECT_EQ(got, c.out);
  }
  drivers::SortByField3 = false;
}

// ---- The driver line ----

TEST_F(DriverFile, DriverLineMarksTheLaneOrTheEntry) {
  DriverRecord d = Driver(5, "Anna");
  d.Field2 = "DE";
  d.Field3 = "Club";
  d.Free[3] = "9.9";
  settings.LaneCount = 4;
  settings.LaneDriver = {0, 0, 0, 5, 0, 0, 0, 0, 0};
  // In mode 0 the line is 77 characters: the lane number or "- ", the name in 21 columns, field 2
  // in 4, field 3 in 13, and free field 3 in 8 from column 69. Driver 5 sits on lane 3, so the
  // line starts "3 ".
  std::string line = drivers::DriverLine(d, 0);
  EXPECT_EQ(line.size(), 77u);
  EXPECT_EQ(line.substr(0, 2), "3 ");
  EXPECT_EQ(line.substr(2, 21), ui::PadRight("Anna", 21));
  EXPECT_EQ(line.substr(23, 4), "DE  ");
  EXPECT_EQ(line.substr(27, 13), ui::PadRight("Club", 13));
  EXPECT_EQ(line.substr(69, 8), "9.9     ");
  EXPECT_EQ(drivers::DriverLine(Driver(6, "Bo"), 0).substr(0, 2), "- ");
  EXPECT_EQ(drivers::DriverLine(drivers::BlankDriverRecord(), 0).substr(0, 2), "- ");

  // In mode 1 the line is 52 characters and starts with "X " for a driver found in `EventOrder`.
  drivers::EventOrder[1] = 5;
  EXPECT_EQ(drivers::DriverLine(d, 1).substr(0, 2), "X ");
  EXPECT_EQ(drivers::DriverLine(d, 1).size(), 52u);
  EXPECT_EQ(drivers::DriverLine(Driver(6, "Bo"), 1).substr(0, 2), "- ");
}

}  // namespace
}  // namespace drivers_test

namespace drivers_test {
namespace {

TEST(LaneDriverBest, FreeField3AsALapTime) {
  const struct {
    std::string field;
    double best;
  } cases[] = {{"12.5", 12.5}, {" 9,75", 9.75}, {" ", 99.0}, {"", 99.0},
               {"abc", 99.0},  {"0", 99.0},     {"-3", 99.0}};
  for (const auto& c : cases) {
    drivers::LaneDriverRecords[2].Free[3] = c.field;
    EXPECT_EQ(drivers::LaneDriverBest(2), c.best) << c.field;
  }
  EXPECT_EQ(drivers::LaneDriverBest(0), 99.0);
  EXPECT_EQ(drivers::LaneDriverBest(9), 99.0);
  drivers::LaneDriverRecords[2] = drivers::BlankDriverRecord();
}

// A read that fails (here: a folder where the file should be) is an error, not an empty or
// short file: taken as short, the next save would write the part back over the whole.
TEST_F(DriverFile, AReadErrorIsNoShortFile) {
  struct Case {
    const char* name;
    bool read;
  };
  const Case cases[] = {{"FAHRER4.DAT (a file)", true},
                        {"FAHRER5.DAT (a folder)", false},
                        {"FAHRER6.DAT (missing)", false}};
  Write("FAHRER4.DAT", "abc");
  std::filesystem::create_directory(platform::DataPath("FAHRER5.DAT"));
  for (const Case& c : cases) {
    std::string bytes = "left over";
    // The first 11 characters of each case name are the file name.
    const std::string file = std::string(c.name).substr(0, 11);
    EXPECT_EQ(drivers::ReadDataFile(file, bytes), c.read) << c.name;
    // A failed read also empties the buffer, so "left over" does not survive a read of a folder or
    // a missing file.
    EXPECT_EQ(bytes, c.read ? "abc" : "") << c.name;
  }
}

}  // namespace
}  // namespace drivers_test
