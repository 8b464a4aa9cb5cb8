// A fresh data folder per test, and small helpers to write and read its files.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/reset-state.h"
#include "platform/files.h"
#include "settings/globals.h"
#include "settings/settings.h"

namespace settings_test {

using Words = std::array<int16_t, settings::kWordCount>;

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string WordBytes(const Words& words) {
  std::string bytes;
  for (int16_t w : words) {
    auto u = static_cast<uint16_t>(w);
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>(u >> 8));
  }
  return bytes;
}

inline Words DefaultWords() {
  settings::SetDefaults();
  return settings::PackWords();
}

class DataFolder : public ::testing::Test {
 protected:
  // Tests that go through a table call it again for each case: the folder of the case before
  // goes, and the data folder before the test stays the one TearDown returns to.
  void SetUp() override {
    std::error_code ec;
    if (dir_.empty()) {
      old_dir_ = platform::DataDir();
    } else {
      std::filesystem::remove_all(dir_, ec);
    }
    std::string templ = (std::filesystem::temp_directory_path() / "karvelon-settings-XXXXXX");
    dir_ = mkdtemp(templ.data());
    ASSERT_FALSE(dir_.empty());
    platform::SetDataDir(dir_);
    app::ResetState();
  }
  void TearDown() override {
    platform::SetDataDir(old_dir_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string Path(const std::string& name) const { return platform::DataPath(name); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
  void WriteSettings(const Words& words) { WriteFile(Path("ZOK.INI"), WordBytes(words)); }

  std::string dir_;
  std::string old_dir_;
};

}  // namespace settings_test
