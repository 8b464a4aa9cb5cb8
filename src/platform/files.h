// Where the program's files live, and the file-system questions the program asks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The data folder (--dir, default the current directory). Names the program uses are
// taken relative to it; a name that would leave it is refused (empty result).
void SetDataDir(std::string_view dir);
const std::string& DataDir();
std::string DataPath(std::string_view name);
// Where the program's own shipped files (the language file) are found: beside an installed
// program (<prefix>/share/karvelon for <prefix>/bin/karvelon), else in the source tree's data/.
std::string ShippedDataDir(std::string_view program);
std::string InstalledDataPath(std::string_view name);
// Free space of the file system that holds path, in bytes; -1 if it cannot be read.
int64_t FreeBytes(std::string_view path);

}  // namespace platform
