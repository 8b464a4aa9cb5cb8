// The driver file FAHRERn.DAT: a title record and up to 99 drivers in fixed 78-byte
// records, the driver table in memory, and the records of the drivers on the lanes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace drivers {

constexpr int kMaxDrivers = 99;
constexpr int kDriverRecordBytes = 78;
constexpr int kDefaultDrivers = 8;
constexpr int kLanes = 8;
using DriverRecordBytes = std::array<uint8_t, kDriverRecordBytes>;

struct DriverRecord {
  uint8_t Number = 0;        // 1-255; 0 in the title record and in a blank record
  std::string Name = " ";    // up to 20 characters
  std::string Field2 = " ";  // up to 3
  std::string Field3 = " ";  // up to 12
  std::string Field4 = " ";  // up to 12
  std::array<std::string, 4> Free{"", " ", " ", " "};  // free fields [1..3], up to 7 each
  // The record as it was read, so that a field nobody changed goes back byte for byte.
  DriverRecordBytes Image{};
};

DriverRecordBytes EncodeDriverRecord(const DriverRecord& record);
DriverRecord DecodeDriverRecord(const uint8_t* bytes);
// Number 0, every text a single blank.
DriverRecord BlankDriverRecord();

// "FAHRER" + n + ".DAT".
std::string DriverFileName(int n);
// The driver file for the current track: 1 with a shared file.
int CurrentDriverFile();

// The default file, replacing an old one that could be read. A file that is there but gives
// no record (locked, damaged, cut short) is never written over: it is reported once and read
// as the default drivers in memory, and saves to it are refused with the report.
void CreateDriverFile(int n);
// Creates a file that is not there.
void EnsureDriverFile(int n);
// File n was there but unreadable, and is kept as it is.
bool DriverFileKept(int n);
void ForgetKeptDriverFiles();  // for a new data folder
int CountDrivers(int n);
void LoadDrivers(int n);
void SaveDrivers(int n);
void LoadLaneDrivers(int n);
std::string DriverName(int number);
// The last record with that number, or the blank record; kept in LaneDriverRecords[1].
DriverRecord LoadDriverRecord(int n, int number);
// The free-field titles the DriverFieldMode fixes, into the table's title record.
void ApplyFieldModeTitles();

}  // namespace drivers
