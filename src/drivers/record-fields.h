// The fields of the fixed records in the driver and track files: a text is a length byte
// followed by its maximum number of characters, a real is a real48.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace drivers {

// The text of a field; a length byte beyond the field counts as the whole field.
std::string GetText(const uint8_t* field, size_t max);
// Writes text cut to max, zero after it, unless the field already holds that text.
void PutText(std::string_view text, size_t max, uint8_t* field);
// Writes value unless the field already reads as it.
void PutReal(double value, uint8_t* field);

}  // namespace drivers
