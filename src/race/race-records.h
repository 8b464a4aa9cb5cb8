// After the race: the new track record and the drivers' personal bests, each confirmed in
// a box before it is stored in the track file or the driver file. The defaults of
// recordHooks use those files; tests may replace them.
#pragma once

#include <string>

namespace race {

struct RecordHooks {
  // The name of the driver on the lane (20 characters at most).
  std::string (*DriverName)(int lane);
  // The lane's driver's ten-character text that becomes the record date.
  std::string (*RecordDateText)(int lane);
  // Writes the track data of the current track into the track file.
  void (*SaveTrack)();
  // The personal best into the lane's driver record, as text with the lap-time decimals,
  // with its date and time when BestLapDate is on.
  void (*StoreDriverBest)(int lane, const std::string& time);
  // Writes the bests of the lanes' drivers into the driver file.
  void (*SaveDriverFile)();
};

RecordHooks DefaultRecordHooks();

// The new track record: Enter or HeatResultWait seconds store it, Esc discards it; F1
// prints the driver list, F2 edits the record lane's holder (EditRecordHolder).
void ConfirmTrackRecord();
// The lane's driver name and ten-character text, as the record will carry them; the edits
// stay in the lane's record and are cut to 20 and 10 characters.
void EditRecordHolder(int lane);
// The personal bests of DriverFieldMode 1: lanes that beat their driver's best are listed;
// Enter or HeatResultWait seconds write the driver file, Esc does not.
void OfferPersonalBests();

// DriverFieldMode 2 outside the series: each lane's result goes into its driver's record
// for the programme's format when it beats it, in memory and in the driver file.
void StoreFormatRecords();

}  // namespace race
