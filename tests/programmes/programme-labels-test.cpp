// The value labels of the programme pages and the series-in-runs total.
#include "pages-fixture.h"
#include "programmes/programme-pages.h"
#include "settings/globals.h"

namespace pages_test {
namespace {

using programmes::ValueLabel;

class Labels : public PagesTest {};

TEST_F(Labels, ValueLabelPadsCaptionAndRightAlignsNumber) {
  struct Case {
    std::string caption;
    long number;
    int width;
    std::string unit, expected;
  };
  const Case cases[] = {
      {"T102", 5, 3, " min", " T102            5 min"},       // race time 5 minutes
      {"T102", 999, 4, " T189", " T102           999 T189"},  // 999 laps
      {"T34", 30000, 5, " mm", " T34           30000 mm"},
      {"T102", 12345, 3, " s", " T102          12345 s"},     // longer than the field: in full
      {"A caption of 16c", 7, 2, "", " A caption of 16c 7"},  // a long caption is not cut
  };
  for (const Case& c : cases)
    EXPECT_EQ(ValueLabel(c.caption, c.number, c.width, c.unit), c.expected) << c.expected;
}

TEST_F(Labels, TimeUnitFollowsTheSetting) {
  settings::settings.TimeUnitSeconds = false;
  EXPECT_EQ(programmes::TimeUnit(), " min");
  settings::settings.TimeUnitSeconds = true;
  EXPECT_EQ(programmes::TimeUnit(), " s");
}

TEST_F(Labels, PanelStyleAndLimitKindTexts) {
  EXPECT_EQ(programmes::PanelStyleLabel(1), " T99");
  EXPECT_EQ(programmes::PanelStyleLabel(2), " T88");
  EXPECT_EQ(programmes::PanelStyleLabel(3), " T98");
  EXPECT_EQ(programmes::LimitKindText(1), " T110");
  EXPECT_EQ(programmes::LimitKindText(2), " T110 T80");
  EXPECT_EQ(programmes::LimitKindText(3), " T109");
  EXPECT_EQ(programmes::LimitKindText(4), " T254");
}

TEST_F(Labels, RunsTotalCountsAtLeastTheLanes) {
  struct Case {
    int entries, lanes, runs, target, total;
  };
  const Case cases[] = {
      {10, 4, 2, 3, 60},                   // more drivers than lanes
      {3, 4, 2, 3, 24},                    // fewer drivers: every lane drives
      {4, 4, 2, 3, 24},                    // exactly the lanes
      {1, 8, 1, 5, 40},  {0, 4, 2, 3, 0},  // nobody entered
  };
  for (const Case& c : cases)
    EXPECT_EQ(programmes::RunsTotal(c.entries, c.lanes, c.runs, c.target), c.total)
        << c.entries << " drivers on " << c.lanes << " lanes";
}

}  // namespace
}  // namespace pages_test
