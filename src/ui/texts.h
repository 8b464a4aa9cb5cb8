// The language texts and the few settings the toolkit's boxes follow. The settings loader
// fills both; the toolkit only reads them.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace ui {

constexpr int kTextCount = 400;
constexpr int kTextLength = 65;

// Text n of the chosen language (0-399), code page 437; empty outside that range.
const std::string& Text(int n);
void SetText(int n, std::string_view text);  // cut to 65 characters
void ClearTexts();

struct ColourPair {
  int fg = 15;
  int bg = 0;
};

// Colour setting B serves message and number boxes, L pages, forms and menus (the main
// colours). The defaults are the colour preset, so boxes look right before settings load.
struct Palette {
  ColourPair box{0, 4};
  ColourPair page{0, 3};
  int chooser_bg = 2;  // colour setting N: choosers and the two-line choice box
  int lanes_in_use = 4;
};

}  // namespace ui
