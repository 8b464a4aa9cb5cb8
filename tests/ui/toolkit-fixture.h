// A clean toolkit and screen for every test of the drawing layer, and helpers to read cells.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/reset-state.h"
#include "platform/console.h"
#include "platform/test-backend.h"
#include "support/screen-text.h"
#include "ui/screen.h"

namespace toolkit_test {

inline void ResetToolkit() {
  platform::test::Reset();
  ui::StartToolkit();
}

using testsupport::Attr;
using testsupport::Ch;
using testsupport::Cols;
using testsupport::Row;

inline uint8_t AttrOf(int fg, int bg) {
  return static_cast<uint8_t>(fg + 16 * bg);
}

inline std::string Image() {
  std::string image(platform::kImageBytes, '\0');
  platform::ReadScreen(reinterpret_cast<uint8_t*>(image.data()));
  return image;
}

// Every character and attribute once, so that a restore that loses anything shows.
inline void FillPattern() {
  for (int y = 1; y <= platform::kRows; ++y)
    for (int x = 1; x <= platform::kColumns; ++x) {
      int i = (y - 1) * platform::kColumns + (x - 1);
      platform::PutCell(x, y, {static_cast<uint8_t>(i % 256), static_cast<uint8_t>((i * 7) % 256)});
    }
}

class Toolkit : public ::testing::Test {
 protected:
  void SetUp() override {
    app::ResetState();
    ResetToolkit();
  }
  void TearDown() override { ResetToolkit(); }
};

}  // namespace toolkit_test
