// The files that carry an event's results: the race data file ZOKDATEN.nnn (12-byte records:
// headers, driver totals, the lane groups and laps of every heat), the series data file
// SR_DATEN.nnn (417 real48 values), the qualifying order QUALI.DAT, and the text file of one
// printout, ergebnis.tmp. All live in the data folder.
//
// A heat counts as stored once WriteEventData and SaveEventResults have returned: both flush
// to the disk, SR_DATEN.nnn is replaced by a rename, and the restore at start-up cuts off
// whatever a killed write left of a heat that SR_DATEN.nnn does not count.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace results {

// ---- Names ----

// n in decimal with leading zeros to three digits: "001", "010", "255".
std::string ThreeDigitSuffix(int n);
std::string EventDataName(int part);   // "ZOKDATEN.nnn"
std::string SeriesDataName(int part);  // "SR_DATEN.nnn"
constexpr const char* kQualifyingFile = "QUALI.DAT";
constexpr const char* kResultFile = "ergebnis.tmp";
constexpr const char* kResultFileLabel = "ERGEBNIS.TMP";  // the name errors show
// The names SR_DATEN errors are reported under.
constexpr const char* kSeriesReadLabel = "SR DATEN LESEN";
constexpr const char* kSeriesWriteLabel = "SR DATEN SPEICHERN";

// The error code a race data file is reported with when it is there but does not read whole,
// or holds what no write of the program leaves.
constexpr int kDamagedFile = 100;

// ---- ZOKDATEN.nnn records ----

constexpr int kRecordSize = 12;
enum RecordKind : uint8_t {
  kEventHeader = 0,
  kDriverTotal = 1,
  kQualified = 2,  // QUALI.DAT
  kLaneData = 3,
  kLap = 4,
};
// 10 is added to a lane A record's lane number when the lane carries the distance mark.
constexpr int kDistanceMarkOffset = 10;

struct DataRecord {
  uint8_t Kind = 0;
  uint8_t Key = 0;  // driver number
  double Value = 0;
  int16_t Count = 0;
  uint8_t ExtraA = 0;
  uint8_t ExtraB = 0;
};
void EncodeRecord(const DataRecord& record, uint8_t* out);  // 12 bytes
DataRecord DecodeRecord(const uint8_t* in);

// ---- SR_DATEN.nnn ----

constexpr int kSeriesValues = 417;
constexpr int kSeriesFileSize = kSeriesValues * 6;

// ---- Operations ----

// The race kind the race data file stores for a race of the kind given: 8 (series) or 9
// (series in runs) when the heats are limited by laps.
int StoredKindOf(int kind);
// Writes ZOKDATEN.EventPartNo after a heat: headers and driver totals over the start of the
// file, then the lane groups of the heat appended. False (after the error report) when the
// disk did not take it.
bool WriteEventData();
// Replaces SR_DATEN.nnn of the part with the 417 values; false (after the report) on failure.
bool SaveEventResults(int part);
// Reads SR_DATEN.nnn of the part into the event's tables; false, with nothing taken over,
// when it is missing (no report) or cannot be read whole (reported).
bool LoadEventResults(int part);
// Whether the bytes are a whole SR_DATEN.nnn: 417 values, each inside the range the program
// writes (an entry count of at least 1, part 1 to 10, distances and times a series can reach).
bool SeriesDataSound(std::string_view bytes);
// ResultEntryCount from the fourth value from the end of SR_DATEN.nnn.
void ReadEntryCount(int part);
// At the end of a series with a variable number of slots per heat: the part lap onto the
// last lane group of each driver that ended before the last planned heat.
void ApplyPartLaps();
// QUALI.DAT: one record per entry in the order of DriverResults.
void WriteQualifying();
// The qualifying order as stored: driver numbers with their values; empty when missing.
std::vector<DataRecord> ReadQualifying();
// The event values from the two headers of ZOKDATEN.EventPartNo.
void ReadEventHeaders();

// ZOKDATEN.nnn read into memory: what an open file is for the lane-group reads.
struct EventDataFile {
  std::string Bytes;
  int64_t Records() const { return static_cast<int64_t>(Bytes.size()) / kRecordSize; }
  bool Read(int64_t position, DataRecord& record) const;  // position counts from 0
};
// False when the file is not there.
bool OpenEventData(int part, EventDataFile& file);

// Lane slots the heat lists read a driver's heats into (SlotLane, SlotHeat).
constexpr int kLaneSlots = 6;

// The next lane group of driver key from position on into slot (1..6), with its laps when
// asked; returns the position after the group (the end of the file when there is none).
int64_t ReadLaneGroup(const EventDataFile& file, int key, int slot, int64_t position,
                      bool with_laps);
// Up to six lane groups of a driver into slots 1..6, for heats first + 1 .. first + 6 (1..6
// when first is 1, position then starts at 0), never beyond rows (the heat rows per driver
// of the lists); the caller keeps position between pages. A missing file shows message 3
// and clears the screen; the variant with laps then returns true.
void ReadDriverHeats(int part, int first, int key, int rows, int64_t& position);
bool ReadDriverHeatsWithLaps(int part, int first, int key, int rows, int64_t& position);

// The start-up restore: the highest ZOKDATEN part is found, the event read back, ranked and
// offered in the results menu. The results menu is reached through restoreHooks. When a file
// of the event is there but cannot be read whole, it is reported by name and every file of
// the event is put aside (name.BAD): nothing is offered, and nothing of it deleted at exit.
void RestoreStoredEvent();
// Cuts off the end of ZOKDATEN.nnn of the part that holds the lane groups of the heat after
// the last one its SR_DATEN.nnn counts (a kill during a heat's write leaves that heat's
// groups, or part of one, behind) and drops a record cut short. A lane group of any other
// heat beyond the stored ones is damage: reported, and the file is copied aside before the
// cut, which leaves that group alone. Returns the last stored heat: 0 when SR_DATEN.nnn is
// not there, -1 when it cannot be read (the file is then left as it is).
int CutUnstoredHeats(int part);
struct RestoreHooks {
  void (*ResultsMenu)() = nullptr;
};

// ZOKDATEN and SR_DATEN of parts 1..k (only those there; failures reported).
void DeleteEventFiles(int k);
// Only ZOKDATEN of parts 1..k.
void DeleteEventDataFiles(int k);
// QUALI.DAT when it is there; a failure is reported.
void DeleteQualifyingFile();

// ---- ergebnis.tmp ----

// Creates it new; a failure is reported as ERGEBNIS.TMP and the lines then go nowhere.
bool CreateResultFile();
// One line followed by CR LF.
void WriteResultLine(std::string_view line);
// Flushes it to the disk; a list that did not get in whole is reported and deleted.
void CloseResultFile();
// False when the last list's file could not be created or written whole (already reported).
bool ResultFileWhole();
// Deletes it when it is there, without a report.
void DeleteResultFile();
// Its lines without their ends, each cut to max_chars; false when it cannot be opened.
bool ReadResultFile(std::vector<std::string>& lines, size_t max_chars);
// While lines is set, every line written goes there too (CreateResultFile empties it); with
// only, the file itself is left alone. nullptr ends it.
void CopyResultLines(std::vector<std::string>* lines, bool only);

}  // namespace results
