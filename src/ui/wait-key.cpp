// Waiting for one particular key.
#include "ui/input.h"
#include "ui/screen.h"

namespace ui {

void WaitForKey(int code) {
  while (ReadMappedKey() != code) {
  }
}

}  // namespace ui
