// The text file viewer (results, standings) and the small file operations the result output
// uses. The viewer shows lines as stored, in code page 437.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace results {

constexpr int kViewerMaxLines = 1500;
constexpr int kViewerLineWidth = 79;
constexpr int kViewerRows = 21;
constexpr int kViewerWindow = 24;

// Shows the file (a name in the data folder) until Esc, or with the timer until
// PostRaceWait seconds passed without a key. .EXE and .COM files are refused.
void ViewFile(std::string_view name, bool with_timer);

// The data folder stands for the current directory; a drive letter has no meaning here.
// The data folder as an absolute path, without a trailing "/"; "A:" when it cannot be read.
std::string CurrentDirectory();
// Makes path (blanks removed; relative to the data folder) the data folder, when it exists
// and its file system has at least 1 kilobyte free.
bool ChangeDirectory(std::string_view path);
// Free kilobytes of the data folder's file system for "0" and the letters A-Z (any case);
// 0 for any other character.
int64_t FreeKilobytes(char letter);
bool EnoughSpace(char letter, int64_t kilobytes);
// Whether a file of that name can be created in the data folder; the test file goes again.
bool CanCreateFile(std::string_view name);
// 0 done, 2 old missing, 4 new exists, 5 the rename failed; also kept in RenameResult
// (results/globals.h).
int RenameFile(std::string_view old_name, std::string_view new_name);

}  // namespace results
