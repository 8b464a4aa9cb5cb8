// A fresh, empty data folder for tests of the toolkit's files.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "toolkit-fixture.h"

namespace toolkit_test {

class WithDataDir : public Toolkit {
 protected:
  // mkdtemp replaces the XXXXXX in the buffer itself, so dir_ gets the real folder name. If the
  // ASSERT fails, SetUp stops before the data folder is switched.
  void SetUp() override {
    Toolkit::SetUp();
    std::string pattern = ::testing::TempDir() + "karvelon-ui-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    platform::SetDataDir(dir_);
  }
  // The data folder is pointed back at "." before the temporary folder is removed; removal errors
  // are kept in ec and not thrown.
  void TearDown() override {
    platform::SetDataDir(".");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    Toolkit::TearDown();
  }
  std::string PathOf(const std::string& name) const { return dir_ + "/" + name; }
  bool Exists(const std::string& name) const { return std::filesystem::exists(PathOf(name)); }
  // Reads the whole file as bytes; a file that does not exist gives an empty string.
  std::string Contents(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
  }

  std::string dir_;
};

}  // namespace toolkit_test
