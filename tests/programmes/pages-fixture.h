// A clean screen, settings, texts and data folder for the tests of the programme pages.
// Text n reads "Tn", so a test sees which text stands where.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/reset-state.h"
#include "core/globals.h"
#include "core/race-state.h"
#include "drivers/driver-file.h"
#include "drivers/entry-list.h"
#include "drivers/globals.h"
#include "drivers/track-data.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/test-backend.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "support/screen-text.h"
#include "ui/screen.h"
#include "ui/texts.h"

namespace pages_test {

using testsupport::Cols;
using testsupport::Row;

inline std::string T(int n) {
  return "T" + std::to_string(n);
}
inline std::string Pad(const std::string& text, size_t n) {
  std::string out = text;
  out.resize(std::max(n, text.size()), ' ');
  return out;
}

// Drivers 1..n named "Driver n" in the table, entered in that order.
inline void EnterDrivers(int n) {
  drivers::DriverCount = n;
  for (int i = 1; i <= n; ++i) {
    drivers::DriverTable[i] = drivers::DriverRecord{};
    drivers::DriverTable[i].Number = static_cast<uint8_t>(i);
    drivers::DriverTable[i].Name = "Driver " + std::to_string(i);
  }
  drivers::EventOrder.fill(0);
  for (int i = 1; i <= n; ++i) drivers::EventOrder[i] = i;
  drivers::ResultEntryCount = n;
}

class PagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::test::Reset();
    app::ResetState();
    ui::StartToolkit();
    // Called again for each case of a table: the case before leaves no folder behind.
    std::error_code ec;
    if (dir_.empty()) {
      old_dir_ = platform::DataDir();
    } else {
      std::filesystem::remove_all(dir_, ec);
    }
    std::string templ = (std::filesystem::temp_directory_path() / "karvelon-pages-XXXXXX");
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    platform::SetDataDir(dir_);
    settings::SetDefaults();
    settings::settings.LaneCount = 4;
    for (int n = 0; n < ui::kTextCount; ++n) ui::SetText(n, T(n));
    EnterDrivers(0);
  }
  void TearDown() override {
    platform::SetDataDir(old_dir_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    ui::ClearTexts();
    drivers::DriverCount = 0;
  }
  std::string dir_, old_dir_;
};

}  // namespace pages_test
