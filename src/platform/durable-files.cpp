#include "platform/durable-files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/files.h"

namespace platform {

namespace {

// An unusable name (one that would leave the data folder) is as good as a missing file.
int OpenIn(std::string_view name, int flags) {
  const std::string path = DataPath(name);
  if (path.empty()) {
    errno = ENOENT;
    return -1;
  }
  return ::open(path.c_str(), flags | O_CLOEXEC, 0644);
}

int WriteAll(int fd, std::string_view bytes, int64_t offset) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = offset < 0 ? ::write(fd, bytes.data() + done, bytes.size() - done)
                                 : ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                            static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    done += static_cast<size_t>(n);
  }
  return 0;
}

// A new or renamed entry reaches the disk only when its folder is flushed too.
void SyncFolder() {
  const int fd = ::open(DataDir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

int Finish(int fd, int error) {
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace

std::string TemporaryName(std::string_view name) {
  return std::string(name) + ".NEU";
}

int ReplaceFileDurably(std::string_view name, std::string_view bytes) {
  const std::string temp = TemporaryName(name);
  const int fd = OpenIn(temp, O_WRONLY | O_CREAT | O_TRUNC);
  if (fd < 0) return errno;
  int error = Finish(fd, WriteAll(fd, bytes, -1));
  if (error == 0 && std::rename(DataPath(temp).c_str(), DataPath(name).c_str()) != 0) {
    error = errno;
  }
  if (error != 0) {
    ::unlink(DataPath(temp).c_str());  // a torn copy must not linger
    return error;
  }
  SyncFolder();
  return 0;
}

int WriteAtDurably(std::string_view name, int64_t offset, std::string_view bytes) {
  const int fd = OpenIn(name, O_WRONLY | O_CREAT);
  if (fd < 0) return errno;
  int error = Finish(fd, WriteAll(fd, bytes, offset));
  if (error == 0) SyncFolder();
  return error;
}

int AppendDurably(std::string_view name, std::string_view bytes) {
  const int fd = OpenIn(name, O_WRONLY);
  if (fd < 0) return errno;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return Finish(fd, errno);
  int error = WriteAll(fd, bytes, st.st_size);
  // What did get in is taken out again, so the next append starts on a record boundary.
  if (error != 0 && ::ftruncate(fd, st.st_size) != 0) {
    // the write's error is the one to report
  }
  return Finish(fd, error);
}

int TruncateDurably(std::string_view name, int64_t size) {
  const int fd = OpenIn(name, O_WRONLY);
  if (fd < 0) return errno;
  int error = ::ftruncate(fd, static_cast<off_t>(size)) == 0 ? 0 : errno;
  return Finish(fd, error);
}

int ReadWholeFile(std::string_view name, std::string& bytes) {
  bytes.clear();
  const int fd = OpenIn(name, O_RDONLY);
  if (fd < 0) return errno;
  // Straight into a string of the file's size: the lists read race data files of megabytes.
  struct stat info {};
  if (::fstat(fd, &info) == 0 && info.st_size > 0) bytes.resize(static_cast<size_t>(info.st_size));
  size_t filled = 0;
  int error = 0;
  for (;;) {
    if (filled == bytes.size()) bytes.resize(filled + 8192);
    const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    filled += static_cast<size_t>(n);
  }
  bytes.resize(filled);
  ::close(fd);
  return error;
}

namespace {

constexpr int kAsideNames = 1000;  // .BAD, then .BA1 to .BA999

std::string AsideName(std::string_view name, int n) {
  return std::string(name) + (n == 0 ? ".BAD" : ".BA" + std::to_string(n));
}

// Renames without replacing: EEXIST when the new name is taken.
int RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the flag: look first.
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

int PutAside(std::string_view name, std::string& aside) {
  for (int n = 0; n < kAsideNames; ++n) {
    aside = AsideName(name, n);
    const int error = RenameNoReplace(DataPath(name), DataPath(aside));
    if (error == EEXIST) continue;
    if (error == 0) SyncFolder();
    return error;
  }
  return EEXIST;
}

int CopyAside(std::string_view name, std::string& aside) {
  std::string bytes;
  if (const int error = ReadWholeFile(name, bytes); error != 0) return error;
  for (int n = 0; n < kAsideNames; ++n) {
    aside = AsideName(name, n);
    const int fd = OpenIn(aside, O_WRONLY | O_CREAT | O_EXCL);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return errno;
    const int error = Finish(fd, WriteAll(fd, bytes, -1));
    if (error != 0) {
      ::unlink(DataPath(aside).c_str());
      return error;
    }
    SyncFolder();
    return 0;
  }
  return EEXIST;
}

bool EntryExists(std::string_view name) {
  const std::string path = DataPath(name);
  struct stat st {};
  return !path.empty() && ::lstat(path.c_str(), &st) == 0;
}

int RenameFile(std::string_view from, std::string_view to) {
  const std::string a = DataPath(from), b = DataPath(to);
  if (a.empty() || b.empty()) return ENOENT;
  if (std::rename(a.c_str(), b.c_str()) != 0) return errno;
  SyncFolder();
  return 0;
}

int RemoveFile(std::string_view name) {
  const std::string path = DataPath(name);
  if (path.empty()) return 0;
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return 0;
  return errno;
}

}  // namespace platform
