// A fresh data folder, toolkit, settings and race state for the tests of the printed lists;
// every language text names itself ("T162"), so a test sees which text stands where.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/reset-state.h"
#include "core/globals.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "drivers/driver-file.h"
#include "drivers/globals.h"
#include "drivers/track-data.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/test-backend.h"
#include "results/evaluation.h"
#include "results/globals.h"
#include "results/printout.h"
#include "results/race-files.h"
#include "results/race-lists.h"
#include "results/series-state.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "support/screen-text.h"
#include "ui/screen.h"
#include "ui/texts.h"

namespace printout_test {

using testsupport::Row;

// The lines of a text with CR LF (or LF) line ends.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

class PrintoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::test::Reset();
    app::ResetState();
    ui::StartToolkit();
    std::string templ = (std::filesystem::temp_directory_path() / "karvelon-results-XXXXXX");
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    old_dir_ = platform::DataDir();
    platform::SetDataDir(dir_);
    settings::SetDefaults();
    settings::settings.ResultPath = dir_;
    // The lists' options off, so that each test turns on what it shows.
    settings::settings.PrintOption1 = settings::settings.PrintOption2 = false;
    settings::settings.PrintOption3 = settings::settings.PrintOption4 = false;
    settings::settings.PrintOption5 = settings::settings.BestLapDate = false;
    settings::settings.ResultTableByLanes = false;
    core::AllocateLapStore(core::kMaxLapCapacity);
    drivers::LaneDriverRecords.fill(drivers::BlankDriverRecord());
    for (int n = 0; n < ui::kTextCount; ++n) ui::SetText(n, "T" + std::to_string(n));
  }
  void TearDown() override {
    results::CloseResultFile();
    platform::BindPrinter(1, "");
    platform::BindPrinter(2, "");
    platform::BindPrinter(3, "");
    platform::SetDataDir(old_dir_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    platform::test::Reset();
    ui::StartToolkit();
  }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
  std::string Contents(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  // The lines the writer put into the result file.
  template <typename Writer>
  std::vector<std::string> Written(Writer writer) {
    results::CreateResultFile();
    writer();
    results::CloseResultFile();
    return Lines(Contents(results::kResultFile));
  }
  // A result file of n numbered lines.
  void ResultFileOf(int n) {
    results::CreateResultFile();
    for (int k = 1; k <= n; ++k) results::ListLine("line " + std::to_string(k));
    results::CloseResultFile();
  }
  bool ScreenShows(const std::string& text) const {
    for (int y = 1; y <= 25; ++y)
      if (Row(y).find(text) != std::string::npos) return true;
    return false;
  }

  std::string dir_;
  std::string old_dir_;
};

}  // namespace printout_test
