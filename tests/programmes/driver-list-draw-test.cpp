// The series driver list and the draw of the starting order.
#include <algorithm>
#include <set>

#include "drivers/globals.h"
#include "pages-fixture.h"
#include "programmes/programme-pages.h"

namespace pages_test {
namespace {

// Uses PagesTest unchanged; the name only groups the driver list tests.
class EventList : public PagesTest {};

TEST_F(EventList, TwelveDriversStandInOneColumn) {
  EnterDrivers(12);
  programmes::EventDriverList(32, 7);
  // Frame from row 7 to 7 + 12 + 4, entries in rows y + 3 to y + 14.
  EXPECT_EQ(Cols(7, 32, 32), "\xDA");
  // 12 drivers end the frame at row 7 + 12 + 4 = 23, and its right edge is at column 58, so the
  // frame is 27 columns wide.
  EXPECT_EQ(Cols(23, 32, 32), "\xC0");
  EXPECT_EQ(Cols(23, 58, 58), "\xD9");
  EXPECT_EQ(Cols(8, 33, 35), "NR:");
  EXPECT_EQ(Cols(10, 33, 43), "1  Driver 1");
  EXPECT_EQ(Cols(21, 33, 44), "12 Driver 12");
  // The row after driver 12 holds only blanks between the frame edges, columns 33 to 57.
  EXPECT_EQ(Cols(22, 33, 57), std::string(25, ' '));
}

// From 13 drivers on the box ignores the position it was given and runs from row 1 to row 24,
// columns 32 to 73.
TEST_F(EventList, ThirteenDriversSwitchToTheFullHeightBox) {
  EnterDrivers(13);
  programmes::EventDriverList(32, 7);
  EXPECT_EQ(Cols(1, 32, 32), "\xDA");
  EXPECT_EQ(Cols(1, 73, 73), "\xBF");
  EXPECT_EQ(Cols(24, 32, 32), "\xC0");
  EXPECT_EQ(Cols(4, 33, 45), " 1  Driver 1 ");
  EXPECT_EQ(Cols(16, 33, 46), " 13 Driver 13 ");
}

TEST_F(EventList, FurtherGroupsOfTwentyStandThirteenColumnsApart) {
  EnterDrivers(45);
  programmes::EventDriverList(32, 7);
  EXPECT_EQ(Cols(23, 33, 45), " 20 Driver 20");
  EXPECT_EQ(Cols(4, 46, 58), " 21 Driver 21");  // group 2, cut to 13
  EXPECT_EQ(Cols(4, 59, 71), " 41 Driver 41");
  // Driver 45 is the fifth of the third group, so it stands at row 4 + 4 = 8 in the column that
  // starts at 59, and row 9 below it is blank.
  EXPECT_EQ(Cols(8, 59, 71), " 45 Driver 45");
  EXPECT_EQ(Cols(9, 59, 71), std::string(13, ' '));
}

class Draw : public PagesTest {};

// With one driver the order is left as it was: the 7 put in by hand survives and position 2 stays
// 0.
TEST_F(Draw, OneDriverKeepsTheOrder) {
  EnterDrivers(1);
  drivers::EventOrder[1] = 7;
  programmes::DrawStartingOrder();
  EXPECT_EQ(drivers::EventOrder[1], 7);
  EXPECT_EQ(drivers::EventOrder[2], 0);
}

TEST_F(Draw, GivesAPermutationAndWaitsForEachDriver) {
  EnterDrivers(10);
  const int64_t before = platform::test::ClockMs();
  programmes::DrawStartingOrder();
  // The draw takes at least 300 ms of the virtual clock per driver: 10 drivers, at least 3000 ms.
  EXPECT_GE(platform::test::ClockMs() - before, 10 * 300);
  std::set<int> drawn(drivers::EventOrder.begin() + 1, drivers::EventOrder.begin() + 11);
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // EventOrder counts from 1; the position after the last driver stays 0.
  EXPECT_EQ(drivers::EventOrder[11], 0);
}

// seen is indexed [driver][position]; index 0 of each is unused.
TEST_F(Draw, EveryDriverReachesEveryPosition) {
  bool seen[4][4] = {};
  for (int draw = 0; draw < 60; ++draw) {
    EnterDrivers(3);
    // Each of the 60 draws starts at a different virtual time (11, 48, 85, ... ms on), so the
    // draws do not all repeat one result.
    platform::test::AdvanceClock(37 * draw + 11);
    programmes::DrawStartingOrder();
    for (int p = 1; p <= 3; ++p) seen[drivers::EventOrder[p]][p] = true;
  }
  for (int d = 1; d <= 3; ++d)
    for (int p = 1; p <= 3; ++p) EXPECT_TRUE(seen[d][p]) << "driver " << d << " position " << p;
}

}  // namespace
}  // namespace pages_test
