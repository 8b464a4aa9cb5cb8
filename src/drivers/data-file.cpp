#include "drivers/data-file.h"

#include <cstdio>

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
  std::FILE* f = Open(name, "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return (std::fclose(f) == 0) && ok;
}

bool WriteDataFileAt(std::string_view name, long offset, std::string_view bytes) {
  std::FILE* f = Open(name, "r+b");
  if (!f) return false;
  bool ok = std::fseek(f, offset, SEEK_SET) == 0 &&
            std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return (std::fclose(f) == 0) && ok;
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
