// Pop-up windows stacked on top of one another, each keeping the cells it covers.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"
#include "ui/screen.h"
#include "ui/toolkit-state.h"

namespace ui {

namespace {

struct Rect {
  int x1, y1, x2, y2;
};

// One open pop-up. The windows form a linked stack through below with top as the newest, so
// CloseWindow restores the most recently opened window's cells first.
struct PopupWindow {
  std::unique_ptr<PopupWindow> below;
  Rect saved_clip;  // the state before the window opened
  int saved_column, saved_row;
  uint8_t saved_attr;
  std::string title;
  uint8_t title_attr, frame_attr;
  Rect outer;                         // frame included, cut at the screen edge
  std::vector<platform::Cell> cells;  // what the window covers, row by row
};

// top owns the whole stack; depth counts its entries and changes with each push and pop.
std::unique_ptr<PopupWindow> top;
int depth = 0;

constexpr size_t kMaxTitle = 63;

// Clamps each edge on its own. A rectangle wholly off the screen comes back inverted: x = 100 to
// 110 gives x1 = 100 and x2 = kColumns, so x1 > x2.
Rect CutToScreen(Rect r) {
  return {std::max(r.x1, 1), std::max(r.y1, 1), std::min(r.x2, platform::kColumns),
          std::min(r.y2, platform::kRows)};
}

// Appends row by row. RestoreCells walks the same rectangle in the same order and indexes cells by
// that order, so the two loops must stay alike. An inverted rectangle saves nothing.
void SaveCells(PopupWindow& w) {
  for (int y = w.outer.y1; y <= w.outer.y2; ++y)
    for (int x = w.outer.x1; x <= w.outer.x2; ++x) w.cells.push_back(platform::GetCell(x, y));
}

void RestoreCells(const PopupWindow& w) {
  size_t i = 0;
  for (int y = w.outer.y1; y <= w.outer.y2; ++y)
    for (int x = w.outer.x1; x <= w.outer.x2; ++x) platform::PutCell(x, y, w.cells[i++]);
}

// Drops cells beyond the screen, so a frame partly off the edge draws only its visible part.
void Put(int x, int y, char ch, uint8_t attr) {
  if (x < 1 || x > platform::kColumns || y < 1 || y > platform::kRows) return;
  platform::PutCell(x, y, {static_cast<uint8_t>(ch), attr});
}

// The six characters are used by position: 0, 2, 4 and 5 as the top-left, top-right, bottom-left
// and bottom-right corners, 1 for the horizontal edges and 3 for the vertical ones. r is the uncut
// frame, and Put clips each cell.
void DrawPopupFrame(const Rect& r, bool double_frame, uint8_t attr) {
  const char* c = double_frame ? "\xC9\xCD\xBB\xBA\xC8\xBC" : "\xDA\xC4\xBF\xB3\xC0\xD9";
  Put(r.x1, r.y1, c[0], attr);
  Put(r.x2, r.y1, c[2], attr);
  Put(r.x1, r.y2, c[4], attr);
  Put(r.x2, r.y2, c[5], attr);
  for (int x = r.x1 + 1; x < r.x2; ++x) {
    Put(x, r.y1, c[1], attr);
    Put(x, r.y2, c[1], attr);
  }
  for (int y = r.y1 + 1; y < r.y2; ++y) {
    Put(r.x1, y, c[3], attr);
    Put(r.x2, y, c[3], attr);
  }
}

void DrawPopupTitle(const PopupWindow& w, const Rect& r, int width) {
  std::string title = w.title.substr(0, std::max(width, 0));
  // Centres the title on the top line of the frame. Width 10 and a 4-character title give column =
  // (10 + 2 - 4) / 2 + 1 = 5, so the title starts at r.x1 + 4, with four frame cells on either
  // side.
  int column = (width + 2 - static_cast<int>(title.size())) / 2 + 1;
  for (size_t i = 0; i < title.size(); ++i)
    Put(r.x1 + column - 1 + static_cast<int>(i), r.y1, title[i], w.title_attr);
}

}  // namespace

namespace detail {
// Frees the stack one window at a time and puts no screen cells back.
void ResetPopups() {
  while (top) top = std::move(top->below);
  depth = 0;
}
}  // namespace detail

// A window too small to have an inside gets one cell, so that the clip window stays valid;
// parts beyond the screen edge are neither saved nor drawn.
void OpenWindow(int x, int y, int width, int height, std::string_view title, int title_attr,
                int frame_attr, int background, int foreground, bool double_frame) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  auto w = std::make_unique<PopupWindow>();
  // Clip window, cursor and attribute are saved before anything is drawn, because CloseWindow
  // gives back exactly these.
  platform::ClipWindow(w->saved_clip.x1, w->saved_clip.y1, w->saved_clip.x2, w->saved_clip.y2);
  w->saved_column = platform::CursorColumn();
  w->saved_row = platform::CursorRow();
  w->saved_attr = platform::TextAttr();
  w->title = std::string(title.substr(0, kMaxTitle));
  w->title_attr = static_cast<uint8_t>(title_attr);
  w->frame_attr = static_cast<uint8_t>(frame_attr);
  // The frame surrounds the inside. x = 5 with width 10 gives a frame from column 5 to 16 and an
  // inside from 6 to 15.
  Rect frame{x, y, x + width + 1, y + height + 1};
  w->outer = CutToScreen(frame);
  // Saved from the cut rectangle before drawing, so it matches what RestoreCells writes back.
  SaveCells(*w);
  // On a mono adapter the given title and frame attributes are replaced by 7.
  if (platform::IsMonoAdapter()) w->title_attr = w->frame_attr = 7;
  DrawPopupFrame(frame, double_frame, w->frame_attr);
  DrawPopupTitle(*w, frame, width);
  // Pushed before the colours and clip change, so a window whose inside is off the screen is still
  // on the stack and CloseWindow undoes it.
  w->below = std::move(top);
  top = std::move(w);
  ++depth;
  platform::SetBackColour(background);
  platform::SetTextColour(foreground);
  Rect inner = CutToScreen({x + 1, y + 1, x + width, y + height});
  // In this case the frame cells are saved and the colours set, but the clip window stays as it
  // was and nothing is cleared.
  if (inner.x1 > inner.x2 || inner.y1 > inner.y2) return;  // wholly off the screen
  platform::SetClipWindow(inner.x1, inner.y1, inner.x2, inner.y2);
  platform::ClearWindow();
}

// Does nothing with no window open. Otherwise it restores the covered cells, then the clip window,
// cursor and attribute saved at opening, and then pops.
void CloseWindow() {
  if (!top) return;
  RestoreCells(*top);
  const Rect& c = top->saved_clip;
  platform::SetClipWindow(c.x1, c.y1, c.x2, c.y2);
  platform::MoveCursor(top->saved_column, top->saved_row);
  platform::SetTextAttr(top->saved_attr);
  top = std::move(top->below);
  --depth;
}

int OpenWindowCount() {
  return depth;
}

}  // namespace ui
