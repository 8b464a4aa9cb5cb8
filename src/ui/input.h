// Keys and input: the folded key byte, the non-blocking key poll with its flags, the typed
// input field, the line editor with its history, the number box and the two menu actions.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ui {

// MappedKey codes of the keys the program names.
constexpr uint8_t kMkEnter = 13;
constexpr uint8_t kMkBackspace = 8;
constexpr uint8_t kMkEsc = 164;
constexpr uint8_t kMkF1 = 250;  // F1 ... F10 = 250 ... 241
constexpr uint8_t kMkHome = 173, kMkPgUp = 172, kMkEnd = 171, kMkPgDn = 170;
constexpr uint8_t kMkIns = 163, kMkDel = 162;
constexpr uint8_t kMkUp = 161, kMkDown = 160, kMkRight = 159, kMkLeft = 158;

// Folds scan code x 256 + character into the one-byte MappedKey.
uint8_t MapKeyWord(uint16_t word);
uint8_t ReadMappedKey();

struct KeyFlags {
  bool KeyReady = false;
  uint16_t KeyWord = 0;
  char KeyLetter = ' ';
  bool KeyEsc = false, KeyEnter = false;
  bool KeyUp = false, KeyDown = false, KeyLeft = false, KeyRight = false;
  bool KeyPgUp = false, KeyPgDn = false;
  std::array<bool, 11> KeyF{};  // KeyF[1] ... KeyF[10]; slot 0 unused
};
void PollKeys();
// The letter A-Z that a key word stands for on the German layout, or ' '.
char LetterOfKey(uint16_t word);

enum FieldType {
  kFieldText = 0,
  kFieldReal = 1,
  kFieldInteger = 2,
  kFieldDate = 3,
  kFieldTime = 4,
  kFieldYesNo = 5
};

struct InputResult {
  std::string text;
  uint8_t exit_key = 0;  // MappedKey
};
// With the cursor at the start, the first typed character replaces the text. A text that
// does not pass its type's check keeps the field open, except after Esc, which leaves it
// with the start text.
InputResult InputField(int x, int y, int width, int type, bool cursor_at_start, bool highlight,
                       bool no_auto_accept, std::string_view label, std::string_view start_text,
                       std::string_view help_text);
// The field as InputField lays it out, without editing: a form shows every field at once.
void ShowInputField(int x, int y, int width, int type, std::string_view label,
                    std::string_view text);

// The line editor; its history, function-key handlers and key flags are in ui/globals.h,
// shared by all calls.
constexpr int kHistorySlots = 11;
using FunctionKeyHandler = void (*)();
void ResetLineEditor();
std::string EditLine(std::string_view start_text, int x, int y, int width, bool upper_case,
                     bool bell_on_refusal, bool clear_on_first_key, bool insert_mode);

int ClampedInt(std::string_view text, int min, int max);
bool EndedWithEsc();  // the last line edit was left with Esc
// Esc keeps value (clamped into the limits).
int NumberBox(int value, std::string_view title, std::string_view label, int x, int y, int width,
              int min, int max);
int EditNumber(int x, int y, int width, int value, int min, int max, std::string_view label);
bool ToggleOption(bool flag);

}  // namespace ui
