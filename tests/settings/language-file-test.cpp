// The shipped language file: three blocks of 400 texts that must fit the places the
// program puts them. Read byte for byte here, independent of the loader.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kTextCount = 400;
constexpr int kLanguages = 3;
constexpr std::size_t kPrefix = 6;
constexpr std::size_t kMaxText = 65;
const char kLetters[kLanguages] = {'D', 'E', 'N'};
const char* const kNames[kLanguages] = {"German", "English", "Dutch"};

// Numbers no screen, list or message ever shows; they may stay empty.
const std::set<int> kUnused = {0,   22,  23,  28,  36,  39,  43,  48,  49,  50,  52,  54,  61,
                               63,  69,  70,  71,  72,  73,  74,  75,  117, 118, 141, 175, 201,
                               206, 216, 227, 231, 232, 233, 234, 235, 236, 237, 245, 259, 278,
                               283, 291, 292, 293, 295, 296, 321, 356, 373, 381, 382, 389, 399};

struct Room {
  int text;
  std::size_t width;
};

// The hard width of every fixed-width place a text is put into. Toggle labels carry
// the two blanks that make room for the X/- mark in column 2 of their row.
// clang-format off
const Room kRooms[] = {
    // colour names: letter and ": " from column 50, the number field at column 75
    {1, 22}, {2, 22}, {3, 22}, {4, 22}, {5, 22}, {6, 22}, {7, 22}, {8, 22}, {9, 22}, {10, 22},
    {11, 22}, {12, 22}, {279, 22}, {280, 22}, {281, 22},
    // colour key page: the edit label between "A: " at column 50 and the field at 75
    {17, 21}, {18, 21},
    // settings menu rows (39 wide after the leading blank) and its value columns
    {24, 38}, {29, 31}, {37, 19}, {64, 31}, {113, 38}, {267, 38}, {269, 31}, {275, 38}, {276, 38},
    // display page (40 wide)
    {55, 39}, {56, 39}, {205, 39}, {277, 39}, {359, 39}, {360, 39}, {376, 39}, {380, 39},
    // colour sub-page
    {26, 21}, {27, 21},
    // printer, printout options, driver, start and club pages
    {19, 38}, {59, 38}, {60, 38}, {282, 38}, {284, 38}, {358, 9}, {158, 24}, {159, 24}, {160, 24},
    {288, 40}, {289, 40}, {312, 40}, {313, 40}, {20, 38}, {21, 38}, {62, 38}, {377, 38}, {378, 38},
    {30, 38}, {32, 38}, {260, 38}, {302, 38}, {322, 38}, {390, 36}, {391, 36}, {392, 36}, {364, 36},
    {33, 38}, {315, 38},
    // race options page (padded to 46, numbers at column 39)
    {31, 45}, {76, 45}, {77, 45}, {78, 45}, {79, 45}, {82, 45}, {85, 45}, {178, 45}, {218, 45},
    {374, 45}, {383, 45}, {84, 37}, {179, 37}, {273, 37}, {274, 37},
    // number-box labels
    {51, 46}, {53, 35}, {67, 35}, {68, 34},
    // menu labels (23 wide with the leading blank), choosers (20 wide), top bar (18)
    {47, 22}, {92, 22}, {93, 22}, {96, 22}, {97, 22}, {103, 22}, {104, 22}, {105, 22}, {114, 22},
    {116, 22}, {133, 12}, {136, 22}, {224, 22}, {253, 22}, {320, 22}, {35, 19}, {88, 19}, {98, 19},
    {99, 19}, {109, 19}, {110, 19}, {111, 19}, {254, 19}, {89, 18}, {91, 18}, {94, 18}, {95, 18},
    {248, 24}, {250, 24}, {251, 24}, {252, 24}, {249, 19}, {262, 19},
    // value-label captions (padded to 14) and the lap unit of the race-by-laps label (the
    // 23 columns of the menu label leave it three)
    {34, 14}, {87, 14}, {102, 14}, {106, 14}, {107, 14}, {108, 14}, {115, 5}, {189, 3}, {86, 20},
    // race screen: label column, ranking marks, lane names, clock line, information line
    {120, 12}, {122, 12}, {123, 12}, {124, 12}, {125, 12}, {126, 12}, {127, 12}, {134, 4}, {135, 5},
    {65, 6}, {388, 6}, {209, 8}, {365, 7}, {366, 7}, {367, 7}, {368, 7}, {369, 7}, {370, 7},
    {371, 7}, {372, 7}, {138, 14}, {139, 8}, {142, 26}, {143, 18}, {145, 20}, {146, 10}, {144, 27},
    {317, 50},
    // table labels of the printed lists
    {119, 10}, {121, 10}, {128, 10}, {129, 10}, {130, 10}, {131, 10}, {132, 10}, {207, 10},
    {208, 10}, {294, 10}, {297, 10}, {156, 10}, {193, 6}, {238, 5}, {46, 6}, {210, 7}, {242, 16},
    {243, 16}, {244, 8}, {247, 9}, {42, 12}, {299, 12}, {300, 12}, {301, 12}, {384, 10}, {219, 21},
    // track columns and forms
    {163, 33}, {166, 11}, {167, 7}, {168, 7}, {169, 21}, {170, 11}, {171, 8}, {191, 7}, {194, 13},
    {195, 28},
    // driver fields and free-field titles
    {196, 8}, {197, 4}, {198, 8}, {199, 11}, {246, 7}, {290, 7}, {307, 7},
    // key bars of the driver, entry-list and track screens
    {180, 12}, {182, 11}, {183, 9}, {184, 11}, {185, 11}, {186, 12}, {187, 12}, {188, 46},
    {192, 20}, {202, 16}, {203, 19}, {204, 14}, {38, 16}, {379, 16},
    // boxes and their hint lines
    {25, 40}, {41, 47}, {44, 19}, {212, 19}, {174, 25}, {226, 34}, {229, 13}, {240, 40}, {241, 38},
    {255, 38}, {256, 40}, {271, 50}, {272, 48}, {306, 31}, {314, 26}, {316, 23}, {318, 15},
    {319, 20}, {327, 19}, {190, 24}, {200, 24}, {220, 25},
    // information box lines
    {330, 59}, {331, 59}, {332, 59}, {333, 59}, {334, 59}, {335, 59}, {336, 59},
};
// clang-format on

// Texts written side by side in one place, with the blanks the program puts between them.
struct Joined {
  std::vector<int> texts;
  std::string between;
  std::size_t fixed;  // characters the program adds besides `between`
  std::size_t width;
};

// clang-format off
const Joined kJoined[] = {
    {{361, 58, 40, 112}, "", 0, 36},  // start procedure pictures 1 to 4
    {{361, 58, 361, 112}, "", 0, 36},
    {{40, 58, 40, 112}, "", 0, 36},
    {{40, 58, 361, 112}, "", 0, 36},
    {{110, 80}, " ", 0, 19},   // series limit kind 2 in the 20-wide chooser
    {{103, 114}, " ", 0, 22},  // start item of the qualifying page
    {{30, 303}, " ", 3, 38},   // random countdown rows: label + " s "
    {{30, 304}, " ", 3, 38},
    {{393, 390}, " ", 0, 38},  // start-light row
    {{393, 391}, " ", 0, 38},
    {{393, 392}, " ", 0, 38},
    {{290, 128}, " / ", 0, 40},  // printout options 1 to 4
    {{290, 285}, " / ", 0, 40},
    {{290, 286}, " / ", 0, 40},
    {{290, 287}, " / ", 0, 40},
    {{255, 257}, "", 1, 40},        // distance result box, line 3
    {{214, 230, 225}, " ", 3, 60},  // line-up hint with the preparation timer (" -  ")
    {{228, 270}, "", 0, 60},        // line-up second hint row
    {{266, 229}, "", 13, 58},       // pause countdown, time at column 60
    {{261, 297}, " ", 17, 40},      // information page: version "42c09" and date
    {{81, 213}, " ", 0, 40},        // ready box, line 4
};
// clang-format on

std::vector<std::string> ReadLines(std::string& error) {
  std::ifstream in(KARVELON_SOURCE_DATA_DIR "/SPRACHEN.TXT", std::ios::binary);
  if (!in) {
    error = "cannot open " KARVELON_SOURCE_DATA_DIR "/SPRACHEN.TXT";
    return {};
  }
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < data.size()) {
    const std::size_t end = data.find("\r\n", start);
    if (end == std::string::npos) {
      error = "the last line does not end with CR LF";
      return {};
    }
    lines.push_back(data.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

class ShippedLanguageFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    lines_ = ReadLines(error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(lines_.size(), static_cast<std::size_t>(kLanguages * kTextCount));
  }

  std::string Text(int language, int n) const {
    const std::string& line = lines_[static_cast<std::size_t>(language * kTextCount + n)];
    return line.size() > kPrefix ? line.substr(kPrefix) : std::string();
  }

  std::vector<std::string> lines_;
};

TEST_F(ShippedLanguageFile, EveryLineHasItsPrefixAndAShortPrintableText) {
  for (int lang = 0; lang < kLanguages; ++lang) {
    for (int n = 0; n < kTextCount; ++n) {
      const std::string& line = lines_[static_cast<std::size_t>(lang * kTextCount + n)];
      SCOPED_TRACE(std::string(kNames[lang]) + " text " + std::to_string(n));
      ASSERT_GE(line.size(), kPrefix);
      char prefix[8];
      std::snprintf(prefix, sizeof prefix, "%c%03d: ", kLetters[lang], n);
      EXPECT_EQ(line.substr(0, kPrefix), prefix);
      EXPECT_LE(line.size() - kPrefix, kMaxText);
      for (unsigned char c : line) {
        EXPECT_TRUE((c >= 0x20 && c < 0x7F) || (c >= 0x80 && c < 0xFF))
            << "byte " << static_cast<int>(c) << " is not a printable code page 437 character";
      }
    }
  }
}

TEST_F(ShippedLanguageFile, EveryUsedTextIsWrittenInEveryLanguage) {
  for (int lang = 0; lang < kLanguages; ++lang) {
    for (int n = 0; n < kTextCount; ++n) {
      if (kUnused.count(n) == 0) {
        EXPECT_FALSE(Text(lang, n).empty()) << kNames[lang] << " text " << n << " is empty";
      }
    }
  }
}

TEST_F(ShippedLanguageFile, TextsFitTheirPlaces) {
  for (int lang = 0; lang < kLanguages; ++lang) {
    for (const Room& room : kRooms) {
      const std::string text = Text(lang, room.text);
      EXPECT_LE(text.size(), room.width) << kNames[lang] << " text " << room.text << " \"" << text
                                         << "\" is wider than " << room.width;
    }
  }
}

TEST_F(ShippedLanguageFile, TextsSharingAPlaceFitTogether) {
  for (int lang = 0; lang < kLanguages; ++lang) {
    for (const Joined& joined : kJoined) {
      std::string whole;
      for (std::size_t i = 0; i < joined.texts.size(); ++i) {
        whole += (i > 0 ? joined.between : std::string()) + Text(lang, joined.texts[i]);
      }
      EXPECT_LE(whole.size() + joined.fixed, joined.width)
          << kNames[lang] << " \"" << whole << "\" with " << joined.fixed << " more is wider than "
          << joined.width;
    }
  }
}

// The settings pages write the X/- mark of a toggle into column 2, over the text's
// first character: every toggle label must leave that place (and one more) blank.
TEST_F(ShippedLanguageFile, ToggleLabelsLeaveRoomForTheMark) {
  const int toggles[] = {19,  21,  24,  31,  32,  60,  62,  76,  77,  78,  79,  82,  85,  178,
                         205, 218, 277, 282, 289, 302, 315, 322, 359, 360, 374, 376, 380, 383};
  for (int lang = 0; lang < kLanguages; ++lang) {
    for (int n : toggles) {
      const std::string text = Text(lang, n);
      EXPECT_TRUE(text.size() > 2 && text[0] == ' ' && text[1] == ' ' && text[2] != ' ')
          << kNames[lang] << " toggle text " << n << " \"" << text << "\"";
    }
  }
}

// Messages 20 and 26 take the answer as the letters J and N whatever the language.
TEST_F(ShippedLanguageFile, YesNoQuestionsNameTheKeysTheProgramReads) {
  for (int lang = 0; lang < kLanguages; ++lang) {
    EXPECT_NE(Text(lang, 350).find('N'), std::string::npos) << kNames[lang] << " text 350";
    EXPECT_NE(Text(lang, 353).find('J'), std::string::npos) << kNames[lang] << " text 353";
  }
}

}  // namespace
