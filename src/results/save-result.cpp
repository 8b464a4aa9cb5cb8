// The result file kept as ERGEBNIS.nnn: the first free number, the question whether to take
// it, and the move (or, into the results folder, a copy written under a temporary name).
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files.h"
#include "results/file-viewer.h"
#include "results/globals.h"
#include "results/printout.h"
#include "results/race-files.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/globals.h"
#include "ui/message-codes.h"
#include "ui/message.h"
#include "ui/texts.h"

namespace results {

namespace {

constexpr int kMaxResultNumber = 999;
constexpr int kSavedLineLength = 80;

char Ask(int code, std::string_view text = "") {
  return ui::ShowMessage(code, text, ui::palette.box.bg, ui::palette.box.fg);
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A name typed into the form must stay a plain file name in its folder.
std::string PathIn(const std::string& folder, const std::string& name) {
  if (folder.empty()) return platform::DataPath(name);
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return "";
  return folder + "/" + name;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0;
}

// Lines of at most 80 characters into a new file; it appears under its name only complete.
bool CopyInto(const std::string& path) {
  std::vector<std::string> lines;
  if (!ReadResultFile(lines, kSavedLineLength)) return false;
  const std::string temporary = path + ".tmp";
  std::FILE* out = std::fopen(temporary.c_str(), "wb");
  if (out == nullptr) return false;
  bool ok = true;
  for (std::string& line : lines) {
    line += "\r\n";
    ok = ok && std::fwrite(line.data(), 1, line.size(), out) == line.size();
  }
  ok = std::fflush(out) == 0 && ok;
  ok = std::fclose(out) == 0 && ok;
  ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(temporary.c_str());
  return ok;
}

// Without the results folder the name is offered, and on "N" edited in the name form.
std::string ChooseName(const std::string& offered) {
  if (Ask(ui::kMsgSaveUnder, offered) != 'N') return offered;
  const size_t dot = offered.find('.');
  return AskFileName(offered.substr(0, dot), offered.substr(dot + 1));
}

}  // namespace

std::string FirstFreeResultName(const std::string& folder) {
  for (int n = 1; n <= kMaxResultNumber; ++n) {
    std::string name = "ERGEBNIS." + ThreeDigitSuffix(n);
    if (!Exists(PathIn(folder, name))) return name;
  }
  return "";
}

void SaveResultFile() {
  CloseResultFile();
  if (!ResultFileWhole()) return;  // reported when it failed; nothing to save
  std::string folder;
  if (SaveToResultPath) {
    folder = settings::settings.ResultPath;
    if (!IsFolder(folder)) {
      Ask(ui::kMsgResultDirectory);
      SaveToResultPath = false;
      folder.clear();
    }
  }
  std::string name = FirstFreeResultName(folder);
  if (name.empty()) {
    // Every number is taken: the race director names the file.
    Ask(ui::kMsgMaximumReached);
    name = AskFileName("ERGEBNIS", "");
  } else if (!SaveToResultPath) {
    name = ChooseName(name);
  }
  const std::string path = PathIn(folder, name);
  if (path.empty()) {
    ui::ReportFileError(name, 2);
  } else if (!Exists(path) || (Ask(ui::kMsgFileExists) == 'J' && std::remove(path.c_str()) == 0)) {
    if (SaveToResultPath) {
      if (!CopyInto(path)) ui::ReportFileError(name, 2);
    } else {
      // A failed move leaves the result file in place, and says so.
      if (RenameFile(kResultFile, name) != 0) ui::ReportFileError(name, RenameResult);
    }
  }
  ui::ClearMessage();
}

}  // namespace results
