/*
 * Reads and writes fields made of a length byte followed by up to max characters. Both writers
 * leave a field untouched when it already reads as the new value, so unchanged fields keep their
 * bytes, padding included.
 */
#include "drivers/record-fields.h"

#include <algorithm>

#include "platform/real48.h"

namespace drivers {

std::string GetText(const uint8_t* field, size_t max) {
  size_t n = std::min<size_t>(field[0], max);
  return std::string(reinterpret_cast<const char*>(field + 1), n);
}

void PutText(std::string_view text, size_t max, uint8_t* field) {
  text = text.substr(0, max);
  if (field[0] <= max && GetText(field, max) == text) return;
  field[0] = static_cast<uint8_t>(text.size());
  std::fill(field + 1, field + 1 + max, uint8_t{0});
  std::copy(text.begin(), text.end(), field + 1);
}

void PutReal(double value, uint8_t* field) {
  if (platform::GetReal48(field) == value) return;
  platform::PutReal48(value, field);
}

}  // namespace drivers
