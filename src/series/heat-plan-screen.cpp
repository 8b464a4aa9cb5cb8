// The plan screen before a series: the groups side by side, the size of a group set by
// hand (F1), pages of groups (F3), and Esc to leave the series before it starts.
#include <algorithm>
#include <array>
#include <string>

#include "core/globals.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "display/race-screen.h"
#include "drivers/driver-file.h"
#include "drivers/globals.h"
#include "menus/menu.h"
#include "platform/console.h"
#include "results/evaluation.h"
#include "results/globals.h"
#include "series/globals.h"
#include "series/series-plan.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/ask-choice.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/message-codes.h"
#include "ui/message.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/screenfile.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace series {

using settings::settings;

namespace {

// Name of the screen file saved on entry and loaded back on exit.
constexpr const char* kPlanScreen = "H_MENU";
// Rows inside the plan box, which spans rows 1 to 23.
constexpr int kInsideRows = 21;
// Left edges of the two group columns.
constexpr int kColumns[2] = {1, 32};
constexpr int kIdleMs = 50;

// Rows for the largest group plus 2 for its title line and a gap: a largest rotation of 6 slots
// gives 8 rows.
int RowsPerGroup() {
  int largest = 0;
  for (int g = 1; g <= Plan.GroupCount; ++g) largest = std::max(largest, RotationSlots(g));
  return largest + 2;
}

// Groups per column, at least one, times two columns: 8 rows give 21 / 8 = 2 per column, so 4 per
// page; a group taller than 21 rows still gives 2.
int GroupsPerPage() {
  return std::max(1, kInsideRows / RowsPerGroup()) * 2;
}

// Empty without a qualifying, or for a driver with no value above 0; the first entry of the driver
// decides. Distances get 2 decimals, times 3.
std::string QualifyText(int driver) {
  if (!results::QualifyingHeld) return "";
  for (int i = 1; i <= std::min(drivers::ResultEntryCount, results::kMaxEntries); ++i) {
    const results::DriverResult& r = results::DriverResults[i];
    if (r.DriverNo != driver || !(r.QualifyValue > 0)) continue;
    return " " + ui::RealToText(r.QualifyValue, 1, settings.QualifyByDistance ? 2 : 3);
  }
  return "";
}

// Title line with letter and size, then one numbered row per rotation slot; an empty slot shows a
// blank name.
void DrawGroup(int g, int x, int y) {
  const HeatGroup& group = Plan.Group[g];
  ui::WriteAt(x + 1, y,
              ui::Text(ui::kTextGroup) + ":" + std::string(1, GroupLetter(g)) + "  " +
                  std::to_string(group.Size));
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
  ui::WriteAt(1, 24, ui::CentreText(ui::Text(ui::kTextHeatPlanHint1), 79));
  ui::WriteAt(1, 25, ui::PadRight(ui::Text(ui::kTextHeatPlanHint2), 79));
  ui::InverseOff();
  ui::OpenBox(1, 1, 80, 23, settings.ColourL.fg, display::RaceBackground(),
              " " + ui::Text(ui::kTextHeatPlanTitle) + " ");
  const int rows = RowsPerGroup();
  // Last group on the page, never past GroupCount.
  const int last = std::min(first + GroupsPerPage() - 1, static_cast<int>(Plan.GroupCount));
  for (int g = first; g <= last; ++g) {
    const int index = g - first;
    // Even indexes go to the left column, odd to the right, two per band: with first 5, group 7
    // has index 2 and stands in the left column of the second band.
    DrawGroup(g, kColumns[index % 2], 1 + (index / 2) * rows);
  }
}

// The group F1 and F2 act on: group 1 alone, else the letter the race director answers.
int ChooseGroup() {
  if (Plan.GroupCount < 2) return 1;
  const char letter =
      ui::ShowMessage(ui::kMsgGroupLetter, "", settings.ColourB.bg, settings.ColourB.fg);
  ui::ClearMessage();
  // The answer is read as a letter, 'A' giving 1; an answer outside 1..GroupCount gives 0, and the
  // callers then do nothing.
  const int g = letter - 64;
  return g >= 1 && g <= Plan.GroupCount ? g : 0;
}

void SetGroupSize(std::span<const int> order) {
  // In series-runs mode the group sizes stay fixed; only a message is shown.
  if (core::Race.SeriesRunsMode) {
    ui::ShowMessage(ui::kMsgGroupSizeFixed, "", settings.ColourB.bg, settings.ColourB.fg);
    ui::ClearMessage();
    return;
  }
  const int g = ChooseGroup();
  if (g == 0) return;
  // The group is marked as sized by hand before its size is asked.
  Plan.SizeSetByHand[g] = true;
  const std::string prompt = ui::Text(ui::kTextGroupSize) + " " + ui::Text(ui::kTextGroup) + " " +
                             std::string(1, GroupLetter(g)) + " : ";
  // The size is taken from 1 to kGroupSlots, then the groups are built again from the same order.
  Plan.Group[g].Size = ui::NumberBox(Plan.Group[g].Size, "", prompt, 25, 23, 2, 1, kGroupSlots);
  BuildGroups(false, order);
}

// F2: a new order for the drivers of one group. Each row shows a driver, " > " and the place
// he gets; F3 moves the driver under the cursor to a place, swapping with the one there.
struct Reorder {
  // g is the group, r its rotation slots, cursor the row marked, from 1; order starts as a copy of
  // the slots.
  int g = 0, r = 0, cursor = 1;
  std::array<int, kGroupSlots + 1> order{};  // the new slot list
};

// Place of a driver in the new order, 0 when not in it.
int PlaceOf(const Reorder& o, int driver) {
  for (int k = 1; k <= o.r; ++k)
    if (o.order[k] == driver) return k;
  return 0;
}

void DrawReorder(const Reorder& o) {
  const HeatGroup& group = Plan.Group[o.g];
  for (int k = 1; k <= o.r; ++k) {
    // Each row keeps the group's own slot; only the place number comes from the new order, and an
    // empty slot shows its own row.
    const int driver = group.Slot[k];
    const std::string name = driver > 0 ? drivers::DriverName(driver) : "";
    if (k == o.cursor) ui::InverseOn();
    ui::WriteAt(2, k + 1,
                ui::IntToText(k, 2) + ". " + ui::PadRight(name, 16) + " > " +
                    ui::IntToText(driver > 0 ? PlaceOf(o, driver) : k, 2));
    if (k == o.cursor) ui::InverseOff();
  }
  ui::WriteAt(2, 18, ui::Text(ui::kTextGroupReorderHint));
}

// Declared here, as ReorderGroup uses it before its definition.
void NextKey();

void ReorderGroup() {
  Reorder o;
  o.g = ChooseGroup();
  if (o.g == 0) return;
  o.r = RotationSlots(o.g);
  HeatGroup& group = Plan.Group[o.g];
  for (int k = 1; k <= o.r; ++k) o.order[k] = group.Slot[k];
  ui::PushScreen();
  ui::OpenBox(22, 3, 58, 22, settings.ColourL.fg, settings.ColourL.bg,
              ui::Text(ui::kTextStartSeries) + " " + std::string(1, GroupLetter(o.g)));
  for (;;) {
    DrawReorder(o);
    NextKey();
    if (ui::keys.KeyEnter || ui::keys.KeyEsc) break;
    // The cursor wraps at both ends.
    if (ui::keys.KeyDown) o.cursor = o.cursor == o.r ? 1 : o.cursor + 1;
    if (ui::keys.KeyUp) o.cursor = o.cursor == 1 ? o.r : o.cursor - 1;
    if (ui::keys.KeyF[3]) {
      const int driver = group.Slot[o.cursor];
      const std::string name = driver > 0 ? drivers::DriverName(driver) : "";
      // From is the driver's place in the new order, or the row for an empty slot; swapping from
      // and to keeps order a permutation of the slots.
      const int from = driver > 0 ? PlaceOf(o, driver) : o.cursor;
      const int to =
          ui::NumberBox(from, ui::Text(ui::kTextAssignLane),
                        "  " + name + ui::Text(ui::kTextNewLanePosition), 25, 23, 2, 1, o.r);
      std::swap(o.order[from], o.order[to]);
    }
  }
  // Only Enter writes the new order back; Esc drops it.
  if (ui::keys.KeyEnter)
    for (int k = 1; k <= o.r; ++k) group.Slot[k] = static_cast<uint8_t>(o.order[k]);
  // The keys are cleared so the Enter or Esc that closed the box does not act again on the plan
  // screen.
  ui::keys = ui::KeyFlags{};
  ui::PopScreen();
}

// Waits until a key is ready, polling every 50 ms.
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
  // The groups are built once on entry; later changes go through SetGroupSize.
  BuildGroups(true, order);
  int first = 1;
  DrawPlan(first);
  for (;;) {
    NextKey();
    if (ui::keys.KeyEnter) break;
    if (ui::keys.KeyF[1]) SetGroupSize(order);
    if (ui::keys.KeyF[2]) {
      ReorderGroup();
      platform::Idle(200);
    }
    if (ui::keys.KeyF[3]) {
      // F3 pages on and wraps: with 5 groups and 4 per page, first goes 1, 5, then 9, which is
      // past 5, so 1.
      first += GroupsPerPage();
      if (first > Plan.GroupCount) first = 1;
    }
    if (ui::keys.KeyEsc) {
      ui::keys = ui::KeyFlags{};
      // Any answer but continue marks the plan as aborted and leaves the screen.
      if (!ui::AskChoice(ui::Text(ui::kTextContinue), ui::Text(ui::kTextCancel))) {
        Series.PlanAborted = true;
        break;
      }
    }
    // Keeps first within GroupCount after a key has changed the plan.
    first = std::min<int>(first, Plan.GroupCount);
    DrawPlan(first);
  }
  ui::RestoreWindowState(window);
  ui::LoadScreenFile(kPlanScreen, true);
  // Cleared and polled so the closing key does not act on what follows.
  ui::keys = ui::KeyFlags{};
  ui::PollKeys();
}

}  // namespace series
