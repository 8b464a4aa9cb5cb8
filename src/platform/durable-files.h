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
// Renames from to to (a file under to is replaced) and makes the move last; the error number.
int RenameFile(std::string_view from, std::string_view to);
// The temporary name ReplaceFileDurably writes under.
std::string TemporaryName(std::string_view name);

// A file that cannot be read whole is put aside, never deleted: renamed to name.BAD, or to the
// next free name.BA1, name.BA2 ... when that is taken; nothing already there is replaced.
// aside gets the new name.
int PutAside(std::string_view name, std::string& aside);
// A copy of the file under the next free name of the same kind; the file itself stays.
int CopyAside(std::string_view name, std::string& aside);
// Whether anything stands under the name: a file, a folder, a link (also one leading nowhere).
bool EntryExists(std::string_view name);

}  // namespace platform
