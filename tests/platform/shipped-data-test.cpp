// Where the language file that a first start copies comes from: the copy installed beside an
// installed program (as the package lays it out), else the source tree's data/.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

class ShippedData : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(::testing::TempDir()) / ("karvelon-prefix-" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "bin");
    std::ofstream(root_ / "bin" / "karvelon") << "#!/bin/sh\n";
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(ShippedData, AnInstalledProgramReadsTheCopyBesideIt) {
  fs::create_directories(root_ / "share" / "karvelon");
  EXPECT_EQ(platform::ShippedDataDir((root_ / "bin" / "karvelon").string()),
            (root_ / "share" / "karvelon").string());
}

TEST_F(ShippedData, AProgramOutsideAnInstallationReadsTheSourceTree) {
  // A build tree has no share/karvelon beside the program, nor has a program whose prefix
  // holds only other programs' data.
  fs::create_directories(root_ / "share" / "other");
  for (const fs::path& program : {root_ / "bin" / "karvelon", root_ / "karvelon", fs::path()}) {
    EXPECT_EQ(platform::ShippedDataDir(program.string()), KARVELON_SOURCE_DATA_DIR) << program;
  }
}

TEST(ShippedDataOfThisProgram, TheTestsReadTheSourceTree) {
  // The test programs run from the build tree, whatever a package put into /usr/share.
  EXPECT_EQ(platform::InstalledDataPath("SPRACHEN.TXT"),
            std::string(KARVELON_SOURCE_DATA_DIR) + "/SPRACHEN.TXT");
}

}  // namespace
