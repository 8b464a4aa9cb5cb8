// The printer ports bound to files: appending jobs, UTF-8 lines, unbound ports, and LPT1
// left on a default destination that is not there. (A real queue: tests/results.)
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "platform/printer.h"

namespace {

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Printer, FileTargetAppendsEveryJob) {
  const std::string path = ::testing::TempDir() + "karvelon-lpt2.txt";
  std::remove(path.c_str());
  platform::BindPrinter(2, path);
  for (int job = 0; job < 2; ++job) {
    ASSERT_TRUE(platform::OpenPrinter(2));
    EXPECT_TRUE(
        platform::PrintLine("Gr\x81\xe1"
                            "e \xc9\xcd"));
    EXPECT_TRUE(platform::PrintFormFeed());
    EXPECT_TRUE(platform::ClosePrinter());
  }
  const std::string once =
      "Gr\xc3\xbc\xc3\x9f"
      "e \xe2\x95\x94\xe2\x95\x90\n\f";
  EXPECT_EQ(Contents(path), once + once);
  platform::BindPrinter(2, "");
  std::remove(path.c_str());
}

TEST(Printer, UnboundOrUnopenablePortsRefuse) {
  platform::BindPrinter(3, "");
  EXPECT_FALSE(platform::OpenPrinter(3));
  EXPECT_FALSE(platform::PrintLine("x"));
  EXPECT_FALSE(platform::ClosePrinter());
  EXPECT_FALSE(platform::OpenPrinter(0));
  EXPECT_FALSE(platform::OpenPrinter(4));
  platform::BindPrinter(3, ::testing::TempDir() + "no-such-folder/lpt3.txt");
  EXPECT_FALSE(platform::OpenPrinter(3));
  platform::BindPrinter(3, "");
}

TEST(Printer, Lpt1WithoutTargetNeedsADefaultDestination) {
  const std::string no_server = ::testing::TempDir() + "no-such-cups.sock";
  cupsSetServer(no_server.c_str());
  platform::BindPrinter(1, "");
  EXPECT_FALSE(platform::OpenPrinter(1));
  const std::string path = ::testing::TempDir() + "karvelon-lpt1.txt";
  platform::BindPrinter(1, path);
  EXPECT_TRUE(platform::OpenPrinter(1));
  platform::AbandonPrinter();
  EXPECT_FALSE(platform::PrintLine("x")) << "an abandoned job takes no more lines";
  platform::BindPrinter(1, "");
  cupsSetServer(nullptr);
  std::remove(path.c_str());
}

// A name without a folder part is a queue unless a file of that name is there. It is looked
// at when a job starts: with CUPS not answering the printer is not ready, and no file appears.
TEST(Printer, APlainNameIsAQueueUnlessSuchAFileIsThere) {
  const std::string no_server = ::testing::TempDir() + "no-such-cups.sock";
  cupsSetServer(no_server.c_str());
  const std::string name = "karvelon-lpt-" + std::to_string(::getpid());
  std::remove(name.c_str());
  platform::BindPrinter(2, name);
  EXPECT_FALSE(platform::OpenPrinter(2));
  EXPECT_FALSE(std::filesystem::exists(name)) << "the queue became a file";
  std::ofstream(name) << "";
  ASSERT_TRUE(platform::OpenPrinter(2)) << "a file that is there";
  EXPECT_TRUE(platform::PrintLine("x"));
  EXPECT_TRUE(platform::ClosePrinter());
  EXPECT_EQ(Contents(name), "x\n");
  platform::BindPrinter(2, "");
  cupsSetServer(nullptr);
  std::remove(name.c_str());
}

}  // namespace
