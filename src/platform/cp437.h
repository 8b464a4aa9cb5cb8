// Code page 437 is the program's character set inside and in its files; text becomes
// UTF-8 only on its way to the terminal, a printer queue or an export.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

char32_t Cp437ToUnicode(uint8_t ch);
// 0 when the code point has no code page 437 equivalent.
uint8_t UnicodeToCp437(char32_t cp);
std::string Cp437ToUtf8(std::string_view cp437);
// Characters without an equivalent become '?'.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace platform
