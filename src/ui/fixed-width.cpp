// Texts fitted to a fixed width by filling, cutting or centring.
#include <algorithm>

#include "ui/screen.h"

namespace ui {

// Every width is clamped to 0..255, so a negative width gives an empty text.
constexpr int kMaxText = 255;

static int Width(int n) {
  return std::clamp(n, 0, kMaxText);
}

std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  // A text of spaces only, or an empty one, gives an empty string.
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string PadRight(std::string_view text, int n, char fill) {
  n = Width(n);
  std::string out(n, fill);
  out.replace(0, std::min<size_t>(text.size(), n), text.substr(0, n));
  return out;
}

std::string PadLeft(std::string_view text, int n, char fill) {
  n = Width(n);
  // A text that is too long keeps its left part.
  if (static_cast<int>(text.size()) >= n) return std::string(text.substr(0, n));
  std::string out(n, fill);
  out.replace(n - text.size(), text.size(), text);
  return out;
}

std::string CentreText(std::string_view text, int n, char fill) {
  n = Width(n);
  int length = static_cast<int>(text.size());
  // A text that is too long loses both ends: "abcdef" at width 4 gives "bcde".
  if (length >= n) return std::string(text.substr((length - n) / 2, n));
  std::string out(n, fill);
  // An odd leftover goes to the right: "abc" at width 8 has two fill characters before it and
  // three after.
  out.replace((n - length) / 2, length, text);
  return out;
}

}  // namespace ui
