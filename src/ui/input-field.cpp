// The typed input field of the data-entry forms: edits one field, and will not let it go
// until its text reads as the type asks.
#include <cmath>
#include <string>

#include "platform/console.h"
#include "ui/input.h"
#include "ui/numtext.h"
#include "ui/screen.h"

namespace ui {

namespace {

struct Field {
  std::string text;
  int idx = 0;  // characters before the cursor
  int x = 1, y = 1, width = 1;
  int len() const { return static_cast<int>(text.size()); }
};

// Every code the key table gives, Esc included; 225 stays the sharp s.
bool IsTableCode(uint8_t code) {
  return code >= 157 && code <= 250 && code != 225;
}

void Show(const Field& f) {
  std::string shown = f.text;
  shown.resize(f.width, ' ');
  WriteAt(f.x, f.y, shown);
}

void PlaceCursor(const Field& f) {
  platform::MoveCursor(f.x + f.idx, f.y);
}

// Editing keys; false for a key that is typed instead.
bool EditKey(Field& f, uint8_t code) {
  switch (code) {
    case kMkRight:
      f.idx < f.len() ? void(++f.idx) : Beep(1);
      return true;
    case kMkLeft:
      f.idx >= 1 ? void(--f.idx) : Beep(1);
      return true;
    case kMkHome:
      f.idx = 0;
      return true;
    case kMkEnd:
      f.idx = f.len();
      return true;
    case kMkDel:
      if (f.idx < f.len()) f.text.erase(f.idx, 1);
      break;
    case kMkIns:
      if (f.len() < f.width) f.text.insert(f.idx, 1, ' ');
      break;
    case 25:
      f.text.clear(), f.idx = 0;
      break;  // Ctrl+Y
    case 20:
      f.text.erase(f.idx);
      break;  // Ctrl+T
    case kMkBackspace:
      if (f.idx >= 1) f.text.erase(--f.idx, 1);
      break;
    default:
      return false;
  }
  Show(f);
  return true;
}

// Types one character; true when it filled the field and the field accepts itself.
bool TypeKey(Field& f, uint8_t code, bool no_auto_accept) {
  if (f.idx < f.len()) {
    f.text[f.idx++] = static_cast<char>(code);
  } else if (f.len() < f.width) {
    f.text += static_cast<char>(code);
    ++f.idx;
    if (f.len() == f.width && !no_auto_accept) {
      Show(f);
      return true;
    }
  }
  Show(f);
  return false;
}

int IntegerAt(const std::string& text, size_t from, size_t count) {
  return from < text.size() ? ParseInteger(text.substr(from, count)) : ParseInteger("");
}

// The check on leaving; it may also put the text into its standard form.
bool CheckField(std::string& text, int type) {
  switch (type) {
    case kFieldReal:
      ParseReal(text);
      return TakeConvError() == kConvOk;
    case kFieldInteger:
      ParseInteger(text);
      return TakeConvError() == kConvOk;
    case kFieldDate: {
      const std::string date =
          FormatDate(IntegerAt(text, 0, 2), IntegerAt(text, 3, 2), IntegerAt(text, 6, 4));
      TakeConvError();
      if (date == "00.00.0000") return false;
      text = date;
      return true;
    }
    case kFieldTime: {
      const int h = IntegerAt(text, 0, 2);
      bool ok = TakeConvError() == kConvOk;
      const int m = IntegerAt(text, 3, 2);
      ok = TakeConvError() == kConvOk && ok;
      const int s = IntegerAt(text, 6, 2);
      ok = TakeConvError() == kConvOk && ok;
      const std::string clock = FormatClock(h, m, s, 0, true, false);
      if (!ok || clock == "00:00:00") return false;
      text = clock;
      return true;
    }
    case kFieldYesNo: {
      if (text.empty()) return false;
      if (text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
      return text[0] == 'J' || text[0] == 'N';
    }
    default:
      return true;
  }
}

void ShowHelp(std::string_view help_text) {
  ClearStatusLine();
  const int column = static_cast<int>(std::trunc(39.0 - help_text.size() / 2.0)) + 1;
  WriteAtColour(column, 25, HelpColour, help_text);
}

int FieldWidth(int type, int width) {
  if (type == kFieldDate) return 10;
  if (type == kFieldTime) return 8;
  if (type == kFieldYesNo) return 1;
  return std::max(width, 1);
}

int NormalType(int type) {
  return type < kFieldText || type > kFieldYesNo ? kFieldText : type;
}

// The label and the text padded to the width; the field's place on the row.
Field LayOut(int x, int y, int width, int type, std::string_view label, std::string_view text) {
  Field f;
  f.width = FieldWidth(NormalType(type), width);
  f.x = x + static_cast<int>(label.size()) + 1;
  f.y = y;
  WriteAt(x, y, label);
  // A start text longer than the field would run past it on the screen.
  f.text = std::string(text.substr(0, f.width));
  Show(f);
  return f;
}

}  // namespace

void ShowInputField(int x, int y, int width, int type, std::string_view label,
                    std::string_view text) {
  LayOut(x, y, width, type, label, text);
}

InputResult InputField(int x, int y, int width, int type, bool cursor_at_start, bool highlight,
                       bool no_auto_accept, std::string_view label, std::string_view start_text,
                       std::string_view help_text) {
  type = NormalType(type);
  if (!help_text.empty()) ShowHelp(help_text);

  Field f = LayOut(x, y, width, type, label, start_text);
  const std::string old_text = f.text;
  f.idx = cursor_at_start ? 0 : f.len();
  if (highlight) {
    platform::SetBackColour(CurrentFg() & 7);
    WriteAt(f.x, f.y, std::string(f.width, ' '));
    platform::SetTextColour(CurrentBg());
  }
  Show(f);
  PlaceCursor(f);

  InputResult result;
  // A field that opens with the cursor at its start is typed over: the first character
  // replaces the whole text, as in any input field, instead of overwriting its start.
  bool first_key = cursor_at_start;
  for (;;) {
    const uint8_t code = ReadMappedKey();
    bool leave = false;
    if (code == 0 || EditKey(f, code)) {
      // Code 0 is an extended key the table does not know: nothing to type.
    } else if (code == kMkEnter || IsTableCode(code)) {
      // Esc, Enter and every other folded key leave once the text passes its check.
      result.exit_key = code;
      leave = true;
    } else {
      if (first_key) f.text.clear(), f.idx = 0;
      if (TypeKey(f, code, no_auto_accept)) {
        result.exit_key = kMkEnter;
        leave = true;
      }
    }
    first_key = false;
    if (leave) {
      if (CheckField(f.text, type)) break;
      // The box says Esc ends: a text that does not read gives way to the one there was.
      if (code == kMkEsc) {
        f.text = old_text;
        break;
      }
      BeepNow();
    }
    PlaceCursor(f);
  }
  if (highlight) RestoreColours();
  Show(f);
  PlaceCursor(f);
  if (!help_text.empty()) ClearStatusLine();
  result.text = f.text;
  return result;
}

}  // namespace ui
