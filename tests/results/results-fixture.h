// A clean event on the scripted backend: default settings with four lanes, empty result
// tables, a lap store of 50 records, and an empty data folder of its own.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/reset-state.h"
#include "core/globals.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "drivers/entry-list.h"
#include "drivers/globals.h"
#include "drivers/track-data.h"
#include "platform/files.h"
#include "platform/test-backend.h"
#include "results/evaluation.h"
#include "results/globals.h"
#include "results/printout.h"
#include "results/race-files.h"
#include "results/race-lists.h"
#include "results/series-state.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/screen.h"

namespace resultstest {

inline void ResetEvent() {
  platform::test::Reset();
  app::ResetState();  // the list headers show the track's lengths and the event title
  // The results alone: a restored event is not offered in the menus of the program.
  results::restoreHooks.ResultsMenu = [] {};
  ui::StartToolkit();
  settings::settings.LaneCount = 4;
  for (int l = 1; l <= 8; ++l) settings::settings.LaneDriver[l] = l;
  core::AllocateLapStore(50);
}

// One entry of the result table.
inline results::DriverResult Entry(int driver, double qualify, double distance, double time,
                                   int points = 0) {
  results::DriverResult r;
  r.DriverNo = static_cast<uint8_t>(driver);
  r.QualifyValue = results::Stored(qualify);
  r.TotalDistance = results::Stored(distance);
  r.TotalTime = results::Stored(time);
  r.Points = static_cast<uint8_t>(points);
  return r;
}

class ResultsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEvent(); }
  void TearDown() override { ResetEvent(); }
};

// The same with a data folder of its own.
class ResultsFilesTest : public ResultsTest {
 protected:
  // Tests that write thousands of files ask for memory-backed storage, where flushing to
  // the disk costs nothing; the others run where the tests' temporary files go.
  virtual std::string Folder() const { return ::testing::TempDir(); }
  void SetUp() override {
    ResultsTest::SetUp();
    std::string pattern = Folder() + "karvelon-results-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    platform::SetDataDir(dir_);
  }
  void TearDown() override {
    platform::SetDataDir(".");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    ResultsTest::TearDown();
  }
  std::string PathOf(const std::string& name) const { return dir_ + "/" + name; }
  bool Exists(const std::string& name) const { return std::filesystem::exists(PathOf(name)); }
  std::string Contents(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
  }

  std::string dir_;
};

}  // namespace resultstest
