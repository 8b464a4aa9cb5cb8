#include "drivers/driver-file.h"
#include "ui/text-ids.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "drivers/data-file.h"
#include "drivers/globals.h"
#include "drivers/messages.h"
#include "platform/files.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/message-codes.h"
#include "ui/texts.h"

namespace drivers {

using settings::settings;

// Driver files that are there but gave no record in this run (locked, damaged, cut short):
// they still hold the drivers someone kept, so they are never written over.
static std::set<int> unreadable;

std::string DriverFileName(int n) {
  return "FAHRER" + std::to_string(n) + ".DAT";
}

int CurrentDriverFile() {
  return settings.SharedDriverFile ? 1 : settings.CurrentTrack;
}

static DriverRecord TitleRecord() {
  DriverRecord title;
  title.Free = {"", "FELD  1", "FELD  2", "FELD  3"};
  return title;
}

static std::string RecordText(const DriverRecord& record) {
  DriverRecordBytes bytes = EncodeDriverRecord(record);
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The records of file n, at most the title record and 99 drivers; false when it does not
// open. A short last record is left out.
static bool ReadDriverRecords(int n, std::vector<DriverRecord>& records) {
  records.clear();
  std::string bytes;
  if (!ReadDataFile(DriverFileName(n), bytes)) return false;
  size_t count = std::min<size_t>(bytes.size() / kDriverRecordBytes, kMaxDrivers + 1);
  for (size_t k = 0; k < count; ++k) {
    auto* at = reinterpret_cast<const uint8_t*>(bytes.data()) + k * kDriverRecordBytes;
    records.push_back(DecodeDriverRecord(at));
  }
  if (!records.empty()) unreadable.erase(n);
  return true;
}

static std::vector<DriverRecord> DefaultRecords() {
  std::vector<DriverRecord> records{TitleRecord()};
  for (int k = 1; k <= kDefaultDrivers; ++k) {
    DriverRecord d;
    d.Number = static_cast<uint8_t>(k);
    d.Name = "Fahrer" + std::to_string(k);
    records.push_back(d);
  }
  return records;
}

static bool FileIsThere(int n) {
  std::error_code ec;
  return std::filesystem::exists(platform::DataPath(DriverFileName(n)), ec);
}

// A file that is there but gives no record is kept, said once, and from then on read as the
// default drivers in memory.
static bool KeptUnreadable(int n) {
  std::vector<DriverRecord> records;
  if (ReadDriverRecords(n, records) && !records.empty()) return false;
  if (!FileIsThere(n)) return false;
  if (unreadable.insert(n).second) ReportOpenError(DriverFileName(n));
  return true;
}

void CreateDriverFile(int n) {
  if (unreadable.count(n) || KeptUnreadable(n)) return;
  std::string bytes;
  for (const DriverRecord& record : DefaultRecords()) bytes += RecordText(record);
  if (!WriteDataFile(DriverFileName(n), bytes)) ReportOpenError(DriverFileName(n));
}

void EnsureDriverFile(int n) {
  std::vector<DriverRecord> records;
  if (ReadDriverRecords(n, records) && !records.empty()) return;
  if (!KeptUnreadable(n)) CreateDriverFile(n);
}

bool DriverFileKept(int n) {
  return unreadable.count(n) > 0;
}

void ForgetKeptDriverFiles() {
  unreadable.clear();
}

// What could be read of file n, or the defaults for a file that is kept unread; false (after
// the report) when the file does not open.
static bool RecordsForUse(int n, std::vector<DriverRecord>& records) {
  bool opened = ReadDriverRecords(n, records);
  if (records.empty() && unreadable.count(n)) {
    records = DefaultRecords();
    return true;
  }
  if (!opened) ReportOpenError(DriverFileName(n));
  return opened;
}

int CountDrivers(int n) {
  std::vector<DriverRecord> records;
  if (!ReadDriverRecords(n, records) || records.empty()) return 0;
  return static_cast<int>(records.size()) - 1;
}

void ApplyFieldModeTitles() {
  auto& titles = DriverTable[0].Free;
  if (settings.DriverFieldMode == 1) {
    titles[3] = ui::Text(ui::kTextPersonalBestField).substr(0, 7);
    if (settings.BestLapDate) {
      titles[1] = ui::Text(ui::kTextBestLapDateField).substr(0, 7);
      titles[2] = "";
    }
  } else if (settings.DriverFieldMode == 2) {
    titles[3] = ui::Text(ui::kTextPrintOptionPrefix).substr(0, 7);
    titles[1] = ui::Text(ui::kTextLane).substr(0, 7);
    titles[2] = ui::Text(ui::kTextLapTarget).substr(0, 7);
  }
}

void LoadDrivers(int n) {
  std::vector<DriverRecord> records;
  RecordsForUse(n, records);
  DriverCount = records.empty() ? 0 : static_cast<int>(records.size()) - 1;
  DriverTable[0] = records.empty() ? TitleRecord() : records[0];
  for (int k = 1; k <= DriverCount; ++k) DriverTable[k] = records[k];
  ApplyFieldModeTitles();
  CurrentDriver = std::clamp(CurrentDriver, 1, std::max(DriverCount, 1));
  if (DriverCount == 0) Message(ui::kMsgDataFileEmpty);
}

void SaveDrivers(int n) {
  if (unreadable.count(n)) {
    ReportOpenError(DriverFileName(n));
    return;
  }
  std::string bytes;
  for (int k = 0; k <= DriverCount; ++k) bytes += RecordText(DriverTable[k]);
  if (!WriteDataFile(DriverFileName(n), bytes)) ReportOpenError(DriverFileName(n));
}

// The last record with that number, or the blank record.
static DriverRecord FindRecord(const std::vector<DriverRecord>& records, int number) {
  DriverRecord found = BlankDriverRecord();
  for (size_t k = 1; k < records.size(); ++k)
    if (number > 0 && records[k].Number == number) found = records[k];
  return found;
}

void LoadLaneDrivers(int n) {
  EnsureDriverFile(n);
  std::vector<DriverRecord> records;
  RecordsForUse(n, records);
  LaneDriverRecords[0] = records.empty() ? TitleRecord() : records[0];
  const int lanes = std::clamp(settings.LaneCount, 0, kLanes);
  for (int lane = 1; lane <= kLanes; ++lane) {
    LaneDriverRecords[lane] =
        lane <= lanes ? FindRecord(records, settings.LaneDriver[lane]) : BlankDriverRecord();
    LaneShortNames[lane] = LaneDriverRecords[lane].Name.substr(0, 6);
  }
}

std::string DriverName(int number) {
  std::string name = " ";
  for (int k = 1; k <= DriverCount; ++k)
    if (number > 0 && DriverTable[k].Number == number) name = DriverTable[k].Name;
  return name;
}

DriverRecord LoadDriverRecord(int n, int number) {
  std::vector<DriverRecord> records;
  if (!ReadDriverRecords(n, records)) ReportOpenError(DriverFileName(n));
  LaneDriverRecords[1] = FindRecord(records, number);
  return LaneDriverRecords[1];
}

}  // namespace drivers
