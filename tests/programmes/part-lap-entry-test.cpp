// The part-lap form: start texts, the three variants, one lane or all lanes, and the cursor
// stepping over lanes without a driver.
#include "series/part-lap-entry.h"
#include "core/globals.h"
#include "pages-fixture.h"
#include "settings/globals.h"
#include "ui/input.h"

namespace pages_test {
namespace {

namespace test = platform::test;
using core::Lanes;
using series::kPartLapDistance;
using series::kPartLapHundredths;
using series::kPartLapLaps;
using series::PartLapEntry;
using series::PartLapStartText;

class PartLaps : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    for (int lane = 1; lane <= 8; ++lane) settings::settings.LaneDriver[lane] = 0;
  }
  static void Lane(int lane, int driver, int laps, double distance) {
    settings::settings.LaneDriver[lane] = driver;
    Lanes.LapCount[lane] = static_cast<int16_t>(laps);
    Lanes.LaneDistance[lane] = distance;
  }
  static void Push(std::initializer_list<uint16_t> keys) {
    for (uint16_t key : keys) test::PushKey(key);
  }
};

TEST_F(PartLaps, StartTexts) {
  struct Case {
    int variant, laps;
    double distance;
    std::string text;
  };
  const Case cases[] = {
      {kPartLapLaps, 12, 12.5, "12"},       {kPartLapHundredths, 12, 12.0, "00"},
      {kPartLapHundredths, 12, 12.5, "50"}, {kPartLapHundredths, 12, 12.994, "99"},
      {kPartLapHundredths, 3, 3.07, "7"},   {kPartLapDistance, 12, 12.5, "12.50"},
      {kPartLapDistance, 0, 0.0, "0.00"},   {kPartLapDistance, 7, 7.125, "7.13"},
  };
  for (const Case& c : cases) {
    Lane(2, 5, c.laps, c.distance);
    EXPECT_EQ(PartLapStartText(c.variant, 2), c.text) << c.variant << " " << c.distance;
  }
}

// Twelve laps and 50 hundredths make 12.5; the form opened again shows 50 and keeps 12.5.
TEST_F(PartLaps, HundredthsOnOneLaneShownAgainAndKept) {
  Lane(2, 5, 12, 12.0);
  test::PushText("50");
  Push({test::kEsc});
  PartLapEntry(kPartLapHundredths, 2, 4);
  EXPECT_DOUBLE_EQ(Lanes.LaneDistance[2], 12.5);

  // Opened again, with no key yet: the one-lane box at (40, lane + 10), the field on its
  // first row, the note on its third.
  EXPECT_THROW(PartLapEntry(kPartLapHundredths, 2, 4), test::KeysExhausted);
  EXPECT_EQ(Cols(12, 40, 40), "\xDA");
  EXPECT_EQ(Cols(12, 75, 75), "\xBF");
  EXPECT_NE(Cols(12, 41, 74).find(" T174 "), std::string::npos);
  EXPECT_EQ(Cols(13, 42, 60), Pad("T1152", 10) + "   12." + " 50");
  EXPECT_EQ(Cols(15, 42, 74), Pad(T(35), 33));
  ui::StartToolkit();

  Push({test::kEnter, test::kEsc});  // Enter keeps the one field; only Esc leaves
  PartLapEntry(kPartLapHundredths, 2, 4);
  EXPECT_DOUBLE_EQ(Lanes.LaneDistance[2], 12.5);
}

// All lanes, lane 3 empty: its row has no field and the cursor steps over it both ways,
// wrapping from the last lane to lane 1.
TEST_F(PartLaps, AllLanesStepOverAnEmptySlot) {
  Lane(1, 1, 10, 10);
  Lane(2, 2, 11, 11);
  Lane(3, 0, 0, 7.25);
  Lane(4, 4, 13, 13);
  EXPECT_THROW(PartLapEntry(kPartLapLaps, 0, 4), test::KeysExhausted);
  // The box (35,11)-(64, lanes + 14); each field at (2, lane).
  EXPECT_EQ(Cols(12, 37, 57), Pad("T1151", 16) + " 10  ");
  EXPECT_EQ(Cols(13, 37, 57), Pad("T1152", 16) + " 11  ");
  EXPECT_EQ(Cols(14, 37, 57), std::string(21, ' '));
  EXPECT_EQ(Cols(15, 37, 57), Pad("T1154", 16) + " 13  ");
  EXPECT_EQ(Cols(17, 37, 63), Pad(T(35), 27));
  EXPECT_EQ(Cols(18, 35, 35), "\xC0");
  ui::StartToolkit();

  // Enter: lane 2; Enter: lane 4 (typed over); PgUp: lane 2; Enter: lane 4; PgDn: lane 1.
  // The first character typed into a field replaces what it held.
  Push({test::kEnter, test::kEnter});
  test::PushText("20");
  Push({test::kPgUp});
  test::PushText("3");
  Push({test::kEnter, test::kPgDn});
  test::PushText("9");
  Push({test::kEsc});
  PartLapEntry(kPartLapLaps, 0, 4);
  EXPECT_EQ(Lanes.LaneDistance[1], 9);
  EXPECT_EQ(Lanes.LaneDistance[2], 3);
  EXPECT_EQ(Lanes.LaneDistance[3], 7.25);
  EXPECT_EQ(Lanes.LaneDistance[4], 20);
  EXPECT_EQ(test::KeysPending(), 0u);
}

// PgUp from the first lane goes to the last that has a driver, over empty slots at the end.
TEST_F(PartLaps, PgUpFromTheFirstLaneWraps) {
  Lane(1, 1, 10, 10.5);
  Lane(2, 2, 11, 11.25);
  Push({test::kPgUp});
  test::PushText("7");
  Push({test::kEsc});
  PartLapEntry(kPartLapHundredths, 0, 4);
  EXPECT_DOUBLE_EQ(Lanes.LaneDistance[1], 10.5);
  EXPECT_DOUBLE_EQ(Lanes.LaneDistance[2], 11.07);  // "7" hundredths in place of 25
}

// The qualifying's form: one lane in its own box, the distance with a comma or a point.
TEST_F(PartLaps, DistanceInTheQualifying) {
  core::Race.SingleLaneMode = true;
  Lane(3, 9, 12, 12);
  EXPECT_THROW(PartLapEntry(kPartLapDistance, 3, 4), test::KeysExhausted);
  EXPECT_EQ(Cols(8, 22, 22), "\xDA");
  EXPECT_EQ(Cols(12, 58, 58), "\xD9");
  EXPECT_EQ(Cols(9, 24, 47), Pad("T115 3", 16) + " 12.00  ");
  ui::StartToolkit();

  struct Case {
    std::string typed;
    double distance;
  };
  for (const Case& c : {Case{"12,75", 12.75}, Case{"13.4", 13.4}, Case{"0", 0.0}}) {
    Lanes.LaneDistance[3] = 12;
    Push({test::kEnd, test::kBackspace, test::kBackspace, test::kBackspace, test::kBackspace,
          test::kBackspace});
    test::PushText(c.typed);
    Push({test::kEsc});
    PartLapEntry(kPartLapDistance, 3, 4);
    EXPECT_DOUBLE_EQ(Lanes.LaneDistance[3], c.distance) << c.typed;
  }
}

// Without a driver on any lane edited there is nothing to enter: the form does not open.
TEST_F(PartLaps, NoDriverNoForm) {
  Lane(2, 0, 12, 12.5);
  PartLapEntry(kPartLapHundredths, 2, 4);
  PartLapEntry(kPartLapHundredths, 0, 4);
  EXPECT_DOUBLE_EQ(Lanes.LaneDistance[2], 12.5);
  EXPECT_EQ(Cols(13, 42, 60), std::string(19, ' '));
}

}  // namespace
}  // namespace pages_test
