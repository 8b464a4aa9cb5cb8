// The pause between timed trainings: its countdown, its tones, and how it ends.
#include "menu-walk.h"
#include "platform/test-backend.h"
#include "race/start-sequence.h"
#include "settings/globals.h"
#include "ui/globals.h"

namespace pages_test {
namespace {

class Pause : public PagesTest {};

TEST_F(Pause, ToneWindowsLieJustAboveTheFigures) {
  struct Case {
    double remaining;
    bool due;
  };
  const Case cases[] = {{30.2, true},  {30.0, false}, {30.3, false}, {29.9, false}, {10.5, true},
                        {10.8, false}, {7.0, false},  {5.1, true},   {4.2, true},   {3.05, true},
                        {2.29, true},  {1.2, true},   {1.0, false},  {0.2, true},   {0.1, false},
                        {0.05, false}, {-0.2, false}};
  for (const Case& c : cases) EXPECT_EQ(race::PauseToneDue(c.remaining), c.due) << c.remaining;
}

// Starts of the tones, in seconds after the pause began.
std::vector<double> ToneStarts(int64_t start_ms) {
  std::vector<double> starts;
  for (const test::Tone& t : test::Tones()) {
    EXPECT_EQ(t.hz, 800);
    starts.push_back(static_cast<double>(t.start_ms - start_ms) / 1000.0);
  }
  return starts;
}

TEST_F(Pause, TwentySecondsSoundAtTenAndTheLastFiveSeconds) {
  settings::settings.TrainingPause = 20;
  settings::settings.SignalToneMs = 100;
  const int64_t start = test::ClockMs();
  programmes::PauseCountdown();
  EXPECT_NEAR(static_cast<double>(test::ClockMs() - start) / 1000.0, 20.0, 0.05);
  const std::vector<double> starts = ToneStarts(start);
  const double expected[] = {9.2, 14.7, 15.7, 16.7, 17.7, 18.7, 19.7};
  ASSERT_EQ(starts.size(), std::size(expected));
  for (size_t i = 0; i < starts.size(); ++i) EXPECT_NEAR(starts[i], expected[i], 0.03) << i;
  EXPECT_NEAR(test::Tones()[0].length_ms, 800, 30);  // 10.8 down to 10
  EXPECT_FALSE(ui::keys.KeyEnter);                   // cleared for the caller
  EXPECT_FALSE(ui::keys.KeyEsc);
}

TEST_F(Pause, ThirtySecondsSoundAtThirtyToo) {
  settings::settings.TrainingPause = 40;
  settings::settings.SignalToneMs = 100;
  const int64_t start = test::ClockMs();
  programmes::PauseCountdown();
  const std::vector<double> starts = ToneStarts(start);
  ASSERT_EQ(starts.size(), 8u);
  EXPECT_NEAR(starts[0], 9.7, 0.03);
}

TEST_F(Pause, NoToneWithoutSignalTone) {
  settings::settings.TrainingPause = 12;
  settings::settings.SignalToneMs = 0;
  programmes::PauseCountdown();
  EXPECT_TRUE(test::Tones().empty());
}

TEST_F(Pause, EscEndsItEarlyAndStaysSet) {
  settings::settings.TrainingPause = 20;
  settings::settings.SignalToneMs = 100;
  const int64_t start = test::ClockMs();
  test::PushKeyAt(start + 9500, test::kEsc);  // while the tone of 10 s sounds
  programmes::PauseCountdown();
  EXPECT_NEAR(static_cast<double>(test::ClockMs() - start) / 1000.0, 9.5, 0.05);
  EXPECT_TRUE(ui::keys.KeyEsc);
  ASSERT_EQ(test::Tones().size(), 1u);
  EXPECT_NEAR(test::Tones()[0].length_ms, 300, 30);  // switched off with the pause
  // The box is gone and the remaining time was shown in it.
  EXPECT_EQ(Cols(21, 5, 75), std::string(71, ' '));
}

int64_t capture_at = 0;
std::string captured;
int CaptureRow21() {
  if (captured.empty() && test::ClockMs() >= capture_at) captured = Row(21);
  return -1;
}

TEST_F(Pause, ShowsItsTextsAndTheRemainingTime) {
  settings::settings.TrainingPause = 90;
  const int64_t start = test::ClockMs();
  capture_at = start + 1500;
  captured.clear();
  platform::AddWakeHook(CaptureRow21);
  test::PushKeyAt(start + 2000, test::kEsc);
  programmes::PauseCountdown();
  platform::RemoveWakeHook(CaptureRow21);
  ASSERT_FALSE(captured.empty());
  // Inside the box (5,20)-(75,22): text 266, 13 blanks and text 229 from column 2, the
  // remaining time from column 60.
  EXPECT_EQ(captured.substr(6, 21), "T266" + std::string(13, ' ') + "T229");
  EXPECT_EQ(captured.substr(64, 8), "1:28.5  ");
}

}  // namespace
}  // namespace pages_test
