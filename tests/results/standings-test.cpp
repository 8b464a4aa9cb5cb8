// The standings lines (headings, positions, both gap columns, the extra columns, points) and
// the qualifying lines, order and list. Text n reads "Tn".
#include <string>
#include <vector>

#include "core/globals.h"
#include "drivers/driver-file.h"
#include "drivers/globals.h"
#include "platform/printer.h"
#include "results-fixture.h"
#include "results/globals.h"
#include "results/standings.h"
#include "settings/globals.h"
#include "ui/texts.h"

namespace resultstest {
namespace {

using results::RankedResults;
using ui::PadLeft;
using ui::PadRight;

class Standings : public ResultsFilesTest {
 protected:
  void SetUp() override {
    ResultsFilesTest::SetUp();
    for (int n = 0; n < ui::kTextCount; ++n) ui::SetText(n, "T" + std::to_string(n));
    drivers::DriverCount = 9;
    for (int i = 1; i <= 9; ++i) {
      drivers::DriverTable[i] = drivers::DriverRecord{};
      drivers::DriverTable[i].Number = static_cast<uint8_t>(i);
      drivers::DriverTable[i].Name = "Driver " + std::to_string(i);
    }
  }
  void TearDown() override {
    ui::ClearTexts();
    drivers::DriverCount = 0;
    ResultsFilesTest::TearDown();
  }
  // The line of entry p under the leader in entry 1.
  static std::string Line(int p) {
    const results::DriverResult& r = RankedResults[p];
    return results::RankingLine(p, drivers::DriverName(r.DriverNo), RankedResults[1].TotalDistance,
                                RankedResults[1].TotalTime, r.Points);
  }
  static std::string Head(int p, const std::string& distance, int driver) {
    return PadRight(std::to_string(p), 3) + PadRight(distance, 12) + " " +
           PadRight("Driver " + std::to_string(driver), 20, '.') + " ";
  }
  static std::string Gap(const std::string& text) { return PadRight(text, 11) + " "; }
  std::vector<std::string> ResultLines() const {
    std::vector<std::string> lines;
    EXPECT_TRUE(results::ReadResultFile(lines, 80));
    return lines;
  }
};

TEST_F(Standings, Headings) {
  struct Case {
    int kind;
    bool points;
    std::string first, second;
  };
  const std::string base = "   " + PadRight("T208", 13) + PadRight("T219", 21);
  const std::string gaps = PadRight("T299", 12) + PadRight("T299", 12);
  const std::string under = PadRight("T300", 12) + PadRight("T301", 12);
  const Case cases[] = {
      {1, false, base + gaps, std::string(37, ' ') + under},
      {2, false, base + PadRight("T132", 12) + gaps, std::string(49, ' ') + under},
      {3, false, base + PadRight("T42", 12) + gaps, std::string(49, ' ') + under},
      {1, true, base + PadLeft("T384", 10), std::string(37, ' ')},
      {3, true, base + PadRight("T42", 12) + PadLeft("T384", 10), std::string(49, ' ')},
  };
  for (const Case& c : cases) {
    settings::settings.PrintListKind = c.kind;
    settings::settings.PointsRanking = c.points;
    const std::vector<std::string> lines = results::RankingHeadings();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], c.first.substr(0, 80)) << c.kind << c.points;
    EXPECT_EQ(lines[1], c.second.substr(0, 80)) << c.kind << c.points;
  }
}

// The leader has no gap; the second only the gap to the leader; on the leader's distance the
// time behind, a lap down "- 1.00R"; the second column compares with the entry above, where
// distances closer than 0.005 laps count as equal.
TEST_F(Standings, GapColumns) {
  RankedResults[1] = Entry(1, 0, 20.5, 300.0);
  RankedResults[2] = Entry(2, 0, 20.5, 301.234);
  RankedResults[3] = Entry(3, 0, 19.5, 290.0);
  RankedResults[4] = Entry(4, 0, 19.497, 295.0);
  RankedResults[5] = Entry(5, 0, 19.497, 294.0);
  RankedResults[6] = Entry(6, 0, 18.25, 280.0);
  const std::string lines[] = {
      "",
      Head(1, "20.50", 1),
      Head(2, "20.50", 2) + Gap("+ 1.234s"),
      Head(3, "19.50", 3) + Gap("- 1.00R") + PadRight("- 1.00R", 11),
      Head(4, "19.50", 4) + Gap("- 1.00R") + PadRight("+ 5.000s", 11),
      Head(5, "19.50", 5) + Gap("- 1.00R") + PadRight("- 0.00R", 11),
      Head(6, "18.25", 6) + Gap("- 2.25R") + PadRight("- 1.25R", 11),
  };
  for (int p = 1; p <= 6; ++p) EXPECT_EQ(Line(p), lines[p]) << p;
}

// An event whose heats ended with the finish lap has whole distances, gaps keep two
// decimals; the same whether a heat has just run or the event was read back.
TEST_F(Standings, FinishLapEventWholeLaps) {
  RankedResults[1] = Entry(7, 0, 21, 300.0);
  RankedResults[2] = Entry(8, 0, 20, 310.0);
  struct Case {
    bool event, heat_run;
  };
  for (const Case& c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
    results::Event.WholeLaps = c.event;
    core::Race.FinishLapMode = c.heat_run;
    EXPECT_EQ(Line(2), Head(2, "20", 8) + Gap("- 1.00R")) << c.event << c.heat_run;
  }
}

// The column of PrintListKind 2 and 3, and points in place of the gaps.
TEST_F(Standings, ExtraColumnsAndPoints) {
  RankedResults[1] = Entry(1, 0, 20, 45.5, 12);
  RankedResults[2] = Entry(2, 0, 20, 300.0, 7);
  RankedResults[3] = Entry(9, 0, 19, 299.0, 3);
  results::Event.DriverBestTable[1].BestLap = results::Stored(2.345);
  struct Case {
    int kind;
    bool points;
    int p;
    std::string line;
  };
  const Case cases[] = {
      {2, false, 1, Head(1, "20.00", 1) + Gap("45.50s")},
      {2, false, 2, Head(2, "20.00", 2) + Gap("5:00.00") + Gap("+ 254.500s")},
      {3, false, 1, Head(1, "20.00", 1) + Gap("2.345s")},
      {3, false, 2, Head(2, "20.00", 2) + Gap("99.000s") + Gap("+ 254.500s")},
      {1, true, 1, Head(1, "20.00", 1) + PadLeft("12 PT", 10)},
      {1, true, 3, Head(3, "19.00", 9) + PadLeft("3 PT", 10)},
      {3, true, 3, Head(3, "19.00", 9) + Gap("99.000s") + PadLeft("3 PT", 10)},
  };
  for (const Case& c : cases) {
    settings::settings.PrintListKind = c.kind;
    settings::settings.PointsRanking = c.points;
    EXPECT_EQ(Line(c.p), c.line) << c.kind << " " << c.points << " " << c.p;
  }
}

// Headings, then one line per entry under the leader's values, through the result file.
TEST_F(Standings, WriteStandingsThroughTheResultFile) {
  RankedResults[1] = Entry(4, 0, 10, 100);
  RankedResults[2] = Entry(2, 0, 9.5, 90);
  ASSERT_TRUE(results::CreateResultFile());
  results::WriteStandings(2);
  results::CloseResultFile();
  const std::vector<std::string> lines = ResultLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], results::RankingHeadings()[0]);
  EXPECT_EQ(lines[2], Head(1, "10.00", 4));
  EXPECT_EQ(lines[3], Head(2, "9.50", 2) + Gap("- 0.50R"));
}

TEST_F(Standings, QualifyingLines) {
  const std::string name = "A name of twenty ch.";
  struct Case {
    bool by_distance;
    int n;
    double value;
    std::string line;
  };
  const Case cases[] = {
      {false, 1, 2.75, "       1. " + PadRight("Driver 5", 21) + "T128: 2.750"},
      {false, 12, 99.0, "      12. " + PadRight("Driver 5", 21) + "T128: 99.000"},
      {true, 3, 12.5, "       3. " + PadRight("Driver 5", 21) + PadRight("T189: 12.50", 15)},
  };
  for (const Case& c : cases) {
    settings::settings.QualifyByDistance = c.by_distance;
    EXPECT_EQ(results::QualifyingLine(c.n, "Driver 5", c.value), c.line) << c.n;
  }
  // A long label is cut with the line at 65 characters.
  settings::settings.QualifyByDistance = false;
  ui::SetText(128, std::string(60, 'x'));
  EXPECT_EQ(results::QualifyingLine(80, name, 2.5),
            ("      80. " + name + " " + std::string(60, 'x')).substr(0, 65));
}

// The order of the k drivers who have driven, even when more are entered.
TEST_F(Standings, QualifyingStandingsListsKDrivers) {
  drivers::ResultEntryCount = 5;
  RankedResults[1] = Entry(5, 2.75, 0, 0);
  RankedResults[2] = Entry(3, 3.0, 0, 0);
  RankedResults[3] = Entry(1, 99.0, 0, 0);
  const std::vector<std::string> expected = {
      "",
      "     " + PadRight("T42", 13) + PadRight("T219", 21),
      "",
      "  1. " + PadRight("2.750", 12) + " " + PadRight("Driver 5", 20, '.') + " ",
      "  2. " + PadRight("3.000", 12) + " " + PadRight("Driver 3", 20, '.') + " ",
  };
  EXPECT_EQ(results::QualifyingStandingsLines(2), expected);

  settings::settings.QualifyByDistance = true;
  RankedResults[1] = Entry(5, 12.5, 0, 0);
  const std::vector<std::string> lines = results::QualifyingStandingsLines(1);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "     " + PadRight("T208", 13) + PadRight("T219", 21));
  EXPECT_EQ(lines[3], "  1. " + PadRight("12.50", 12) + " " + PadRight("Driver 5", 20, '.') + " ");
}

// The list as QUALI.DAT holds it, in file order, numbered; the current setting decides the
// value's form. Without the file nothing is written.
TEST_F(Standings, QualifyingListFromTheFile) {
  ASSERT_TRUE(results::CreateResultFile());
  results::QualifyingList();
  results::CloseResultFile();
  EXPECT_TRUE(ResultLines().empty());

  drivers::ResultEntryCount = 3;
  results::DriverResults[1] = Entry(6, 2.5, 0, 0);
  results::DriverResults[2] = Entry(2, 2.625, 0, 0);
  results::DriverResults[3] = Entry(4, 99.0, 0, 0);
  results::WriteQualifying();
  results::DriverResults[1] = Entry(1, 0, 0, 0);  // the list reads the file, not the table
  for (bool by_distance : {false, true}) {
    settings::settings.QualifyByDistance = by_distance;
    ASSERT_TRUE(results::CreateResultFile());
    results::QualifyingList();
    results::CloseResultFile();
    std::vector<std::string> lines = ResultLines();
    ASSERT_GE(lines.size(), 4u);
    lines.erase(lines.begin(), lines.end() - 4);  // after the section heading
    EXPECT_EQ(lines, (std::vector<std::string>{results::QualifyingLine(1, "Driver 6", 2.5),
                                               results::QualifyingLine(2, "Driver 2", 2.625),
                                               results::QualifyingLine(3, "Driver 4", 99.0), ""}));
    EXPECT_EQ(lines[0].find("T189") != std::string::npos, by_distance);
  }
}

// Ranked from DriverResults, which keeps its order; the page goes to the printer and the
// result file is gone afterwards.
TEST_F(Standings, PrintStandingsRanksWithoutCopyingBack) {
  drivers::ResultEntryCount = 3;
  results::DriverResults[1] = Entry(1, 0, 9, 100);
  results::DriverResults[2] = Entry(2, 0, 11, 100);
  results::DriverResults[3] = Entry(3, 0, 10, 100);
  results::Event.HeatsPlanned = 6;
  core::Race.HeatNumber = 4;
  settings::settings.PrinterPort = 1;
  settings::settings.LinesPerPage = 60;
  platform::BindPrinter(1, PathOf("lpt1.txt"));
  results::PrintStandings(false);
  platform::BindPrinter(1, "");
  EXPECT_EQ(results::DriverResults[1].DriverNo, 1);
  EXPECT_EQ(RankedResults[1].DriverNo, 2);
  EXPECT_FALSE(Exists("ergebnis.tmp"));
  const std::string printed = Contents("lpt1.txt");
  const size_t first = printed.find(Head(1, "11.00", 2));
  const size_t second = printed.find(Head(2, "10.00", 3) + Gap("- 1.00R"));
  const size_t third = printed.find(Head(3, "9.00", 1) + Gap("- 2.00R") + PadRight("- 1.00R", 11));
  EXPECT_NE(first, std::string::npos) << printed;
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  EXPECT_NE(third, std::string::npos);
}

}  // namespace
}  // namespace resultstest
