// Whole-screen comparisons against stored pages: tests/<group>/screens/<name>.txt holds the 25
// rows as UTF-8 and, below them, the attribute of every cell as one letter of a legend (the
// letters are given out in the order the attributes first appear, so a page's file stays the
// same while its colours do). KARVELON_REWRITE_EXPECTED=1 writes the files from the screen
// instead of comparing; look at every rewritten file before committing it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"

#ifndef KARVELON_TEST_GROUP
#error "test programs are built with KARVELON_TEST_GROUP"
#endif

namespace testsupport {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCols = 80;
inline constexpr const char* kAttrMarker = "-- attributes:";

// The screen as a stored page: rows, the legend line, the attribute rows.
inline std::string ScreenPage() {
  std::string legend;  // attribute bytes in order of appearance
  std::string text, attrs;
  for (int y = 1; y <= kScreenRows; ++y) {
    text += platform::Cp437ToUtf8(platform::ScreenRowCp437(y)) + "\n";
    for (int x = 1; x <= kScreenCols; ++x) {
      const char a = static_cast<char>(platform::GetCell(x, y).attr);
      size_t at = legend.find(a);
      if (at == std::string::npos) {
        at = legend.size();
        legend += a;
      }
      attrs += static_cast<char>(at < 26 ? 'a' + at : 'A' + (at - 26));
    }
    attrs += "\n";
  }
  std::string line = kAttrMarker;
  for (size_t i = 0; i < legend.size(); ++i) {
    char hex[8];
    std::snprintf(hex, sizeof hex, " %c=%02X", static_cast<char>(i < 26 ? 'a' + i : 'A' + (i - 26)),
                  static_cast<uint8_t>(legend[i]));
    line += hex;
  }
  return text + line + "\n" + attrs;
}

inline std::filesystem::path ScreenFile(const std::string& name) {
  return std::filesystem::path(KARVELON_TEST_DATA) / KARVELON_TEST_GROUP / "screens" /
         (name + ".txt");
}

inline std::vector<std::string> PageLines(const std::string& page) {
  std::vector<std::string> lines;
  std::istringstream in(page);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// Compares the whole screen (text and attributes) with the stored page `name`.
inline ::testing::AssertionResult ExpectScreen(const std::string& name) {
  const std::string actual = ScreenPage();
  const auto file = ScreenFile(name);
  if (std::getenv("KARVELON_REWRITE_EXPECTED") != nullptr) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << actual;
    return ::testing::AssertionSuccess() << "rewrote " << file;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return ::testing::AssertionFailure()
           << file << " is missing (KARVELON_REWRITE_EXPECTED=1 writes it); the screen:\n"
           << actual;
  }
  std::stringstream stored;
  stored << in.rdbuf();
  if (stored.str() == actual) return ::testing::AssertionSuccess();
  const auto want = PageLines(stored.str()), got = PageLines(actual);
  auto failure = ::testing::AssertionFailure();
  failure << "screen differs from " << file << ":\n";
  for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const std::string w = i < want.size() ? want[i] : "", g = i < got.size() ? got[i] : "";
    if (w == g) continue;
    if (i < kScreenRows)
      failure << "row " << i + 1;
    else if (i == kScreenRows)
      failure << "attribute legend";
    else
      failure << "attributes of row " << i - kScreenRows;
    failure << "\n  stored: " << w << "\n  screen: " << g << "\n";
  }
  return failure;
}

}  // namespace testsupport

// Compares the whole screen with tests/<group>/screens/<name>.txt.
#define EXPECT_SCREEN(name) EXPECT_TRUE(::testsupport::ExpectScreen(name))
