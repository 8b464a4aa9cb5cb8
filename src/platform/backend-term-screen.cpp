// Presents the screen model on the terminal: code page 437 as Unicode, PC colours as
// colour pairs, the cursor where the model has it. A terminal smaller than 80 x 25 shows a
// request to enlarge it instead.
#define _XOPEN_SOURCE_EXTENDED 1
#include <curses.h>

#include <array>
#include <cstring>
#include <cwchar>
#include <string>

#include "platform/backend-term.h"
#include "platform/console.h"
#include "platform/cp437.h"

namespace platform {

enum class ColourMode { kMono, kEight, kSixteen };

static ColourMode colour_mode = ColourMode::kMono;
static std::array<wchar_t, 256> glyphs{};
static bool force_redraw = true;
static uint64_t shown_generation = 0;

// PC colour numbers run blue-green-red, curses' red-green-blue.
static constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                           COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Pair numbers are chosen so that light grey on black, the start attribute, is pair 0.
static short PairOf(int fg, int bg) {
  if (colour_mode == ColourMode::kSixteen) return static_cast<short>(bg * 16 + (fg ^ 7));
  return static_cast<short>(bg * 8 + ((fg & 7) ^ 7));
}

static void InitPairs() {
  int foregrounds = colour_mode == ColourMode::kSixteen ? 16 : 8;
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < foregrounds; ++fg) {
      short pair = PairOf(fg, bg);
      if (pair == 0) continue;
      short colour = kCursesColour[fg & 7];
      if (fg > 7) colour = static_cast<short>(colour + 8);
      init_pair(pair, colour, kCursesColour[bg]);
    }
  }
}

// A glyph the terminal would draw wider or not at all would shift the rest of the row.
static void InitGlyphs() {
  for (int ch = 0; ch < 256; ++ch) {
    auto wc = static_cast<wchar_t>(Cp437ToUnicode(static_cast<uint8_t>(ch)));
    if (wc == 0) wc = L' ';
    if (wcwidth(wc) != 1) wc = L'?';
    glyphs[ch] = wc;
  }
}

void term::SetUpColours() {
  InitGlyphs();
  colour_mode = ColourMode::kMono;
  if (has_colors() && start_color() == OK) {
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    if (COLORS >= 16 && COLOR_PAIRS >= 128) {
      colour_mode = ColourMode::kSixteen;
    } else if (COLOR_PAIRS >= 64) {
      colour_mode = ColourMode::kEight;
    }
  }
  if (colour_mode != ColourMode::kMono) InitPairs();
  SetDisplayKind(colour_mode != ColourMode::kMono, false);
}

void term::ForceRedraw() {
  force_redraw = true;
}

static void SetCellChar(cchar_t& out, uint8_t ch, uint8_t attr) {
  int fg = attr & 0x0F, bg = (attr >> 4) & 7;
  attr_t flags = (attr & 0x80) ? A_BLINK : A_NORMAL;
  short pair = 0;
  if (colour_mode == ColourMode::kMono) {
    if (bg != 0) flags |= A_REVERSE;
    if (fg > 7) flags |= A_BOLD;
  } else {
    pair = PairOf(fg, bg);
    if (colour_mode == ColourMode::kEight && fg > 7) flags |= A_BOLD;
  }
  wchar_t text[2] = {glyphs[ch], L'\0'};
  setcchar(&out, text, flags, pair, nullptr);
}

// What the terminal shows, as last handed to curses: a present hands over only the cells
// that differ from it, so a screen that did not change costs curses nothing to compare.
struct Shown {
  bool valid = false;  // false: the terminal shows something else (start, resize, restore)
  std::array<uint8_t, kImageBytes> image{};
  int cursor_x = 0, cursor_y = 0;  // 1-based; 0 when hidden
};

static Shown shown;

// Hands curses the cells that changed; true when there were any.
static bool DrawChangedCells() {
  static std::array<uint8_t, kImageBytes> now;
  ReadScreen(now.data());
  constexpr size_t kRowBytes = 2 * kColumns;
  bool drawn = false;
  cchar_t out;
  for (int y = 0; y < kRows; ++y) {
    const uint8_t* row = now.data() + y * kRowBytes;
    uint8_t* was = shown.image.data() + y * kRowBytes;
    if (shown.valid && std::memcmp(row, was, kRowBytes) == 0) continue;
    for (int x = 0; x < kColumns; ++x) {
      const uint8_t* p = row + 2 * x;
      uint8_t* q = was + 2 * x;
      if (shown.valid && p[0] == q[0] && p[1] == q[1]) continue;
      q[0] = p[0], q[1] = p[1];
      SetCellChar(out, p[0], p[1]);
      mvadd_wch(y, x, &out);  // the bottom-right cell of an 80 x 25 terminal reports ERR
      drawn = true;
    }
  }
  return drawn;
}

// True when the cursor moved or showed or hid; a drawn cell moves curses' cursor too, so it
// is put back whenever anything was drawn.
static bool PlaceCursor(bool drawn) {
  int x1, y1, x2, y2;
  ClipWindow(x1, y1, x2, y2);
  int x = x1 + CursorColumn() - 1, y = y1 + CursorRow() - 1;
  bool visible =
      GetCursorShape() != kCursorHidden && x >= 1 && x <= kColumns && y >= 1 && y <= kRows;
  if (!visible) x = y = 0;
  bool moved = !shown.valid || x != shown.cursor_x || y != shown.cursor_y;
  if (!moved && !drawn) return false;
  if (moved) curs_set(visible ? 1 : 0);
  if (visible) move(y - 1, x - 1);
  shown.cursor_x = x, shown.cursor_y = y;
  return true;
}

// True when the terminal needs a refresh.
static bool DrawModel() {
  bool drawn = DrawChangedCells();
  bool changed = PlaceCursor(drawn);
  shown.valid = true;
  return drawn || changed;
}

// The request is code page 437 like every text of the program.
static void DrawEnlargeRequest() {
  attrset(A_NORMAL);
  color_set(0, nullptr);
  erase();
  std::string size = "(jetzt " + std::to_string(COLS) + " x " + std::to_string(LINES) + ")";
  const std::string lines[] = {
      Cp437ToUtf8("Bitte das Terminal auf mindestens"),
      Cp437ToUtf8("80 x 25 Zeichen vergr\x94\xe1"
                  "ern."),
      size,
  };
  int top = LINES / 2 - 1;
  for (int i = 0; i < 3; ++i) {
    int width = 0;
    for (char c : lines[i]) width += (static_cast<uint8_t>(c) & 0xC0) != 0x80;
    int left = COLS > width ? (COLS - width) / 2 : 0;
    mvaddstr(top + i < 0 ? 0 : top + i, left, lines[i].c_str());
  }
  curs_set(0);
}

void PresentScreen() {
  if (!term::Active()) return;
  uint64_t generation = ScreenGeneration();
  if (!force_redraw && generation == shown_generation) return;
  bool refresh_needed = true;
  if (force_redraw) {
    clearok(curscr, TRUE);
    shown.valid = false;
  }
  if (LINES < kRows || COLS < kColumns) {
    DrawEnlargeRequest();
    shown.valid = false;  // the model goes back whole once the terminal is large enough
  } else {
    if (force_redraw) erase();
    refresh_needed = DrawModel() || force_redraw;
  }
  force_redraw = false;
  shown_generation = generation;
  if (refresh_needed) refresh();
}

}  // namespace platform
