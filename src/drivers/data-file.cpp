#include "drivers/data-file.h"

#include "platform/durable-files.h"

namespace drivers {

// A read that fails part way is no short file: taken as one, a save would write the part
// back over the whole.
bool ReadDataFile(std::string_view name, std::string& bytes) {
  if (platform::ReadWholeFile(name, bytes) == 0) return true;
  bytes.clear();
  return false;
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

}  // namespace drivers
