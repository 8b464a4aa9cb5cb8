// The text file viewer: up to 1500 lines of a file in window 24, 21 at a time, with the
// line count on row 24, optionally closing by itself after the post-race wait.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/race-clock.h"
#include "platform/console.h"
#include "platform/durable-files.h"
#include "platform/files.h"
#include "results/file-viewer.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/screenfile.h"

namespace results {

namespace {

// The screen is saved under this name before viewing and loaded again afterwards.
constexpr const char* kScreenName = "DATEI.TMP";
constexpr int kStatusRow = 24;
constexpr int kTimerColumn = 73;
constexpr int kTimerWidth = 5;
constexpr int kPageStep = 20;  // one line of the old page stays in view
// The pause between key polls, taken only when no key is waiting.
constexpr int kIdleMs = 50;

// first and last are 1-based line numbers shown on the window's top and bottom rows.
struct View {
  std::vector<std::string> lines;
  bool more = false;  // the file went on past the last line kept
  int first = 1, last = kViewerRows;
};

// The whole path the messages show.
std::string FullPath(std::string_view name) {
  std::error_code ec;
  auto path = std::filesystem::absolute(platform::DataPath(name), ec).lexically_normal();
  return ec ? std::string(name) : path.string();
}

bool Refused(std::string_view name) {
  std::string ext = std::filesystem::path(std::string(name)).extension().string();
  for (char& c : ext)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return ext == ".EXE" || ext == ".COM";
}

// Lines end in LF or CR LF; each keeps at most 79 characters.
View ReadLines(std::string_view name) {
  // A file that cannot be read gives no lines. A last line without LF still counts, while a final
  // LF adds no empty line. Reading stops at kViewerMaxLines with more set.
  View view;
  std::string bytes;
  platform::ReadWholeFile(name, bytes);
  size_t start = 0;
  while (start < bytes.size()) {
    if (static_cast<int>(view.lines.size()) == kViewerMaxLines) {
      view.more = true;
      break;
    }
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kViewerLineWidth) line.resize(kViewerLineWidth);
    view.lines.push_back(std::move(line));
    start = end + 1;
  }
  return view;
}

int Count(const View& view) {
  return static_cast<int>(view.lines.size());
}

// Draws the bar on the full screen in its own colours, then restores the colours it found. The
// count is right-aligned in four columns from column 14.
void StatusBar(int count) {
  const int fg = ui::CurrentFg(), bg = ui::CurrentBg();
  ui::FullScreen();
  ui::SetColours(15, 3, false);
  ui::WriteAt(1, kStatusRow, std::string(80, ' '));
  ui::WriteAt(1, kStatusRow, " Anz.Zeilen:" + std::string(55, ' ') + "<Esc> = Ende ");
  char figure[8];
  std::snprintf(figure, sizeof figure, "%4d", count);
  ui::WriteAt(14, kStatusRow, figure);
  ui::SetColours(fg, bg, false);
}

void ShowLine(const View& view, int line) {
  const int row = line - view.first + 1;
  ui::WriteAt(1, row, view.lines[line - 1]);
}

void Redraw(const View& view) {
  platform::ClearWindow();
  for (int i = view.first; i <= view.last; ++i) ShowLine(view, i);
}

// The timer goes before the top line moves down: the top line's own text takes its place,
// so that a box drawn in the file keeps its corner.
void ClearTimer(const View& view) {
  const std::string& top = view.lines[static_cast<size_t>(view.first - 1)];
  const size_t from = kTimerColumn - 1;
  ui::WriteAt(kTimerColumn, 1,
              ui::PadRight(top.size() > from ? top.substr(from) : "", kTimerWidth));
}

// One key of a view with more lines than the window holds.
void Scroll(View& view) {
  // Up and Down insert or delete the window's top line, so only the one new line is drawn. PgUp
  // and PgDn move only when a whole step of 20 fits. With first at 15, PgUp does nothing.
  const ui::KeyFlags& k = ui::keys;
  if (k.KeyUp || k.KeyPgUp) ClearTimer(view);
  if (k.KeyUp && view.first > 1) {
    --view.first, --view.last;
    platform::MoveCursor(1, 1);
    platform::InsertLine();
    ShowLine(view, view.first);
  } else if (k.KeyDown && view.last < Count(view)) {
    ++view.first, ++view.last;
    platform::MoveCursor(1, 1);
    platform::DeleteLine();
    ShowLine(view, view.last);
  } else if (k.KeyPgUp && view.first - kPageStep >= 1) {
    view.first -= kPageStep, view.last -= kPageStep;
    Redraw(view);
  } else if (k.KeyPgDn && view.last + kPageStep <= Count(view)) {
    view.first += kPageStep, view.last += kPageStep;
    Redraw(view);
  }
}

// The clock restarts at midnight: with start 86390 and the clock at 5, -86385 + 86400 gives 15 s.
double Elapsed(double start) {
  double elapsed = core::ReadClock() - start;
  return elapsed < 0 ? elapsed + 86400 : elapsed;  // past midnight
}

// Scrolling is on only when the file has more lines than the window has rows; otherwise last is
// the line count. With the timer, the view closes once PostRaceWait seconds have passed.
void RunView(View& view, bool with_timer) {
  const bool scrolling = Count(view) > kViewerRows;
  view.last = scrolling ? kViewerRows : Count(view);
  ui::HideCursor();
  Redraw(view);
  const int wait = settings::settings.PostRaceWait;
  double start = core::ReadClock();
  for (;;) {
    ui::PollKeys();
    if (ui::keys.KeyEsc) break;
    if (with_timer) {
      const double elapsed = Elapsed(start);
      if (wait < elapsed) break;
      char left[16];
      std::snprintf(left, sizeof left, "%.1f ", wait - elapsed);
      ui::WriteAt(kTimerColumn, 1, left);
      // Any key sets the elapsed time back to half a second, so the wait starts over while keys
      // are pressed.
      if (ui::keys.KeyReady) start = core::ReadClock() - 0.5;
    }
    if (scrolling && ui::keys.KeyReady) Scroll(view);
    if (!ui::keys.KeyReady) platform::Idle(kIdleMs);
  }
  ui::ShowCursor();
}

void Refuse(const std::string& path) {
  ui::FullScreen();
  platform::ClearWindow();
  ui::WriteCentred(1, 80, 21, " Zu listende Datei: " + path + " ", true, false);
  ui::ErrorBox(".COM- bzw. .EXE-Dateien k\x94nnen nicht gelistet werden!");
}

}  // namespace

// The screen is saved first and loaded again at the end on every path. The missing-file box is
// placed by the path's length: a path of 20 characters starts it at column 19.
void ViewFile(std::string_view name, bool with_timer) {
  ui::SaveScreenFile(kScreenName, true);
  const std::string path = FullPath(name);
  if (Refused(name)) {
    Refuse(path);
  } else {
    ui::ClearStatusLine();
    ui::WriteCentred(1, 79, 25, "Datei wird geladen...", false, false);
    if (!ui::FileExists(name)) {
      ui::MessageBox(std::max(1, 29 - static_cast<int>(path.size()) / 2), 23, "",
                     "Datei " + path + " nicht vorhanden");
    } else {
      View view = ReadLines(name);
      ui::FullScreen();
      platform::ClearWindow();
      StatusBar(Count(view));
      // Rows 1 to 23 hold the lines; row 24 stays for the status bar.
      ui::DefineWindow(kViewerWindow, 1, 1, 80, 23, 1, ui::CurrentFg(), ui::CurrentBg(), "", "");
      if (view.more) ui::MessageBox(20, 19, "", "Zuviele Zeilen in der Quelldatei");
      RunView(view, with_timer);
    }
  }
  ui::LoadScreenFile(kScreenName, true);
  ui::FullScreen();
}

}  // namespace results
