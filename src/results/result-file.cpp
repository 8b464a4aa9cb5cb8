// ergebnis.tmp: the text of one printout, written line by line and read back for printing,
// viewing and saving.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/durable-files.h"
#include "platform/files.h"
#include "results/race-files.h"
#include "ui/message.h"

namespace results {

namespace {

std::FILE* result_file = nullptr;
std::vector<std::string>* copy_lines = nullptr;
bool copy_only = false;
// The first error of the open, a write or the close; 0 while everything got in.
int result_error = 0;

// A part of a list left on disk must not be printed or shown later as if it were the list.
void RemoveReported() {
  if (const int error = platform::RemoveFile(kResultFile); error != 0)
    ui::ReportFileError(kResultFileLabel, error);
}

}  // namespace

bool CreateResultFile() {
  CloseResultFile();
  result_error = 0;
  if (copy_lines != nullptr) copy_lines->clear();
  if (copy_only) return true;
  const std::string path = platform::DataPath(kResultFile);
  errno = ENOENT;
  if (!path.empty()) result_file = std::fopen(path.c_str(), "wb");
  if (result_file == nullptr) {
    result_error = errno;
    ui::ReportFileError(kResultFileLabel, errno);
  }
  return result_file != nullptr;
}

void WriteResultLine(std::string_view line) {
  if (copy_lines != nullptr) copy_lines->emplace_back(line);
  if (result_file == nullptr) return;
  if (std::fwrite(line.data(), 1, line.size(), result_file) != line.size() ||
      std::fputs("\r\n", result_file) == EOF) {
    if (result_error == 0) result_error = errno != 0 ? errno : EIO;
  }
}

// A list the disk did not take whole is reported once and goes: nothing may print, show or
// save part of it as if it were the list.
void CloseResultFile() {
  if (result_file == nullptr) return;
  errno = 0;
  if (std::fflush(result_file) != 0 && result_error == 0) result_error = errno;
  if (::fsync(fileno(result_file)) != 0 && result_error == 0) result_error = errno;
  if (std::fclose(result_file) != 0 && result_error == 0) result_error = errno;
  result_file = nullptr;
  if (result_error == 0) return;
  ui::ReportFileError(kResultFileLabel, result_error);
  RemoveReported();
}

bool ResultFileWhole() {
  return result_error == 0;
}

void DeleteResultFile() {
  CloseResultFile();
  RemoveReported();
}

void CopyResultLines(std::vector<std::string>* lines, bool only) {
  copy_lines = lines;
  copy_only = lines != nullptr && only;
}

bool ReadResultFile(std::vector<std::string>& lines, size_t max_chars) {
  lines.clear();
  std::string bytes;
  if (platform::ReadWholeFile(kResultFile, bytes) != 0) return false;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > max_chars) line.resize(max_chars);
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return true;
}

}  // namespace results
