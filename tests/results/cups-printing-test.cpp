// A result list printed through a real CUPS server: LPT1 without a target goes to the default
// destination, a PDF queue; the PDF's text shows the header, the result lines and the pages.
#include <gtest/gtest.h>

#include <string>

#include "cups-server.h"
#include "printout-fixture.h"
#include "results/globals.h"
#include "settings/globals.h"
#include "support/missing-tool.h"

namespace printout_test {
namespace {

class CupsPrintingTest : public PrintoutTest {
 protected:
  static void SetUpTestSuite() {
    server_ = new cups_test::CupsServer;
    skip_reason_ = new std::string(server_->Start());
  }
  static void TearDownTestSuite() {
    server_->Stop();
    delete server_;
    delete skip_reason_;
    server_ = nullptr;
    skip_reason_ = nullptr;
  }
  void SetUp() override {
    PrintoutTest::SetUp();
    if (!skip_reason_->empty())
      SKIP_OR_FAIL_MISSING_TOOL("cupsd cannot start here: " + *skip_reason_);
    server_->ClearPdfs();
    settings::settings.PrinterPort = 1;
    settings::settings.LinesPerPage = 20;
    platform::BindPrinter(1, "");  // LPT1 without a target: the default destination
  }

  static cups_test::CupsServer* server_;
  static std::string* skip_reason_;
};

cups_test::CupsServer* CupsPrintingTest::server_ = nullptr;
std::string* CupsPrintingTest::skip_reason_ = nullptr;

TEST_F(CupsPrintingTest, AResultListReachesThePdfQueueWithHeaderLinesAndPageNumbers) {
  results::EventTitle = "Club night Waldring";
  results::CreateResultFile();
  results::WritePageHeader(40, "", 2);
  for (int p = 1; p <= 30; ++p)
    results::ListLine("  " + std::to_string(p) + ". Driver " + std::to_string(p) +
                      "   laps: " + std::to_string(100 - p));
  results::CloseResultFile();
  ASSERT_TRUE(results::PrintResultFile());
  ASSERT_TRUE(server_->WaitForJobs()) << "the job did not finish within a minute";
  const std::string text = server_->PdfText();
  EXPECT_NE(text.find("TOLVA"), std::string::npos) << text;
  EXPECT_NE(text.find("KARVELON 4.2"), std::string::npos);
  EXPECT_NE(text.find("01.06.2026"), std::string::npos);
  EXPECT_NE(text.find("Club night Waldring"), std::string::npos);
  EXPECT_NE(text.find("T149"
                      "40T156"),
            std::string::npos);
  EXPECT_NE(text.find("1. Driver 1   laps: 99"), std::string::npos);
  EXPECT_NE(text.find("30. Driver 30   laps: 70"), std::string::npos);
  // 39 lines at 21 a page: two pages, numbered.
  EXPECT_NE(text.find("SEITE 1"), std::string::npos);
  EXPECT_NE(text.find("SEITE 2"), std::string::npos);
  EXPECT_EQ(text.find("SEITE 3"), std::string::npos);
  EXPECT_LT(text.find("SEITE 1"), text.find("30. Driver 30"));
}

TEST_F(CupsPrintingTest, AQueueThatRejectsTheJobGivesMessageFive) {
  ASSERT_TRUE(cups_test::Run("cupsreject" + server_->Host() + server_->Queue()));
  ResultFileOf(5);
  // Readable only once the program waits for it: the printing loop polls the keys too.
  platform::test::PushKeyAt(platform::test::ClockMs() + 1000, 'x');
  const bool printed = results::PrintResultFile();
  cups_test::Run("cupsaccept" + server_->Host() + server_->Queue());
  EXPECT_FALSE(printed);
  EXPECT_EQ(platform::test::KeysPending(), 0u) << "message 5 waits for a key";
}

// A queue named while CUPS was not answering: the printout says the printer is not ready
// (message 5) and writes no file; once CUPS answers, the same port reaches the queue.
TEST_F(CupsPrintingTest, AQueueNamedWhileCupsWasDownIsFoundWhenItAnswers) {
  const std::string no_server = dir_ + "/no-such-cups.sock";
  cupsSetServer(no_server.c_str());
  platform::BindPrinter(1, server_->Queue());
  ResultFileOf(5);
  platform::test::PushKeyAt(platform::test::ClockMs() + 1000, 'x');
  const bool printed = results::PrintResultFile();
  cupsSetServer(server_->Socket().c_str());
  EXPECT_FALSE(printed);
  EXPECT_EQ(platform::test::KeysPending(), 0u) << "message 5 waits for a key";
  EXPECT_FALSE(std::filesystem::exists(server_->Queue())) << "a file in the current folder";
  EXPECT_FALSE(Exists(server_->Queue())) << "a file in the data folder";
  std::remove(server_->Queue().c_str());
  ResultFileOf(5);
  ASSERT_TRUE(results::PrintResultFile());
  ASSERT_TRUE(server_->WaitForJobs()) << "the job did not finish within a minute";
  EXPECT_NE(server_->PdfText().find("line 5"), std::string::npos);
}

}  // namespace
}  // namespace printout_test
