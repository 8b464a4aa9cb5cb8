// Writes of the data folder's files that are on the disk when they return: a kill or a power
// failure at any instant leaves either what was there before or the whole new content.
// Each returns 0 on success or the operating system's error number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The file's new content goes to a temporary name, is flushed to the disk and renamed over
// the old file; the old file stays whole until the rename.
int ReplaceFileDurably(std::string_view name, std::string_view bytes);
// Writes bytes at offset (creating the file when it is not there) and flushes them.
int WriteAtDurably(std::string_view name, int64_t offset, std::string_view bytes);
// Appends bytes and flushes them; a failed append leaves the file as it was.
int AppendDurably(std::string_view name, std::string_view bytes);
// Cuts the file to size bytes and flushes that.
int TruncateDurably(std::string_view name, int64_t size);
// Reads the whole file; an error number when it cannot be opened or read.
int ReadWholeFile(std::string_view name, std::string& bytes);
// Removes the file; 0 when it is gone or was not there.
int RemoveFile(std::string_view name);
// The temporary name ReplaceFileDurably writes under.
std::string TemporaryName(std::string_view name);

}  // namespace platform
