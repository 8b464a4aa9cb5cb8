/*
 * Keeps the language texts in a fixed table. Text and SetText ignore indices outside it, and
 * SetText cuts each stored text to 65 characters.
 */
#include "ui/texts.h"

namespace ui {

static std::array<std::string, kTextCount> text_table;

const std::string& Text(int n) {
  static const std::string empty;
  if (n < 0 || n >= kTextCount) return empty;
  return text_table[n];
}

void SetText(int n, std::string_view text) {
  if (n < 0 || n >= kTextCount) return;
  text_table[n] = std::string(text.substr(0, kTextLength));
}

void ClearTexts() {
  for (auto& t : text_table) t.clear();
}

}  // namespace ui
