// The text files of the settings: the language file, the results folder and the access
// code of the service screen.
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/durable-files.h"
#include "platform/files.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/message-codes.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace settings {

constexpr int kLanguageLines = 400;
constexpr size_t kTextPrefix = 6;
constexpr char kDosEndOfFile = 0x1A;

// Lines end in CR LF; a bare LF ends one too, and a DOS end-of-file mark ends the file.
static bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::string line;
  bool open_line = false;
  for (int ch; (ch = std::fgetc(f)) != EOF && ch != kDosEndOfFile;) {
    open_line = true;
    if (ch == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
      open_line = false;
    } else {
      line.push_back(static_cast<char>(ch));
    }
  }
  if (open_line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  // A read that fails part way is not a short file: it is told as the error it is.
  const bool failed = std::ferror(f) != 0;
  const int error = errno;
  std::fclose(f);
  errno = error;
  return !failed;
}

static std::string FirstLine(const std::string& path, bool& found) {
  std::vector<std::string> lines;
  found = ReadLines(path, lines);
  return found && !lines.empty() ? lines[0] : std::string();
}

// What a copy cut short or a crash leaves: fewer lines than whole 400-line language blocks,
// or bytes no text holds (a block of zeros). A line shorter than its prefix is a text left
// empty on purpose.
static bool Damaged(const std::vector<std::string>& lines) {
  if (lines.size() < kLanguageLines || lines.size() % kLanguageLines != 0) return true;
  for (const std::string& line : lines)
    for (char c : line)
      if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return true;
  return false;
}

// The damaged file is put aside (SPRACHEN.TXT.BAD, never over an earlier one) and the installed
// copy takes its place.
static bool RestoreLanguageFile() {
  std::ifstream in(platform::InstalledDataPath("SPRACHEN.TXT"), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  if (bytes.empty()) return false;
  std::string aside;
  if (platform::PutAside("SPRACHEN.TXT", aside) != 0) return false;
  return platform::ReplaceFileDurably("SPRACHEN.TXT", bytes) == 0;
}

static void TellRestored() {
  ui::WindowState window = ui::SaveWindowState();
  ui::ShowMessage(ui::kMsgNote,
                  ui::Text(ui::kTextLanguageFileRestored) + ui::Text(ui::kTextMsgCommonEnd),
                  ui::palette.box.bg, ui::palette.box.fg);
  ui::ReadMappedKey();
  ui::ClearMessage();
  ui::RestoreWindowState(window);
}

// A language file that is there but damaged (empty, cut short, unreadable) would leave labels
// blank or shifted: it is restored from the installed copy, as a first start makes it, and
// the race director is told. Without an installed copy the program cannot go on.
bool LoadLanguage() {
  std::string path = platform::DataPath("SPRACHEN.TXT");
  std::vector<std::string> lines;
  bool read = ReadLines(path, lines);
  const int error = errno;
  if (!read && !platform::EntryExists("SPRACHEN.TXT")) {
    ui::ReportFileError("SPRACHEN.TXT", error);
    return false;
  }
  bool restored = !read || Damaged(lines);
  if (restored) {
    if (!RestoreLanguageFile())
      ui::FatalError("SPRACHEN.TXT ist leer oder unlesbar. Programm wird abgebrochen!");
    lines.clear();
    ReadLines(path, lines);
  }
  // A language whose block the file does not hold falls back to the first one.
  size_t first = static_cast<size_t>(settings.Language - 1) * kLanguageLines;
  if (settings.Language < 1 || first >= lines.size()) first = 0;
  for (int i = 0; i < kLanguageLines; ++i) {
    size_t n = first + static_cast<size_t>(i);
    const std::string line = n < lines.size() ? lines[n] : std::string();
    ui::SetText(i, line.size() > kTextPrefix ? std::string_view(line).substr(kTextPrefix) : "");
  }
  if (restored) TellRestored();
  return true;
}

void LoadResultPath() {
  bool found = false;
  std::string path = FirstLine(platform::DataPath("PFAD.INI"), found);
  // Without a stored folder, results go to the data folder.
  settings.ResultPath = path.empty() ? platform::DataDir() : path.substr(0, kResultPathLength);
}

void SaveResultPath() {
  std::string line = settings.ResultPath.substr(0, kResultPathLength) + "\r\n";
  if (int error = platform::ReplaceFileDurably("PFAD.INI", line)) ui::ReportFileError("", error);
}

void LoadServiceAccessCode() {
  bool found = false;
  std::string code = FirstLine(platform::DataPath(kServiceFile), found);
  while (!code.empty() && code.back() == ' ') code.pop_back();
  settings.ServiceAccessCode = code.empty() ? std::string(kDefaultAccessCode) : code.substr(0, 6);
}

}  // namespace settings
