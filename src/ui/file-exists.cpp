// The one way files are tested.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "platform/files.h"
#include "ui/message.h"

namespace ui {

// A plain name lives in the data folder; a name with a folder part (a result directory
// from the path file, a name typed in the file viewer) is taken as it stands.
static std::string ResolvedPath(std::string_view name) {
  if (name.find('/') != std::string_view::npos) return std::string(name);
  return platform::DataPath(name);
}

// Only a regular file that opens for reading counts; a folder of that name does not.
bool FileExists(std::string_view name) {
  std::string path = ResolvedPath(name.empty() ? std::string_view(" ") : name);
  if (path.empty()) return false;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

}  // namespace ui
