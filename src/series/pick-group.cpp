// The chooser of the group that drives next, when the race director picks the groups.
#include <algorithm>
#include <string>

#include "core/globals.h"
#include "core/race-state.h"
#include "core/random.h"
#include "platform/console.h"
#include "series/globals.h"
#include "series/series-plan.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace series {

using settings::settings;

namespace {

// Each cleared row spans the box's inner width, kRight - kLeft - 1 = 29 columns.
constexpr int kLeft = 25, kRight = 55;

void DrawGroups(int cursor, int heat) {
  for (int g = 1; g <= Plan.GroupCount; ++g) {
    ui::WriteAt(1, g, std::string(kRight - kLeft - 1, ' '));
    const std::string label = std::string(1, GroupLetter(g));
    // Finished groups stand at column 2 and open ones at column 15, so the two kinds read as
    // separate columns.
    const int column = GroupFinished(g) ? 2 : 15;
    if (g == cursor) ui::InverseOn();
    ui::WriteAt(column, g, " " + label + " ");
    if (g == cursor) ui::InverseOff();
  }
  const int row = Plan.GroupCount + 1;
  ui::WriteAt(1, row, std::string(kRight - kLeft - 1, ' '));
  // The random-pick hint shows only while more than one heat is left: with 10 heats, heat 9 hides
  // it.
  if (Plan.TotalHeats - heat > 1) ui::WriteAt(2, row, ui::Text(ui::kTextRandomGroupHint));
  ui::WriteAt(2, row + 1, ui::Text(ui::kTextResultKeyHint));
}

int RandomOpenGroup(int fallback) {
  int open = 0;
  for (int g = 1; g <= Plan.GroupCount; ++g) open += GroupFinished(g) ? 0 : 1;
  if (open == 0) return fallback;
  int pick = core::Random(open);
  for (int g = 1; g <= Plan.GroupCount; ++g)
    if (!GroupFinished(g) && pick-- == 0) return g;
  return fallback;
}

}  // namespace

int NextOpenGroup(int g, int step) {
  for (int i = 1; i < Plan.GroupCount; ++i) {
    // Adding GroupCount keeps a negative step positive: 4 groups, g 1 and step -1 give ((-1 % 4) +
    // 4) % 4 + 1 = 4. If every other group is finished, g itself is returned.
    const int next = ((g - 1 + step * i) % Plan.GroupCount + Plan.GroupCount) % Plan.GroupCount + 1;
    if (!GroupFinished(next)) return next;
  }
  return g;
}

int FirstPickCursor(int heat) {
  // max(GroupCount, 1) keeps the clamp range valid when there are no groups.
  const int current = std::clamp(Plan.CurrentGroup, 1, std::max(Plan.GroupCount, 1));
  if (heat <= 1) return current;
  return NextOpenGroup(current, 1);
}

int PickGroup() {
  const int heat = core::Race.HeatNumber;
  const ui::WindowState window = ui::SaveWindowState();
  ui::PushScreen();
  const int top = 10 - Plan.GroupCount / 2;
  ui::OpenBox(kLeft, top, kRight, top + Plan.GroupCount + 3, settings.ColourL.fg,
              settings.ColourL.bg, " " + ui::Text(ui::kTextNextGroupTitle) + " ");
  int cursor = FirstPickCursor(heat);
  for (;;) {
    DrawGroups(cursor, heat);
    ui::PollKeys();
    if (!ui::keys.KeyReady) {
      platform::Idle(250);
      continue;
    }
    if (ui::keys.KeyEnter) break;
    if (ui::keys.KeyDown) cursor = NextOpenGroup(cursor, 1);
    if (ui::keys.KeyUp) cursor = NextOpenGroup(cursor, -1);
    if (ui::keys.KeyF[1]) {
      cursor = RandomOpenGroup(cursor);
      break;
    }
  }
  // Cleared so that the Enter or F1 which ended the chooser is not acted on again.
  ui::keys = ui::KeyFlags{};
  ui::PopScreen();
  ui::RestoreWindowState(window);
  return cursor;
}

}  // namespace series
