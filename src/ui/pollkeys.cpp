// The menus' key poll: never waits, and names the one key it found by a flag.
#include "platform/console.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/menu-state.h"

namespace ui {

// Sets at most one flag. A LetterOfKey result other than a blank comes first. Otherwise a zero low
// byte with a high byte of 59 to 68 sets KeyF[high - 58], so 59 gives KeyF[1] and 68 gives
// KeyF[10]. Otherwise the whole word must match one case below exactly, and any other word sets
// nothing.
static void SetKeyFlag(uint16_t word) {
  const char letter = LetterOfKey(word);
  if (letter != ' ') {
    keys.KeyLetter = letter;
    return;
  }
  const int scan = word >> 8;
  if ((word & 0xFF) == 0 && scan >= 59 && scan <= 68) {
    keys.KeyF[scan - 58] = true;
    return;
  }
  switch (word) {
    case 80 * 256:
      keys.KeyDown = true;
      break;
    case 72 * 256:
      keys.KeyUp = true;
      break;
    case 77 * 256:
      keys.KeyRight = true;
      break;
    case 75 * 256:
      keys.KeyLeft = true;
      break;
    case 81 * 256:
      keys.KeyPgDn = true;
      break;
    case 73 * 256:
      keys.KeyPgUp = true;
      break;
    case 28 * 256 + 13:
      keys.KeyEnter = true;
      break;
    case 1 * 256 + 27:
      keys.KeyEsc = true;
      break;
    default:
      break;
  }
}

void PollKeys() {
  // Flags and repaint requests are reset on each call, so they last one poll; with no key waiting
  // it returns before reading anything.
  keys = KeyFlags{};
  ui::menu.RepaintBox = false;
  ui::menu.RepaintArea = false;
  if (!platform::KeyWaiting()) return;
  const uint16_t word = platform::ReadKeyWord();
  keys.KeyReady = true;
  keys.KeyWord = word;
  SetKeyFlag(word);
}

}  // namespace ui
