// The file operations of the result output, on the data folder.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/durable-files.h"
#include "platform/files.h"
#include "results/file-viewer.h"
#include "results/globals.h"
#include "ui/message.h"

namespace results {

namespace {

// A negative figure from FreeBytes counts as 0 kB, and the division rounds down, so 1023 free
// bytes give 0.
int64_t FreeKilobytesAt(const std::string& folder) {
  const int64_t bytes = platform::FreeBytes(folder);
  return bytes < 0 ? 0 : bytes / 1024;
}

}  // namespace

// The data folder is made absolute and normalised, and loses its trailing slashes except for a
// lone "/"; "A:" is returned when it cannot be resolved.
std::string CurrentDirectory() {
  std::error_code ec;
  std::string dir = std::filesystem::absolute(platform::DataDir(), ec).lexically_normal().string();
  if (ec || dir.empty()) return "A:";
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

// Every blank is dropped, not only those at the ends, so "res ults" becomes "results". A relative
// path is taken from the current data folder. It becomes the new data folder only if it is a
// directory with at least 1 kB free.
bool ChangeDirectory(std::string_view path) {
  std::string target;
  for (char c : path)
    if (c != ' ') target.push_back(c);
  if (target.empty()) return false;
  if (target.front() != '/') target = CurrentDirectory() + "/" + target;
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  if (FreeKilobytesAt(target) < 1) return false;
  platform::SetDataDir(target);
  return true;
}

// The letter is only checked, after lower case is raised: '0' or A to Z are accepted, anything
// else gives 0. The figure is that of the data folder, whatever the letter.
int64_t FreeKilobytes(char letter) {
  const char up = static_cast<char>(letter >= 'a' && letter <= 'z' ? letter - 32 : letter);
  if (up != '0' && (up < 'A' || up > 'Z')) return 0;
  return FreeKilobytesAt(platform::DataDir());
}

bool EnoughSpace(char letter, int64_t kilobytes) {
  return FreeKilobytes(letter) >= kilobytes;
}

// Tests by creating the file in the data folder and removing it again.
bool CanCreateFile(std::string_view name) {
  const std::string path = platform::DataPath(name);
  if (path.empty()) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  std::fclose(f);
  std::remove(path.c_str());
  return true;
}

// RenameResult, also returned, is 2 when the old name is missing, 4 when the new name already
// exists, 5 when the rename fails, and 0 on success. The checks run in that order.
int RenameFile(std::string_view old_name, std::string_view new_name) {
  const std::string from = platform::DataPath(old_name), to = platform::DataPath(new_name);
  if (!ui::FileExists(old_name)) {
    RenameResult = 2;
  } else if (ui::FileExists(new_name)) {
    RenameResult = 4;
  } else {
    RenameResult = (to.empty() || std::rename(from.c_str(), to.c_str()) != 0) ? 5 : 0;
  }
  return RenameResult;
}

}  // namespace results
