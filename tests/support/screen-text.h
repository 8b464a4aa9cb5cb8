// Reading the screen model in tests: rows and columns as code page 437, cells' attributes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/console.h"

namespace testsupport {

inline std::string Row(int row) {
  return platform::ScreenRowCp437(row);
}
inline bool OnScreen(const std::string& text) {
  for (int row = 1; row <= 25; ++row)
    if (Row(row).find(text) != std::string::npos) return true;
  return false;
}
inline bool RowHas(int row, const std::string& text) {
  return Row(row).find(text) != std::string::npos;
}
// Columns x1 to x2 of a row, counted from 1.
inline std::string Cols(int row, int x1, int x2) {
  return Row(row).substr(x1 - 1, x2 - x1 + 1);
}
inline uint8_t Attr(int x, int y) {
  return platform::GetCell(x, y).attr;
}
inline uint8_t Ch(int x, int y) {
  return platform::GetCell(x, y).ch;
}

}  // namespace testsupport
