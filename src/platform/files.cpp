#include "platform/files.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

static bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The rename itself reaches the disk only with the folder.
static void SyncFolder(const std::string& path) {
  std::string dir = std::filesystem::path(path).parent_path().string();
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool ReplaceFile(const std::string& path, std::string_view bytes) {
  if (path.empty()) return false;
  // One temporary name per file: a save cut short leaves at most this one behind, and the
  // next save of the file writes over it.
  std::string temp = path + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
  int error = errno;
  if (!ok) std::remove(temp.c_str());
  SyncFolder(path);
  errno = error;
  return ok;
}

int64_t FreeBytes(std::string_view path) {
  struct statvfs st {};
  std::string p(path.empty() ? "." : path);
  if (statvfs(p.c_str(), &st) != 0) return -1;
  return static_cast<int64_t>(st.f_bavail) * static_cast<int64_t>(st.f_frsize);
}

}  // namespace platform
