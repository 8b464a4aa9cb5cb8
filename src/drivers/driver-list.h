// Sorting the driver table and the texts that show a driver: its line and the heading.
#pragma once

#include <string>

#include "drivers/driver-file.h"

namespace drivers {

// Exchange sort of records 1 to DriverCount, by name or, with SortByField3, by free field 3.
void SortDrivers();

// The mark, the name and the six fields in columns; mode 0 marks the lane the driver is
// on, mode 1 an entry in the entry list (and is cut to 52).
std::string DriverLine(const DriverRecord& record, int mode);
// The field columns of a driver line, from the name on (labels and titles).
std::string DriverColumns(const DriverRecord& record);
// Texts 196-199 and the three titles in the columns of a driver line.
std::string DriverTitleColumns();

}  // namespace drivers
