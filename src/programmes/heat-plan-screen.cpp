// The plan screen before a series: the groups side by side, the size of a group set by
// hand (F1), pages of groups (F3), and Esc to leave the series before it starts.
#include <algorithm>
#include <string>

#include "core/race-setup.h"
#include "core/race-state.h"
#include "display/race-screen.h"
#include "drivers/driver-file.h"
#include "platform/console.h"
#include "programmes/menu.h"
#include "programmes/series-plan.h"
#include "results/evaluation.h"
#include "settings/settings.h"
#include "ui/ask-choice.h"
#include "ui/input.h"
#include "ui/message.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/screenfile.h"
#include "ui/texts.h"

namespace programmes {

using settings::settings;

namespace {

// The name of the screen file that holds the screen below the plan from its opening until it
// closes.
constexpr const char* kPlanScreen = "H_MENU";
constexpr int kInsideRows = 21;
// Groups alternate between these two columns: an even index on the page goes left, an odd index
// goes right.
constexpr int kColumns[2] = {1, 32};
constexpr int kIdleMs = 50;

// Every group gets the height of the largest one, plus two lines for the heading and a spacer, so
// groups side by side line up; with 8 slots that is 10 rows, two rows of pairs, four groups a
// page.
int RowsPerGroup() {
  int largest = 0;
  for (int g = 1; g <= Plan.GroupCount; ++g) largest = std::max(largest, RotationSlots(g));
  return largest + 2;
}

int GroupsPerPage() {
  // The max keeps at least one row of groups on a page when a group is taller than the box.
  return std::max(1, kInsideRows / RowsPerGroup()) * 2;
}

std::string QualifyText(int driver) {
  // Empty when no qualifying was held or the driver has no positive qualifying value; the value
  // shows 2 decimals by distance and 3 otherwise.
  if (!results::QualifyingHeld) return "";
  for (int i = 1; i <= std::min(drivers::ResultEntryCount, results::kMaxEntries); ++i) {
    const results::DriverResult& r = results::DriverResults[i];
    if (r.DriverNo != driver || !(r.QualifyValue > 0)) continue;
    return " " + ui::RealToText(r.QualifyValue, 1, settings.QualifyByDistance ? 2 : 3);
  }
  return "";
}

void DrawGroup(int g, int x, int y) {
  const HeatGroup& group = Plan.Group[g];
  ui::WriteAt(
      x + 1, y,
      ui::Text(220) + ":" + std::string(1, GroupLetter(g)) + "  " + std::to_string(group.Size));
  for (int k = 1; k <= RotationSlots(g); ++k) {
    const int driver = group.Slot[k];
    const std::string name = driver > 0 ? drivers::DriverName(driver) : "";
    ui::WriteAt(x + 1, y + k,
                ui::IntToText(k, 2) + "." + ui::PadRight(name, 21) +
                    (driver > 0 ? QualifyText(driver) : ""));
  }
}

void DrawPlan(int first) {
  ui::FullScreen();
  ui::InverseOn();
  ui::WriteAt(1, 24, ui::CentreText(ui::Text(221), 79));
  ui::WriteAt(1, 25, ui::PadRight(ui::Text(223), 79));
  ui::InverseOff();
  ui::OpenBox(1, 1, 80, 23, settings.ColourL.fg, display::RaceBackground(),
              " " + ui::Text(177) + " ");
  const int rows = RowsPerGroup();
  // The last page may hold fewer groups, so the end is cut at GroupCount.
  const int last = std::min(first + GroupsPerPage() - 1, static_cast<int>(Plan.GroupCount));
  for (int g = first; g <= last; ++g) {
    const int index = g - first;
    DrawGroup(g, kColumns[index % 2], 1 + (index / 2) * rows);
  }
}

// The group F1 and F2 act on: group 1 alone, else the letter the race director answers.
int ChooseGroup() {
  if (Plan.GroupCount < 2) return 1;
  const char letter = ui::ShowMessage(44, "", settings.ColourB.bg, settings.ColourB.fg);
  ui::ClearMessage();
  // 'A' (65) gives group 1; any answer outside 1 to GroupCount gives 0, which the caller takes as
  // no group.
  const int g = letter - 64;
  return g >= 1 && g <= Plan.GroupCount ? g : 0;
}

void SetGroupSize(std::span<const int> order) {
  // In series-runs mode only a message is shown and the sizes stay unchanged.
  if (core::Race.SeriesRunsMode) {
    ui::ShowMessage(48, "", settings.ColourB.bg, settings.ColourB.fg);
    ui::ClearMessage();
    return;
  }
  const int g = ChooseGroup();
  if (g == 0) return;
  // The group is marked as sized by hand before the new size is read; the groups are then built
  // again with false, where the screen's opening passes true.
  Plan.SizeSetByHand[g] = true;
  const std::string prompt =
      ui::Text(222) + " " + ui::Text(220) + " " + std::string(1, GroupLetter(g)) + " : ";
  Plan.Group[g].Size = ui::NumberBox(Plan.Group[g].Size, "", prompt, 25, 23, 2, 1, kGroupSlots);
  BuildGroups(false, order);
}

void NextKey() {
  ui::PollKeys();
  while (!ui::keys.KeyReady) {
    platform::Idle(kIdleMs);
    ui::PollKeys();
  }
}

}  // namespace

void HeatPlanScreen(std::span<const int> order) {
  ui::SaveScreenFile(kPlanScreen, true);
  const ui::WindowState window = ui::SaveWindowState();
  BuildGroups(true, order);
  int first = 1;
  DrawPlan(first);
  for (;;) {
    NextKey();
    if (ui::keys.KeyEnter) break;
    if (ui::keys.KeyF[1]) SetGroupSize(order);
    if (ui::keys.KeyF[3]) {
      // F3 pages on and wraps to 1 past the last group: with 4 groups a page and 6 groups, first
      // goes 1, 5, then back to 1.
      first += GroupsPerPage();
      if (first > Plan.GroupCount) first = 1;
    }
    if (ui::keys.KeyEsc) {
      // The flags of the Esc are cleared before the choice box reads its own keys.
      ui::keys = ui::KeyFlags{};
      // Choosing the second line marks the series as left before it starts; choosing the first
      // returns to the plan.
      if (!ui::AskChoice(ui::Text(249), ui::Text(265))) {
        Series.PlanAborted = true;
        break;
      }
    }
    // F1 may have changed the number of groups, so first is kept within GroupCount before every
    // redraw.
    first = std::min<int>(first, Plan.GroupCount);
    DrawPlan(first);
  }
  ui::RestoreWindowState(window);
  ui::LoadScreenFile(kPlanScreen, true);
  // The flags of the key that closed the plan are cleared and read again, so that key does not
  // reach the page that follows.
  ui::keys = ui::KeyFlags{};
  ui::PollKeys();
}

}  // namespace programmes
