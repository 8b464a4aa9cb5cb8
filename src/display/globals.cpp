/*
 * Holds the single DisplayState instance; ResetGlobals overwrites it with a default-constructed
 * one.
 */
#include "display/globals.h"

namespace display {

DisplayState Display;

void ResetGlobals() {
  Display = DisplayState{};
}

}  // namespace display
