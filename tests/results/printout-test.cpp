// The page frame of the lists: header boxes, programme line, track record box and headings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/globals.h"
#include "drivers/globals.h"
#include "printout-fixture.h"
#include "results/globals.h"
#include "settings/globals.h"

namespace printout_test {
namespace {

// Checks the fixed-width frame every results list is written in: the two header boxes, the
// programme line for each race kind, the series best and track record boxes, the section headings,
// the event part line and the result file's line ends. Each test sets globals of the results,
// drivers, settings and core modules, captures with the fixture's Written the lines one writer
// produces, and compares them whole. Table texts appear as T and their number unless set with
// ui::SetText, so the expected strings show where each text sits and how wide its field is. kTop
// and kBottom are a box's edges: corner, 71 fill characters, corner, 73 in all.
const std::string kTop = "\xC9" + std::string(71, '\xCD') + "\xBB";
const std::string kBottom = "\xC8" + std::string(71, '\xCD') + "\xBC";

TEST_F(PrintoutTest, PageHeaderBoxesAreSeventyThreeWideAndCutTheTitleAtTheEdge) {
  // The title is 81 characters, more than the 69 that fit between the left border with its two
  // blanks and the right border (1 + 2 + 69 + 1 = 73), so the line shows only its first 69.
  results::EventTitle = "Club night " + std::string(70, 'x');
  const auto lines = Written([] { results::WritePageHeader(20, "", 2); });
  // Nine lines: two boxes of three lines each, an empty line, then the programme line.
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], kTop);
  // The padding is worked out so the line adds up to 73: border 1, 7, 23 blanks, 14, 27 blanks,
  // border 1.
  EXPECT_EQ(lines[1], "\xBA  TOLVA" + std::string(23, ' ') + " KARVELON 4.2 " +
                          std::string(71 - 7 - 23 - 14, ' ') + "\xBA");
  EXPECT_EQ(lines[2], kBottom);
  EXPECT_EQ(lines[3], kTop);
  // Second box: 2 blanks and a 10-character date, 19 blanks, the time with two blanks after it,
  // then 33 blanks to fill the 71 inside the borders.
  EXPECT_EQ(lines[4], "\xBA  01.06.2026" + std::string(19, ' ') + "10:00  " +
                          std::string(71 - 2 - 10 - 19 - 7, ' ') + "\xBA");
  EXPECT_EQ(lines[5], "\xBA  " + ("Club night " + std::string(70, 'x')).substr(0, 69) + "\xBA");
  EXPECT_EQ(lines[6], kBottom);
  EXPECT_EQ(lines[7], "");
  // The programme line for the arguments passed above, target 20 and kind 2: text 149, the number,
  // then text 156; the adjacent literals join into one string.
  const std::string programme =
      "_  T149"
      "20"
      "T156  ";
  EXPECT_EQ(lines[8], programme + std::string(73 - programme.size(), '_'));
  // Only the seven box lines are width-checked here; the programme line's width already follows
  // from the underscore fill.
  for (int k = 0; k < 7; ++k) EXPECT_EQ(lines[k].size(), 73u) << "line " << k + 1;
}

TEST_F(PrintoutTest, PageHeaderOfACombinedEventHasNoProgrammeLine) {
  // With an event part number set, the header stops after the boxes and the empty line: eight
  // lines instead of nine.
  results::EventPartNo = 2;
  EXPECT_EQ(Written([] { results::WritePageHeader(20, "", 4); }).size(), 8u);
}

// One programme line case: race kind, whether times count in seconds, the text argument, and the
// middle of the expected line.
struct ProgrammeCase {
  int kind;
  bool seconds;
  const char* text;
  const char* expected;  // before the trailing blanks and underscores
};

TEST_F(PrintoutTest, ProgrammeLineNamesEveryKind) {
  // From these cases, kinds 1, 5 and 11 put an s after the number when times are in seconds, kinds
  // 2, 8 and 9 keep text 156 whatever the unit, kind 7 appends the text argument after text 154,
  // and kind 10 has its own spacing around text 137.
  const ProgrammeCase cases[] = {
      {0, false, "", "T147"},
      {1, false, "",
       "T148"
       "7"
       "T155"},
      {1, true, "",
       "T148"
       "7s"},
      {2, true, "",
       "T149"
       "7T156"},  // laps, whatever the time unit
      {3, false, "",
       "T150"
       "7T155"},
      {4, false, "",
       "T151"
       "7T155"},
      {5, true, "",
       "T151"
       "7s"},
      {6, false, "",
       "T157"
       "7T155"},
      {7, false, "2h05m",
       "T153"
       "7T155T154"
       "2h05m"},
      {8, true, "",
       "T161"
       "7T156"},
      {9, false, "",
       "T176"
       "7T156"},
      {10, false, "12", "T215 7T137 12"},
      {11, true, "",
       "T152"
       "7s"},
  };
  for (const ProgrammeCase& c : cases) {
    // Set for every case because, for some kinds, it decides what follows the number.
    settings::settings.TimeUnitSeconds = c.seconds;
    const auto lines = Written([&] { results::WriteProgrammeLine(7, c.text, c.kind); });
    ASSERT_EQ(lines.size(), 1u);
    // A case's middle is framed by an underscore with two blanks and by two blanks, then
    // underscores run to 73; for kind 0 the head is 9 characters, so 64 underscores follow.
    const std::string head = "_  " + std::string(c.expected) + "  ";
    EXPECT_EQ(lines[0], head + std::string(73 - head.size(), '_')) << "kind " << c.kind;
  }
}

TEST_F(PrintoutTest, SeriesTimeTextTruncatesToMinutes) {
  // Seconds and fractions are dropped, not rounded: 3900.9 s is 65 min 0.9 s, giving 1h05m, and
  // 59.9 s gives 0h00m; the last case shows hours take two digits without padding.
  EXPECT_EQ(results::SeriesTimeText(3900.9), "1h05m");
  EXPECT_EQ(results::SeriesTimeText(59.9), "0h00m");
  EXPECT_EQ(results::SeriesTimeText(7260), "2h01m");
  EXPECT_EQ(results::SeriesTimeText(36000 + 45 * 60), "10h45m");
}

TEST_F(PrintoutTest, RaceHeaderTakesTheLapsOfARaceByLapsAndKindEightForASeriesByLaps) {
  // In lap mode the number comes from LapRaceLaps (40), not from RaceTarget (5), and the line
  // takes kind 2's texts.
  settings::settings.LapRaceLaps = 40;
  core::Race.LapRaceMode = true;
  core::Race.RaceTarget = 5;
  auto lines = Written([] { results::WriteRaceHeader(); });
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[8].substr(0, 13),
            "_  T149"
            "40T156");
  core::Race.LapRaceMode = false;
  core::Race.SeriesRaceMode = true;
  core::Race.RaceTarget = 30;
  // A series with limit kind 4 takes the line of kind 8 (text 161) with its target of 30 and text
  // 156.
  settings::settings.SeriesLimitKind = 4;
  lines = Written([] { results::WriteRaceHeader(); });
  EXPECT_EQ(lines[8].substr(0, 13),
            "_  T161"
            "30T156");
}

TEST_F(PrintoutTest, RestoredResultsTakeTheStoredKindAndTheHeatTargetInEffect) {
  // Shown from storage, the header uses the stored RaceKind (5) and HeatTargetInEffect (8), not
  // RaceTarget (3): kind 5 without seconds gives text 151, 8, text 155.
  results::Event.ShownFromStorage = true;
  results::Event.HeatTargetInEffect = 8;
  core::Race.RaceKind = 5;
  core::Race.RaceTarget = 3;
  const auto lines = Written([] { results::WriteRaceHeader(); });
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[8].substr(0, 12),
            "_  T151"
            "8T155");
}

TEST_F(PrintoutTest, SeriesBestBoxNamesLapHeatLaneAndDriver) {
  // Driver number 7 needs a table entry for both best lines to show the driver's name.
  drivers::DriverTable[1] = drivers::BlankDriverRecord();
  drivers::DriverTable[1].Number = 7;
  drivers::DriverTable[1].Name = "Anna";
  drivers::DriverCount = 1;
  results::Event.SeriesBestLap = 3.2345;
  results::Event.SeriesBestLapDriver = 7;
  results::Event.SeriesBestLapHeat = 4;
  results::Event.SeriesBestLapLane = 2;
  results::Event.SeriesMostLaps = 23;
  results::Event.SeriesMostLapsDriver = 7;
  results::Event.SeriesMostLapsHeat = 11;
  results::Event.SeriesMostLapsLane = 3;
  const auto lines = Written([] { results::WriteSeriesBestBox(); });
  ASSERT_EQ(lines.size(), 6u);
  const std::string title = "_  T162  ____________  T164  ";
  EXPECT_EQ(lines[1], title + std::string(73 - title.size(), '_'));
  // The best lap 3.2345 is shown to three decimals as 3.235 with its unit; heat and lane numbers
  // sit in fixed-width columns.
  EXPECT_EQ(lines[3], "   T243:            3.235s      T238: 4    T244: 2    T169 Anna");
  // The most laps line puts the count with text 189 in the same column as the best lap.
  EXPECT_EQ(lines[4], "   T242:            23 T189     T238: 11   T244: 3    T169 Anna");
  EXPECT_EQ(lines[5], "");
}

TEST_F(PrintoutTest, TrackCallLineFollowsAnEmptyLine) {
  // An empty line comes first, then the track call count between texts 172 and 173.
  const auto lines = Written([] { results::WriteTrackCallLine(3); });
  EXPECT_EQ(lines, (std::vector<std::string>{"",
                                             "T172"
                                             "3T173"}));
}

TEST_F(PrintoutTest, TrackRecordBoxIsCutToSixtyFive) {
  drivers::TrackData.TrackName = "Waldring";
  drivers::TrackData.LaneLength[1] = 23.456;
  drivers::TrackData.RecordLapTime = 4.1234;
  // The 20-character holder fills its column exactly; 23.456 is shown as 23.46, 4.1234 as 4.123
  // and 1.5 as 1.50.
  drivers::TrackData.RecordHolder = "Anna Lindqvist-Bergg";
  drivers::TrackData.RecordDate = "03.05.2026";
  drivers::TrackData.MinLapTime = 1.5;
  const auto lines = Written([] { results::WriteTrackRecordBox(); });
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "");
  const std::string title = "_  T162  ____________  T163  ";
  // The title of this box is filled to 65, not to 73 as other titles are.
  EXPECT_EQ(lines[1], title + std::string(65 - title.size(), '_'));
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "T166       T167   T168   T169                 T170       T171");
  EXPECT_EQ(lines[4], "Waldring   23.46   4.123 Anna Lindqvist-Bergg 03.05.2026   1.50");
}

// One heading case: heading kind, part number (only kEventPart uses it here), expected rule line,
// expected line count.
struct HeadingCase {
  results::Heading heading;
  int part;
  std::string line;
  size_t count;
};

TEST_F(PrintoutTest, SectionHeadingsAreUnderlinedToSeventyThree) {
  const auto fill = [](const std::string& head) {
    return head + std::string(73 - head.size(), '_');
  };
  // The standings heading is framed by 21 underscores on the left and the final standings heading
  // by 32, the rest filled to 73.
  const std::string standings = " T215  ________________  10:00 ";
  const std::string final_standings = "  T311  ";
  // The event part heading writes two lines; every other heading writes three.
  const HeadingCase cases[] = {
      {results::Heading::kResult, 0, fill("_  T162  ____________  T165  "), 3},
      {results::Heading::kQualifying, 0, fill("_  T239  "), 3},
      {results::Heading::kLapTable, 0, fill("_  T162  ____________  T211 "), 3},
      {results::Heading::kStandings, 0,
       std::string(21, '_') + standings + std::string(73 - 21 - standings.size(), '_'), 3},
      {results::Heading::kFinalStandings, 0,
       std::string(32, '_') + final_standings + std::string(73 - 32 - 8, '_'), 3},
      {results::Heading::kEventPart, 3, fill("_   3.T247  "), 2},
  };
  for (const HeadingCase& c : cases) {
    const auto lines = Written([&] { results::WriteSectionHeading(c.heading, c.part); });
    ASSERT_EQ(lines.size(), c.count);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], c.line);
    EXPECT_EQ(lines[1].size(), 73u);
  }
}

TEST_F(PrintoutTest, EventPartLabelIsCutToFifteen) {
  // With text 247 set to an 18-character word, part 10 shows only its first 9 characters; the part
  // number takes two places, right-aligned, so part 3 shows as a blank and 3.
  ui::SetText(247, "Veranstaltungsteil");
  const auto lines =
      Written([] { results::WriteSectionHeading(results::Heading::kEventPart, 10); });
  const std::string head = "_  10.Veranstal  ";
  EXPECT_EQ(lines[1], head + std::string(73 - head.size(), '_'));
}

TEST_F(PrintoutTest, EventPartLineNamesTheParts) {
  results::EventPartNo = 4;
  const auto lines = Written([] { results::WriteEventPartLine(); });
  // An empty line before and after the line with the arrow, text 310, the part number and text
  // 247.
  EXPECT_EQ(lines, (std::vector<std::string>{"", " -> T310  4 T247", ""}));
}

TEST_F(PrintoutTest, ResultLinesAreCutToSeventyFiveAndEndInCarriageReturnLineFeed) {
  // The 80-character line is cut to 75, the empty line is kept, and each ends with CR LF.
  results::CreateResultFile();
  results::ListLine(std::string(80, 'a'));
  results::ListLine("");
  results::CloseResultFile();
  EXPECT_EQ(Contents(results::kResultFile), std::string(75, 'a') + "\r\n\r\n");
}

}  // namespace
}  // namespace printout_test
