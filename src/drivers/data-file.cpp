#include "drivers/data-file.h"

#include <cstdio>

#include "platform/durable-files.h"
#include "platform/files.h"

namespace drivers {

// An empty path (a name that would leave the data folder) opens nothing.
static std::FILE* Open(std::string_view name, const char* mode) {
  std::string path = platform::DataPath(name);
  if (path.empty()) return nullptr;
  return std::fopen(path.c_str(), mode);
}

bool ReadDataFile(std::string_view name, std::string& bytes) {
  bytes.clear();
  std::FILE* f = Open(name, "rb");
  if (!f) return false;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  std::fclose(f);
  return true;
}

bool WriteDataFile(std::string_view name, std::string_view bytes) {
  return platform::ReplaceFileDurably(name, bytes) == 0;
}

// The whole file is written again with the bytes in place, so that a save cut short leaves
// the old file.
bool WriteDataFileAt(std::string_view name, long offset, std::string_view bytes) {
  std::string whole;
  if (offset < 0 || !ReadDataFile(name, whole)) return false;
  auto at = static_cast<size_t>(offset);
  if (whole.size() < at + bytes.size()) whole.resize(at + bytes.size(), '\0');
  whole.replace(at, bytes.size(), bytes);
  return WriteDataFile(name, whole);
}

void RemoveDataFile(std::string_view name) {
  std::string path = platform::DataPath(name);
  if (!path.empty()) std::remove(path.c_str());
}

void RenameDataFile(std::string_view from, std::string_view to) {
  std::string a = platform::DataPath(from), b = platform::DataPath(to);
  if (!a.empty() && !b.empty()) std::rename(a.c_str(), b.c_str());
}

}  // namespace drivers
