// After the race: the new track record and the drivers' personal bests, each confirmed in
// a box before it is stored in the track file or the driver file.
#pragma once

#include <string>

namespace race {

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
