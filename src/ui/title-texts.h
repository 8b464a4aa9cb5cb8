// The program's own name, maker and version date, as the top bar, the about page and the
// printouts show them.
#pragma once

#include <array>
#include <string>

namespace ui {

constexpr int kTitleLength = 27;
constexpr int kMakerLines = 3;
extern std::string ProductTitle;                        // " KARVELON 4.2 "
extern std::array<std::string, kMakerLines> MakerLine;  // the maker, then its contact lines
extern std::string VersionDate;                         // "21.11.2003"

}  // namespace ui
