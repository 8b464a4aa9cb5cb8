// The race data files written and read back byte for byte: ZOKDATEN.nnn, SR_DATEN.nnn,
// QUALI.DAT and ergebnis.tmp.
#include <cstdio>
#include <map>
#include <vector>

#include "core/globals.h"
#include "drivers/globals.h"
#include "event-helpers.h"
#include "results/globals.h"
#include "settings/globals.h"
#include "support/screen-text.h"

namespace resultstest {
namespace {

// "00 01 ff" -> bytes.
std::string Hex(const char* text) {
  // Checks the race data files byte for byte and read back: ZOKDATEN.nnn event data of 12-byte
  // records grouped per heat, SR_DATEN.nnn series data of 417 six-byte values, QUALI.DAT
  // qualifying order and the text result file ergebnis.tmp. Tests set the globals a heat or series
  // leaves, call the results writers, then compare file contents with Hex strings or with what the
  // matching reader puts back into the globals. Fixture helpers such as EnterDrivers, StoreHeat,
  // RunHeat and Entry build whole events, and HeatDistance, HeatLaps and HeatTime give the values
  // they store.
  std::string bytes;
  unsigned value;
  int used;
  // %2x takes at most two hex digits and %n records how far the match went, blanks included, so
  // text moves on one byte at a time; at the end sscanf returns EOF or 0 and the loop ends.
  while (std::sscanf(text, " %2x%n", &value, &used) == 1) {
    bytes.push_back(static_cast<char>(value));
    text += used;
  }
  return bytes;
}

TEST(ThreeDigitSuffix, LeadingZerosToThreeDigits) {
  // The number is padded to at least three characters: 1000 keeps all four, and for -5 the sign
  // takes one of the three places.
  const std::pair<int, const char*> cases[] = {{0, "000"},   {1, "001"},     {7, "007"},
                                               {10, "010"},  {100, "100"},   {255, "255"},
                                               {999, "999"}, {1000, "1000"}, {-5, "-05"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(results::ThreeDigitSuffix(n), text) << n;
  // The file names are fixed stems with the three-digit suffix.
  EXPECT_EQ(results::EventDataName(3), "ZOKDATEN.003");
  EXPECT_EQ(results::SeriesDataName(10), "SR_DATEN.010");
}

using RaceFiles = ResultsFilesTest;

TEST_F(RaceFiles, EventDataOfOneHeatByteForByte) {
  drivers::ResultEntryCount = 1;
  results::DriverResults[1] = Entry(7, 0, 12.75, 90, 3);
  results::PartLapTable[1] = {7, 0.5};
  results::QualifyingHeld = true;
  results::Event.HeatsPlanned = 6;
  settings::settings.SeriesLimitKind = 3;
  settings::settings.LaneCount = 2;
  settings::settings.LaneDriver[1] = 7;
  core::Race.SeriesRaceMode = true;
  core::Race.RaceTarget = 5;
  core::Race.HeatNumber = 2;
  core::Lanes.LapCount[1] = 1;  // lane 2 drove no lap and writes no group
  core::Lanes.LaneDistance[1] = 1.5;
  core::Lanes.BestLapTime[1] = 2.5;
  core::Lanes.BestLapNumber[1] = 1;
  core::Lanes.LaneRaceTime[1] = 4;
  core::Lanes.LanePoints[1] = 3;
  // Lane 1's only lap record, with a lap time of 2.5 held in six-byte real form.
  core::Laps.Records[1][0] = {platform::ToReal48(2.5), 1, 0, 2};
  // Nine 12-byte records: the two headers, then the driver's records for lane 1 only, because lane
  // 2 writes no group.
  ASSERT_TRUE(results::WriteEventData());
  EXPECT_EQ(Contents("ZOKDATEN.001"), Hex("00 00 81 00 00 00 00 00 01 00 01 06"     // header 1
                                          "00 00 81 00 00 00 00 00 05 00 04 02"     // header 2
                                          "01 07 84 00 00 00 00 48 00 00 00 03"     // 12 + 0.5
                                          "01 07 87 00 00 00 00 34 00 00 00 03"     // 90 s
                                          "03 07 81 00 00 00 00 40 01 00 01 02"     // lane A
                                          "03 07 82 00 00 00 00 20 01 00 00 02"     // lane B
                                          "03 07 83 00 00 00 00 00 03 00 00 02"     // lane C
                                          "03 07 00 00 00 00 00 00 00 00 00 02"     // lane D
                                          "04 07 82 00 00 00 00 20 01 00 00 02"));  // lap
}

TEST_F(RaceFiles, EachHeatRewritesTheHeadAndAppendsItsGroups) {
  EnterDrivers(4);
  ASSERT_TRUE(StoreHeat(1));
  const std::string first = Contents("ZOKDATEN.001");
  ASSERT_TRUE(StoreHeat(2));
  const std::string second = Contents("ZOKDATEN.001");
  // The head is the two header records plus two records per driver: with 4 drivers, 10 records of
  // 12 bytes, 120 bytes that every heat rewrites.
  const size_t head = (2 + 2 * 4) * 12;
  ASSERT_GT(second.size(), first.size());
  // Everything heat 1 wrote after the head is unchanged, so the second heat only appended.
  EXPECT_EQ(second.substr(head, first.size() - head), first.substr(head));  // heat 1 stays
  // The head does change, since header 2 now holds heat 2; heat 2 adds four lane records per
  // driver plus one record per lap.
  EXPECT_NE(second.substr(0, head), first.substr(0, head));
  // Heat 2: lap counts 4, 1, 2, 3 on lanes 1..4.
  EXPECT_EQ(second.size(), first.size() + (4 * 4 + 4 + 1 + 2 + 3) * 12);
  EXPECT_EQ(static_cast<uint8_t>(second[12 + 11]), 2);  // header 2 holds the heat number
}

TEST_F(RaceFiles, RaceKindOfASeriesToTheTime) {
  struct Case {
    bool runs;
    int limit, kind;
  } cases[] = {{false, 1, 4}, {false, 4, 8}, {true, 3, 7}, {true, 4, 9}};
  // Each case starts from a reset event in the test directory and removes the file afterwards,
  // because a second write to the same file would append to it.
  for (const Case& c : cases) {
    ResetEvent();
    platform::SetDataDir(dir_);
    core::Race.SeriesRaceMode = true;
    core::Race.SeriesRunsMode = c.runs;
    settings::settings.SeriesLimitKind = c.limit;
    ASSERT_TRUE(results::WriteEventData());
    // The kind is byte 10 of header 2: without runs, limit 1 gives 4 and limit 4 gives 8; with
    // runs, 3 gives 7 and 4 gives 9.
    EXPECT_EQ(static_cast<uint8_t>(Contents("ZOKDATEN.001")[12 + 10]), c.kind) << c.limit;
    std::remove(PathOf("ZOKDATEN.001").c_str());
  }
}

TEST_F(RaceFiles, SeriesDataHoldsAll80EntriesAndTheEventValues) {
  EnterDrivers(2);
  results::DriverResults[2] = Entry(9, 10.125, 33.5, 250.25, 17);
  results::DriverResults[2].HeatsDriven = 5;  // not stored
  results::Event.SeriesBestLap = 2.75;
  results::Event.SeriesMostLapsTime = 61.5;
  results::Event.SeriesMostLaps = 14;
  results::Event.SeriesBestLapDriver = 9;
  results::Event.SeriesMostLapsLane = 3;
  settings::settings.RunsCount = 2;
  settings::settings.SeriesLimitKind = 2;
  settings::settings.SeriesHeatTarget = 180;
  core::Race.RaceKind = 5;
  core::Race.HeatNumber = 6;
  core::Race.TrackCallCount = 1;
  results::EventPartNo = 3;
  ASSERT_TRUE(results::SaveEventResults(3));
  const std::string bytes = Contents("SR_DATEN.003");
  // 80 entries of five values each fill values 1 to 400, and 17 event values follow as 401 to 417.
  ASSERT_EQ(bytes.size(), 417u * 6);
  // k counts values from 1, so value k starts at byte 6 * (k - 1).
  auto value = [&](int k) {
    return platform::GetReal48(reinterpret_cast<const uint8_t*>(bytes.data()) + 6 * (k - 1));
  };
  // Value 1 is entry 1's driver number and values 6 to 10 are entry 2; 11 and 400 show empty
  // entries stay zero; 401 to 404 are the best lap, the most laps time, the most laps and the best
  // lap's driver.
  const double expected[][2] = {{1, 1},   {6, 9},   {7, 10.125}, {8, 33.5},   {9, 250.25}, {10, 17},
                                {11, 0},  {400, 0}, {401, 2.75}, {402, 61.5}, {403, 14},   {404, 9},
                                {409, 3}, {410, 2}, {411, 5},    {412, 6},    {413, 1},    {414, 2},
                                {415, 3}, {416, 2}, {417, 180}};
  for (const auto& [k, v] : expected) EXPECT_EQ(value(static_cast<int>(k)), v) << k;

  // Read back into an empty event: everything but HeatsDriven, and the heat target goes
  // into the copy in effect, not into the setting.
  const results::ResultTable written = results::DriverResults;
  // The copy taken before the reset is what the read must reproduce.
  ResetEvent();
  ASSERT_TRUE(results::LoadEventResults(3));
  for (int i = 1; i <= 80; ++i) {
    EXPECT_EQ(results::DriverResults[i].DriverNo, written[i].DriverNo) << i;
    EXPECT_EQ(results::DriverResults[i].TotalTime, written[i].TotalTime) << i;
    EXPECT_EQ(results::DriverResults[i].Points, written[i].Points) << i;
  }
  EXPECT_EQ(results::DriverResults[2].HeatsDriven, 0);
  EXPECT_EQ(results::Event.SeriesMostLapsLane, 3);
  // The stored heat target of 180 goes into HeatTargetInEffect, and SeriesHeatTarget keeps its
  // reset value of 0.
  EXPECT_EQ(results::Event.HeatTargetInEffect, 180);
  EXPECT_EQ(settings::settings.SeriesHeatTarget, 0);
  EXPECT_EQ(settings::settings.SeriesLimitKind, 2);
  EXPECT_EQ(drivers::ResultEntryCount, 2);
  EXPECT_EQ(results::EventPartNo, 3);
  EXPECT_EQ(core::Race.HeatNumber, 6);
}

TEST_F(RaceFiles, SeriesDataReplacesTheOldFileWhole) {
  EnterDrivers(3);
  ASSERT_TRUE(results::SaveEventResults(1));
  results::DriverResults[1].Points = 99;
  ASSERT_TRUE(results::SaveEventResults(1));
  // Saving twice leaves one file of full size and no .NEU file beside it.
  EXPECT_EQ(Contents("SR_DATEN.001").size(), 417u * 6);
  EXPECT_FALSE(Exists("SR_DATEN.001.NEU"));
  ASSERT_TRUE(results::LoadEventResults(1));
  EXPECT_EQ(results::DriverResults[1].Points, 99);
}

TEST_F(RaceFiles, ASeriesDataFileCutShortIsReportedAndTakesNothing) {
  EnterDrivers(3);
  ASSERT_TRUE(results::SaveEventResults(1));
  // 416 values: one short of a whole file.
  Write("SR_DATEN.001", Contents("SR_DATEN.001").substr(0, 416 * 6));
  results::DriverResults[1].DriverNo = 42;
  // The load reports the short file and waits for a key; the queued Enter answers it.
  platform::test::PushKey(platform::test::kEnter);
  EXPECT_FALSE(results::LoadEventResults(1));
  // The entry set before the load is unchanged, so nothing was taken from the short file.
  EXPECT_EQ(results::DriverResults[1].DriverNo, 42);
  EXPECT_EQ(platform::test::KeysPending(), 0u);  // the report waited for its key
  EXPECT_FALSE(results::LoadEventResults(2));    // missing: no report, no key needed
}

TEST_F(RaceFiles, EntryCountIsTheFourthValueFromTheEnd) {
  EnterDrivers(7);
  ASSERT_TRUE(results::SaveEventResults(1));
  drivers::ResultEntryCount = 0;
  // The count is value 414 of 417, the fourth from the end.
  results::ReadEntryCount(1);
  EXPECT_EQ(drivers::ResultEntryCount, 7);
  // An 18-byte file holds only three values, so the read leaves the count of 7 untouched.
  Write("SR_DATEN.002", std::string(18, '\0'));  // three values: no fourth from the end
  results::ReadEntryCount(2);
  EXPECT_EQ(drivers::ResultEntryCount, 7);
}

TEST_F(RaceFiles, QualifyingOrderByteForByte) {
  drivers::ResultEntryCount = 2;
  results::DriverResults[1] = Entry(4, 2.5, 0, 0);
  results::DriverResults[2] = Entry(2, 4, 0, 0);
  settings::settings.QualifyByDistance = true;
  // One 12-byte record per entry, in table order, for two entries with QualifyByDistance set.
  results::WriteQualifying();
  EXPECT_EQ(Contents("QUALI.DAT"), Hex("02 04 82 00 00 00 00 20 00 00 01 00"
                                       "02 02 83 00 00 00 00 00 00 00 01 00"));
  const std::vector<results::DataRecord> order = results::ReadQualifying();
  ASSERT_EQ(order.size(), 2u);
  // Records come back in file order: the second is driver 2 with value 4.
  EXPECT_EQ(order[1].Key, 2);
  EXPECT_EQ(order[1].Value, 4);
}

TEST_F(RaceFiles, EventHeadersComeBack) {
  EnterDrivers(4);
  results::Event.HeatsPlanned = 12;
  core::Race.RaceTarget = 3;
  ASSERT_TRUE(StoreHeat(5));
  ResetEvent();
  platform::SetDataDir(dir_);
  // A fresh event takes the entry count, planned heats, target, kind and heat number from the two
  // header records, and is marked as taken from the file.
  results::ReadEventHeaders();
  EXPECT_EQ(drivers::ResultEntryCount, 4);
  EXPECT_EQ(results::Event.HeatsPlanned, 12);
  EXPECT_EQ(core::Race.RaceTarget, 3);
  EXPECT_EQ(core::Race.RaceKind, 4);
  EXPECT_EQ(core::Race.HeatNumber, 5);
  EXPECT_TRUE(results::Event.ResultsFromFile);
}

TEST_F(RaceFiles, DriverHeatsComeBackSlotBySlot) {
  EnterDrivers(4);
  for (int h = 1; h <= 8; ++h) ASSERT_TRUE(StoreHeat(h));
  // Lane state is cleared so every value checked below comes from the read alone.
  core::Lanes = core::LaneState{};
  // position goes in by reference and keeps where reading stopped, so the next call goes on from
  // there.
  int64_t position = -1;
  // Returns false after a good read; the missing-file test below returns true.
  EXPECT_FALSE(results::ReadDriverHeatsWithLaps(1, 1, 3, 8, position));
  for (int slot = 1; slot <= 6; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(results::SlotLane[slot], 3);
    EXPECT_EQ(results::SlotHeat[slot], slot);
    EXPECT_EQ(core::Lanes.LaneDistance[slot], HeatDistance(slot, 3));
    EXPECT_EQ(core::Lanes.LapCount[slot], HeatLaps(slot, 3));
    EXPECT_EQ(core::Lanes.LaneRaceTime[slot], HeatTime(slot, 3));
    EXPECT_EQ(core::Lanes.LanePoints[slot], 3);
    EXPECT_EQ(core::Lanes.LapsBehind[slot], 2);
    // The last lap read into each slot has a lap number equal to the lap count, so the laps went
    // in one after another.
    EXPECT_EQ(core::Laps.Records[slot][HeatLaps(slot, 3) - 1].LapNumber, HeatLaps(slot, 3));
  }
  // The next page goes on where this one stopped: heats 7 and 8 in slots 1 and 2.
  results::ReadDriverHeats(1, 6, 3, 8, position);
  EXPECT_EQ(results::SlotHeat[1], 7);
  EXPECT_EQ(results::SlotHeat[2], 8);
  // A driver with no further group leaves the slot without a heat.
  results::ReadDriverHeats(1, 6, 3, 9, position);
  EXPECT_EQ(results::SlotLane[3], 0);
}

TEST_F(RaceFiles, AMissingEventFileIsShownAndClearsTheScreen) {
  // The report for the missing file waits for this key.
  platform::test::PushKey(platform::test::kEnter);
  int64_t position = 0;
  EXPECT_TRUE(results::ReadDriverHeatsWithLaps(4, 1, 1, 6, position));
  EXPECT_EQ(platform::test::KeysPending(), 0u);
  // Rows 1, 23 and 24 are all blanks once the report has gone.
  for (int row : {1, 23, 24}) EXPECT_EQ(testsupport::Row(row), std::string(80, ' ')) << row;
}

TEST_F(RaceFiles, APartLapGoesOntoTheGroupOfTheHeatItWasEnteredFor) {
  EnterDrivers(4);
  results::Event.HeatsPlanned = 3;
  for (int h = 1; h <= 2; ++h) ASSERT_TRUE(StoreHeat(h));
  // Driver 4 drives heat 3, the last planned one; the others' last group is heat 2.
  RunHeat(3);
  // With no laps, lanes 1 to 3 write no heat 3 group, so only driver 4 drives heat 3.
  for (int l = 1; l <= 3; ++l) core::Lanes.LapCount[l] = 0;
  ASSERT_TRUE(results::WriteEventData());
  // Each part lap holds driver, added distance and the heat it was entered for; driver 1 has none.
  results::PartLapTable[1] = {2, 0.75, 2};
  results::PartLapTable[2] = {4, 0.5, 3};
  results::PartLapTable[3] = {3, 0.25, 1};  // entered after heat 1, not after his last
  results::ApplyPartLaps();
  results::EventDataFile file;
  ASSERT_TRUE(results::OpenEventData(1, file));
  std::map<std::pair<int, int>, double> groups;  // (driver, heat) -> lane A value
  results::DataRecord r;
  // Read walks the records from position 0 until it fails, keeping lane records with a nonzero
  // ExtraA under driver (Key) and heat (ExtraB).
  for (int64_t p = 0; file.Read(p, r); ++p)
    if (r.Kind == results::kLaneData && r.ExtraA != 0) groups[{r.Key, r.ExtraB}] = r.Value;
  auto group = [&](int driver, int heat) { return groups[{driver, heat}]; };
  EXPECT_EQ(group(1, 2), HeatDistance(2, 1));  // no part lap: as stored
  EXPECT_EQ(group(2, 2), 12 + 0.75);           // heat 2 with its part lap
  EXPECT_EQ(group(3, 1), 11 + 0.25);           // the heat it was entered for
  EXPECT_EQ(group(3, 2), HeatDistance(2, 3));  // his last heat keeps its own distance
  EXPECT_EQ(group(4, 3), HeatDistance(3, 4));  // heat 3 is the last planned: untouched
}

TEST_F(RaceFiles, ResultFileLinesEndInCrLf) {
  ASSERT_TRUE(results::CreateResultFile());
  // The two high bytes are written as they are, without conversion.
  results::WriteResultLine("Ergebnis \xC9\xCD");
  results::WriteResultLine("");
  // This writer keeps the 90 characters whole.
  results::WriteResultLine(std::string(90, 'x'));
  results::CloseResultFile();
  EXPECT_EQ(Contents("ergebnis.tmp"), "Ergebnis \xC9\xCD\r\n\r\n" + std::string(90, 'x') + "\r\n");
  std::vector<std::string> lines;
  // Reading cuts each line to the given width: the 90-character line comes back as 75.
  ASSERT_TRUE(results::ReadResultFile(lines, 75));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Ergebnis \xC9\xCD");
  EXPECT_EQ(lines[2].size(), 75u);
  results::DeleteResultFile();
  EXPECT_FALSE(Exists("ergebnis.tmp"));
  EXPECT_FALSE(results::ReadResultFile(lines, 80));
  results::DeleteResultFile();  // not there: nothing to report
}

TEST_F(RaceFiles, DeletionsAtQualifyingAndSeriesStart) {
  for (int k = 1; k <= 3; ++k) {
    Write(results::EventDataName(k), "x");
    Write(results::SeriesDataName(k), "x");
  }
  Write("QUALI.DAT", "x");
  // Only event data of number 2 goes; its series file and other numbers stay.
  results::DeleteEventDataFiles(2);  // a series that does not continue the event
  EXPECT_FALSE(Exists("ZOKDATEN.002"));
  EXPECT_TRUE(Exists("SR_DATEN.002"));
  EXPECT_TRUE(Exists("ZOKDATEN.003"));
  // Both kinds of file go for every number from 1 to 3.
  results::DeleteEventFiles(3);  // a qualifying
  for (int k = 1; k <= 3; ++k) {
    EXPECT_FALSE(Exists(results::EventDataName(k)));
    EXPECT_FALSE(Exists(results::SeriesDataName(k)));
  }
  results::DeleteQualifyingFile();
  EXPECT_FALSE(Exists("QUALI.DAT"));
}

}  // namespace
}  // namespace resultstest
