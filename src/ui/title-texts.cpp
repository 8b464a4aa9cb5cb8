#include "ui/title-texts.h"

#include "karvelon-version.h"

namespace ui {

std::string ProductTitle = " KARVELON " KARVELON_VERSION " ";
// The contact lines are the same in every language: no words, only the addresses.
std::array<std::string, kMakerLines> MakerLine = {"TOLVA", "www.tolva.example",
                                                  "service@tolva.example"};
std::string VersionDate = KARVELON_VERSION_DATE;

}  // namespace ui
