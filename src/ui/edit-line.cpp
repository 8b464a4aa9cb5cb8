// The line editor of the number box: overwrite or insert, a shared history of earlier
// lines, and ten replaceable function-key handlers.
#include <algorithm>
#include <string>

#include "platform/console.h"
#include "ui/globals.h"
#include "ui/input.h"

namespace ui {

// Caps both the line width and the start text stored in the history at 82 characters.
constexpr size_t kHistoryLength = 82;

// The state of one EditLine call; slot starts at 0, the line being edited, and larger slots are
// older lines.
struct Line {
  std::string text;
  int pos = 0;  // cursor index: characters before it
  int x = 1, y = 1, width = 1;
  bool insert = true;
  int slot = 0;  // history slot last taken
};

// The cursor's last place: after the text, or on its last character when it fills the width.
static int EndPos(const Line& line) {
  // With width 10, a 4-character text puts the cursor at 4 and a 10-character text at 9.
  return std::min(static_cast<int>(line.text.size()), line.width - 1);
}

static void Show(const Line& line) {
  platform::SetCursorShape(platform::kCursorHidden);
  std::string shown = line.text;
  shown.resize(line.width, ' ');
  platform::MoveCursor(line.x, line.y);
  platform::PutText(shown);
  platform::MoveCursor(line.x + line.pos, line.y);
  // The cursor is always the normal shape while editing; EditLine gives the caller's own shape
  // back at the end.
  platform::SetCursorShape(platform::kCursorNormal);
}

static void TakeText(Line& line, const std::string& text) {
  line.text = text.substr(0, line.width);
  line.pos = EndPos(line);
}

static uint8_t UpperCase(uint8_t ch) {
  if (ch >= 'a' && ch <= 'z') return ch - 'a' + 'A';
  switch (ch) {
    case 0x84:
      return 0x8E;  // ä
    case 0x94:
      return 0x99;  // ö
    case 0x81:
      return 0x9A;  // ü
    case 0x82:
      return 0x90;  // é
    case 0x86:
      return 0x8F;  // å
    case 0x87:
      return 0x80;  // ç
    case 0x91:
      return 0x92;  // æ
    case 0xA4:
      return 0xA5;  // ñ
    default:
      return ch;
  }
}

// Each returns false when the action is refused.
static bool ExtendedKey(Line& line, int scan) {
  const int len = static_cast<int>(line.text.size());
  switch (scan) {
    case 77:  // Right
      // The cursor may stand just after the text, but never beyond the last column.
      if (line.pos >= len || line.pos >= line.width - 1) return false;
      ++line.pos;
      return true;
    case 75:  // Left
      if (line.pos == 0) return false;
      --line.pos;
      return true;
    case 71:
      line.pos = 0;
      return true;  // Home
    case 79:
      line.pos = EndPos(line);
      return true;  // End
    case 83:        // Del
      if (line.pos >= len) return false;
      line.text.erase(line.pos, 1);
      return true;
    case 82:
      line.insert = !line.insert;
      return true;  // Ins
    case 72:        // Up: older
      // Up and Down take a whole history line, cut to the width, with the cursor at its end.
      if (line.slot >= kHistorySlots - 1) return false;
      TakeText(line, EditHistory[++line.slot]);
      return true;
    case 80:  // Down: newer
      if (line.slot <= 0) return false;
      TakeText(line, EditHistory[--line.slot]);
      return true;
    default:
      break;
  }
  if (scan >= 59 && scan <= 68) {
    // F1 to F10 (scans 59 to 68) call handlers [1] to [10]; a handler sees and may replace the
    // line in EditHistory[0], which is read back and cut to the width.
    EditHistory[0] = line.text;
    if (FunctionKeyHandler handler = FunctionKeyHandlers[scan - 58]) handler();
    line.text = EditHistory[0].substr(0, line.width);
    line.pos = std::min(line.pos, EndPos(line));
  }
  return true;
}

static bool TypeCharacter(Line& line, uint8_t ch, bool upper_case) {
  const int len = static_cast<int>(line.text.size());
  // Insert refuses a character once the text fills the width.
  if (line.insert && len >= line.width) return false;
  if (!line.insert && line.pos >= line.width) return false;
  if (upper_case) ch = UpperCase(ch);
  if (line.insert || line.pos >= len) {
    line.text.insert(line.text.begin() + line.pos, static_cast<char>(ch));
  } else {
    line.text[line.pos] = static_cast<char>(ch);
  }
  // On the last column the cursor stays put, so the next overwrite replaces the last character.
  if (line.pos < line.width - 1) ++line.pos;
  return true;
}

static bool OrdinaryKey(Line& line, uint8_t ch, bool upper_case) {
  if (ch == 8) {
    if (line.pos == 0) return false;
    line.text.erase(--line.pos, 1);
    return true;
  }
  if (ch >= 32) return TypeCharacter(line, ch, upper_case);
  return true;  // other control characters do nothing
}

std::string EditLine(std::string_view start_text, int x, int y, int width, bool upper_case,
                     bool bell_on_refusal, bool clear_on_first_key, bool insert_mode) {
  // Each call shifts the history one slot older, dropping the oldest, and puts the start text in
  // slot 0.
  std::move_backward(EditHistory.begin(), EditHistory.end() - 1, EditHistory.end());
  EditHistory[0] = std::string(start_text.substr(0, kHistoryLength));
  Line line;
  line.x = x;
  line.y = y;
  line.width = std::clamp(width, 1, static_cast<int>(kHistoryLength));
  line.insert = insert_mode;
  TakeText(line, std::string(start_text));
  const int shape = platform::GetCursorShape();
  bool first_key = true;
  Show(line);
  for (;;) {
    const uint16_t word = platform::ReadKeyWord();
    const uint8_t ch = word & 0xFF;
    // The key is also left in the globals: a zero low byte marks an extended key, whose value is
    // the high byte.
    SteuerTaste = ch == 0;
    TastenWert = SteuerTaste ? word >> 8 : ch;
    bool done = true;
    if (SteuerTaste) {
      done = ExtendedKey(line, TastenWert);
    } else {
      // Only an ordinary first key clears the start text; pressing an extended key first, such as
      // an arrow, keeps it.
      if (clear_on_first_key && first_key && ch != 13) TakeText(line, "");
      if (ch == 13 || ch == 27) {
        // Esc returns an empty string and stores it as the newest history line.
        if (ch == 27) line.text.clear();
        break;
      }
      done = OrdinaryKey(line, ch, upper_case);
    }
    first_key = false;
    if (!done && bell_on_refusal) platform::RingBell();
    Show(line);
  }
  // The next call's shift moves this final text into slot 1.
  EditHistory[0] = line.text;
  platform::SetCursorShape(shape);
  return line.text;
}

}  // namespace ui
