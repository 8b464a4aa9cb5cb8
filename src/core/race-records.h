// After the race: the new track record and the drivers' personal bests, each confirmed in
// a box before it is stored. The driver file and the track file reach in through
// recordHooks; what they do not provide yet falls back to the defaults noted there.
#pragma once

#include <string>

namespace core {

struct RecordHooks {
  // The name of the driver on the lane (20 characters at most); default: the lane's name
  // as the race screen shows it.
  std::string (*DriverName)(int lane);
  // The lane's driver's ten-character text that becomes the record date; default: today's
  // date.
  std::string (*RecordDateText)(int lane);
  // Writes the track data of the current track into the track file; default: the record
  // of CurrentTrack in BAHN.DAT, message 13 when the file cannot be opened.
  void (*SaveTrack)();
  // The personal best of the lane's driver as text with the lap-time decimals, with the
  // date and time when BestLapDate is on; default: nothing (no driver file yet).
  void (*StoreDriverBest)(int lane, const std::string& time);
  // Writes the driver file with the new bests; default: nothing (no driver file yet).
  void (*SaveDriverFile)();
  // The per-format records of DriverFieldMode 2; default: nothing (not built yet).
  void (*StoreFormatRecords)();
};

extern RecordHooks recordHooks;
RecordHooks DefaultRecordHooks();

// The new track record: Enter or HeatResultWait seconds store it, Esc discards it.
void ConfirmTrackRecord();
// The personal bests of DriverFieldMode 1: lanes that beat their driver's best are listed;
// Enter or HeatResultWait seconds write the driver file, Esc does not.
void OfferPersonalBests();

}  // namespace core
