#include "platform/files.h"

#include <sys/statvfs.h>

#include <filesystem>

namespace platform {

static std::string data_dir = ".";

void SetDataDir(std::string_view dir) {
  data_dir = dir.empty() ? "." : std::string(dir);
}

const std::string& DataDir() {
  return data_dir;
}

// Names come from the program and from its files (track numbers, saved lists), so a name
// with a folder part or a parent step never reaches the file system.
static bool IsPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == name.npos;
}

std::string DataPath(std::string_view name) {
  if (!IsPlainName(name)) return {};
  return data_dir + "/" + std::string(name);
}

std::string InstalledDataPath(std::string_view name) {
  namespace fs = std::filesystem;
  for (const char* dir : {KARVELON_DATA_DIR, KARVELON_SOURCE_DATA_DIR}) {
    fs::path p = fs::path(dir) / std::string(name);
    std::error_code ec;
    if (fs::exists(p, ec)) return p.string();
  }
  return (std::filesystem::path(KARVELON_SOURCE_DATA_DIR) / std::string(name)).string();
}

int64_t FreeBytes(std::string_view path) {
  struct statvfs st {};
  std::string p(path.empty() ? "." : path);
  if (statvfs(p.c_str(), &st) != 0) return -1;
  return static_cast<int64_t>(st.f_bavail) * static_cast<int64_t>(st.f_frsize);
}

}  // namespace platform
