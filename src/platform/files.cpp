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

std::string ShippedDataDir(std::string_view program) {
  namespace fs = std::filesystem;
  if (program.empty()) return KARVELON_SOURCE_DATA_DIR;
  std::error_code ec;
  fs::path beside = (fs::path(program).parent_path() / KARVELON_DATA_FROM_BIN).lexically_normal();
  return fs::is_directory(beside, ec) ? beside.string() : KARVELON_SOURCE_DATA_DIR;
}

// The program does not move while it runs: where it stands is looked up once.
std::string InstalledDataPath(std::string_view name) {
  std::error_code ec;
  static const std::string dir =
      ShippedDataDir(std::filesystem::read_symlink("/proc/self/exe", ec).string());
  return (std::filesystem::path(dir) / std::string(name)).string();
}

int64_t FreeBytes(std::string_view path) {
  struct statvfs st {};
  std::string p(path.empty() ? "." : path);
  if (statvfs(p.c_str(), &st) != 0) return -1;
  return static_cast<int64_t>(st.f_bavail) * static_cast<int64_t>(st.f_frsize);
}

}  // namespace platform
