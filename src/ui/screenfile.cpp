// Whole screens saved to a small file in the data folder while a large display covers them.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/files.h"
#include "ui/message.h"
#include "ui/screenfile.h"

namespace ui {

namespace {

constexpr int64_t kMinFreeBytes = 4 * 1024;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string FileNameOf(std::string_view name) {
  return std::string(name) + "SCR";
}

// A write that fails half-way leaves no file, so a later restore never shows part of a
// screen.
bool WriteImage(const std::string& path, const std::vector<uint8_t>& image) {
  std::FILE* raw = std::fopen(path.c_str(), "wb");
  if (!raw) return false;
  bool ok = std::fwrite(image.data(), 1, image.size(), raw) == image.size();
  ok = (std::fclose(raw) == 0) && ok;
  if (!ok) std::remove(path.c_str());
  return ok;
}

// Only a file of exactly one screen image counts; anything shorter or longer is not a screen.
bool ReadImage(const std::string& path, std::vector<uint8_t>& image) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return false;
  image.assign(platform::kImageBytes + 1, 0);
  size_t got = std::fread(image.data(), 1, image.size(), file.get());
  if (std::ferror(file.get()) || got != static_cast<size_t>(platform::kImageBytes)) return false;
  image.resize(platform::kImageBytes);
  return true;
}

}  // namespace

std::string ScreenFileName(std::string_view name) {
  return platform::DataPath(FileNameOf(name));
}

bool SaveScreenFile(std::string_view name, bool overwrite) {
  std::string path = ScreenFileName(name);
  if (path.empty()) return false;
  if (!overwrite && FileExists(FileNameOf(name))) return false;
  if (platform::FreeBytes(platform::DataDir()) < kMinFreeBytes) return false;
  std::vector<uint8_t> image(platform::kImageBytes);
  platform::ReadScreen(image.data());
  return WriteImage(path, image);
}

// A damaged file shows nothing; when asked to, it is deleted all the same.
bool LoadScreenFile(std::string_view name, bool remove) {
  std::string path = ScreenFileName(name);
  if (path.empty() || !FileExists(FileNameOf(name))) return false;
  std::vector<uint8_t> image;
  bool ok = ReadImage(path, image);
  if (ok) platform::WriteScreen(image.data());
  if (remove) std::remove(path.c_str());
  return ok;
}

}  // namespace ui
