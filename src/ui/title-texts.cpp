#include "ui/title-texts.h"

namespace ui {

std::string ProductTitle = " KARVELON 4.2 ";
// The contact lines are the same in every language: no words, only the addresses.
std::array<std::string, kMakerLines> MakerLine = {"TOLVA", "www.tolva.example",
                                                  "service@tolva.example"};
std::string VersionDate = "21.11.2003";

}  // namespace ui
