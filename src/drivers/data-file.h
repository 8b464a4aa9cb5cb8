// Whole-file reads and writes of the fixed-record files in the data folder, and the moves
// of driver files that follow their track.
#pragma once

#include <string>
#include <string_view>

namespace drivers {

// False when the file cannot be opened; a short read keeps what came.
bool ReadDataFile(std::string_view name, std::string& bytes);
// Replaces the file with bytes; false when it cannot be written completely.
bool WriteDataFile(std::string_view name, std::string_view bytes);
// Writes bytes at offset of an existing file; false when it cannot be opened or written.
bool WriteDataFileAt(std::string_view name, long offset, std::string_view bytes);
// Removes a file if it is there.
void RemoveDataFile(std::string_view name);
// Renames from to to if from is there, replacing to.
// 0 or the error; a file that is there replaces one of the new name.
int RenameDataFile(std::string_view from, std::string_view to);

// The error number ReportFileError shows for a file that did not open.
constexpr int kOpenError = 2;

}  // namespace drivers
