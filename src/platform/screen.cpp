// The screen model: 80 x 25 cells, the clip window, the cursor and the text attribute.
// Both backends share it; the terminal backend only presents what is here.
#include <algorithm>
#include <array>
#include <cstring>

#include "platform/console.h"
#include "platform/cp437.h"

namespace platform {

static std::array<Cell, kColumns * kRows> cells;
static int win_x1 = 1, win_y1 = 1, win_x2 = kColumns, win_y2 = kRows;
static int cur_x = 1, cur_y = 1;  // absolute
static uint8_t attr = kStartAttr;
static int cursor_shape = kCursorNormal;
static bool colour_display = true;
static bool mono_adapter = false;
static uint64_t generation = 1;

static Cell& At(int x, int y) {
  return cells[(y - 1) * kColumns + (x - 1)];
}

static void BlankRow(int y, int x1, int x2) {
  for (int x = x1; x <= x2; ++x) At(x, y) = Cell{' ', attr};
}

static void CopyRow(int from_y, int to_y) {
  for (int x = win_x1; x <= win_x2; ++x) At(x, to_y) = At(x, from_y);
}

static void ScrollUp(int top_y) {
  for (int y = top_y; y < win_y2; ++y) CopyRow(y + 1, y);
  BlankRow(win_y2, win_x1, win_x2);
}

static void ScrollDown(int top_y) {
  for (int y = win_y2; y > top_y; --y) CopyRow(y - 1, y);
  BlankRow(top_y, win_x1, win_x2);
}

static void Changed() {
  ++generation;
}

void SetClipWindow(int x1, int y1, int x2, int y2) {
  if (x1 < 1 || y1 < 1 || x2 > kColumns || y2 > kRows || x1 > x2 || y1 > y2) return;
  win_x1 = x1, win_y1 = y1, win_x2 = x2, win_y2 = y2;
  cur_x = x1, cur_y = y1;
  Changed();
}

void ClipWindow(int& x1, int& y1, int& x2, int& y2) {
  x1 = win_x1, y1 = win_y1, x2 = win_x2, y2 = win_y2;
}

void ClearWindow() {
  for (int y = win_y1; y <= win_y2; ++y) BlankRow(y, win_x1, win_x2);
  cur_x = win_x1, cur_y = win_y1;
  Changed();
}

void ClearToLineEnd() {
  BlankRow(cur_y, std::min(cur_x, win_x2), win_x2);
  Changed();
}

void InsertLine() {
  ScrollDown(cur_y);
  Changed();
}

void DeleteLine() {
  ScrollUp(cur_y);
  Changed();
}

void MoveCursor(int column, int row) {
  int x = win_x1 + column - 1, y = win_y1 + row - 1;
  if (column < 1 || row < 1 || x > win_x2 || y > win_y2) return;
  cur_x = x, cur_y = y;
  Changed();
}

int CursorColumn() {
  return cur_x - win_x1 + 1;
}
int CursorRow() {
  return cur_y - win_y1 + 1;
}

void SetTextColour(int colour) {
  int fg = colour & 0x0F;
  int blink = colour > 15 ? 0x80 : 0;
  attr = static_cast<uint8_t>((attr & 0x70) | fg | blink);
}

void SetBackColour(int colour) {
  attr = static_cast<uint8_t>((attr & 0x8F) | ((colour & 7) << 4));
}
void ResetTextAttr() {
  attr = kStartAttr;
}
uint8_t TextAttr() {
  return attr;
}
void SetTextAttr(uint8_t a) {
  attr = a;
}

// A line that runs past the bottom scrolls only when something is written below it, so the
// bottom-right cell can be written without moving the screen.
static void NewLine() {
  cur_x = win_x1;
  if (cur_y < win_y2) {
    ++cur_y;
  } else {
    ScrollUp(win_y1);
  }
}

// Every byte is its code page 437 glyph: a CR, LF or BS inside a stored name is drawn, not
// obeyed, so no stored text moves the cursor (the bell has its own call).
static void PutChar(uint8_t ch) {
  if (cur_x > win_x2) NewLine();
  At(cur_x, cur_y) = Cell{ch, attr};
  ++cur_x;
  // Keep the cursor inside the window unless the window's last cell was written.
  if (cur_x > win_x2 && cur_y < win_y2) NewLine();
}

void PutText(std::string_view cp437) {
  for (char c : cp437) PutChar(static_cast<uint8_t>(c));
  Changed();
}

void ReadScreen(uint8_t* image) {
  for (size_t i = 0; i < cells.size(); ++i) {
    image[2 * i] = cells[i].ch;
    image[2 * i + 1] = cells[i].attr;
  }
}

void WriteScreen(const uint8_t* image) {
  for (size_t i = 0; i < cells.size(); ++i) cells[i] = Cell{image[2 * i], image[2 * i + 1]};
  Changed();
}

Cell GetCell(int x, int y) {
  if (x < 1 || y < 1 || x > kColumns || y > kRows) return Cell{};
  return At(x, y);
}

void PutCell(int x, int y, Cell cell) {
  if (x < 1 || y < 1 || x > kColumns || y > kRows) return;
  At(x, y) = cell;
  Changed();
}

int GetCursorShape() {
  return cursor_shape;
}

void SetCursorShape(int shape) {
  cursor_shape = shape;
  Changed();
}

bool IsColourDisplay() {
  return colour_display;
}
bool IsMonoAdapter() {
  return mono_adapter;
}

void SetDisplayKind(bool colour, bool mono) {
  colour_display = colour;
  mono_adapter = mono;
}

void ResetScreenModel() {
  win_x1 = 1, win_y1 = 1, win_x2 = kColumns, win_y2 = kRows;
  attr = kStartAttr;
  cursor_shape = kCursorNormal;
  ClearWindow();
}

std::string ScreenRowCp437(int row) {
  std::string s;
  if (row < 1 || row > kRows) return s;
  for (int x = 1; x <= kColumns; ++x) s += static_cast<char>(At(x, row).ch);
  return s;
}

std::string ScreenRowUtf8(int row) {
  return Cp437ToUtf8(ScreenRowCp437(row));
}

uint64_t ScreenGeneration() {
  return generation;
}

}  // namespace platform
