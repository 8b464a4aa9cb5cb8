// Whole-file reads and writes of the fixed-record files in the data folder.
#pragma once

#include <string>
#include <string_view>

namespace drivers {

// False (bytes empty) when the file cannot be opened or read whole.
bool ReadDataFile(std::string_view name, std::string& bytes);
// Replaces the file with bytes; false when it cannot be written completely.
bool WriteDataFile(std::string_view name, std::string_view bytes);
// Writes bytes at offset of an existing file; false when it cannot be opened or written.
bool WriteDataFileAt(std::string_view name, long offset, std::string_view bytes);

// The error number ReportFileError shows for a file that did not open.
constexpr int kOpenError = 2;

}  // namespace drivers
