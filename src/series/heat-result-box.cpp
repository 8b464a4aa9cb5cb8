// The result of a heat: each lane's distance (with the part lap where it counts) and
// points, a countdown that goes on by itself, the part-lap entry, the restart of the heat
// and the standings with the heat.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/globals.h"
#include "core/race-clock.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "drivers/driver-file.h"
#include "drivers/globals.h"
#include "platform/console.h"
#include "race/menu-idle-hook.h"
#include "results/standings.h"
#include "series/globals.h"
#include "series/part-lap-entry.h"
#include "series/series-plan.h"
#include "series/series-run.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/ask-choice.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/message.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace series {

using settings::settings;

namespace {

constexpr int kIdleMs = 10;
// What EntryVariant gives when no part-lap entry applies.
constexpr int kNoVariant = -1;
constexpr int kLineWidth = 44;  // from column 5 to the box's right side

std::string RightAligned(const std::string& text, size_t n) {
  return text.size() >= n ? text : std::string(n - text.size(), ' ') + text;
}

// The distance gets 2 decimals when part laps count; limit kind 4 adds the race time and
// PointsRanking the points. The name gets what is left of 44 characters, at most 20: figures of 27
// characters leave 17.
std::string LaneLine(int lane, bool part_laps) {
  const core::LaneState& l = core::Lanes;
  std::string figures = " " + ui::RealToText(l.LaneDistance[lane], 5, part_laps ? 2 : 0) + " RND";
  if (settings.SeriesLimitKind == 4)
    figures += " " + RightAligned(ui::FormatRaceTime(l.LaneRaceTime[lane], 2), 8);
  if (settings.PointsRanking)
    figures += "  " + ui::IntToText(static_cast<int>(l.LanePoints[lane]), 3) + " PT";
  // The name gives way when the race time and the points both stand in the line.
  const int name_width = std::clamp(kLineWidth - static_cast<int>(figures.size()), 0, 20);
  return ui::PadRight(drivers::LaneDriverRecords[lane].Name.substr(0, name_width), name_width) +
         figures;
}

void HintRow(int row, const std::string& text) {
  ui::FullScreen();
  ui::InverseOn();
  ui::WriteAt(15, row, ui::CentreText(text, 50));
  ui::InverseOff();
}

// The hints go under the box, and the working window is set inside it for the countdown.
void DrawBox(int lanes, bool part_laps) {
  const std::string title =
      " " + ui::Text(ui::kTextHeatResultTitle) + " " + std::to_string(core::Race.HeatNumber) + " ";
  ui::OpenBox(15, 10, 64, lanes + 13, settings.ColourL.fg, settings.ColourL.bg, title);
  for (int lane = 1; lane <= lanes; ++lane) {
    ui::WriteAt(2, lane + 1, std::to_string(lane) + ":");
    if (settings.LaneDriver[lane] > 0) ui::WriteAt(5, lane + 1, LaneLine(lane, part_laps));
  }
  std::string keys = ui::Text(ui::kTextResultKeyHint);
  // The part-lap hint shows when the detail option is on or part laps count.
  if (settings.PartLapDetail || part_laps) keys += ui::Text(ui::kTextPartLapHint);
  HintRow(lanes + 14, keys);
  HintRow(lanes + 15, ui::Text(ui::kTextResultKeyHint2));
  ui::SetColours(settings.ColourL.fg, settings.ColourL.bg, false);
  ui::SetWindow(16, 11, 63, lanes + 12);
}

// Hundredths of a lap when part laps count, the lap count with the detail option, else none.
int EntryVariant(bool part_laps) {
  if (part_laps) return kPartLapHundredths;
  if (settings.PartLapDetail) return kPartLapLaps;
  return kNoVariant;
}

double Since(double start) {
  double elapsed = core::ReadClock() - start;
  if (elapsed < 0) elapsed += core::kSecondsPerDay;
  return elapsed;
}

}  // namespace

// -1 when no entry is forced; for limit kind 2 it gives 0. For kind 1 it counts the lanes whose
// driver drives his last heat now: one such lane gives that lane, several give 0, none give -1.
int ForcedPartLapLane() {
  if (settings.SeriesLimitKind == 2) return 0;
  if (settings.SeriesLimitKind != 1) return -1;
  const int lanes = core::LanesInUse();
  const int last_heat = HeatsPerDriver(Plan.CurrentGroup);
  int concerned = 0, lane_found = 0;
  for (int lane = 1; lane <= lanes; ++lane) {
    const results::DriverResult* entry = EntryOfDriver(settings.LaneDriver[lane]);
    if (entry == nullptr || entry->HeatsDriven + 1 != last_heat) continue;
    ++concerned;
    lane_found = lane;
  }
  if (concerned == 0) return -1;
  return concerned == 1 ? lane_found : 0;
}

bool PartLapsCount(bool forced) {
  // Never in finish-lap mode; otherwise in the group's last heat (4 planned, 3 run), when forced,
  // in duel mode or with overtime shown.
  if (core::Race.FinishLapMode) return false;
  const HeatGroup& group = Plan.Group[Plan.CurrentGroup];
  return group.HeatCount == group.HeatsRun + 1 || forced || core::Race.DuelMode ||
         core::Race.OvertimeDisplay;
}

// Returns true to go on (Enter, countdown at zero, or restart chosen), false on Esc. Only a fresh
// call opens the forced part-lap entry.
bool HeatResultBox(bool fresh) {
  const int lanes = core::LanesInUse();
  const int forced_lane = fresh ? ForcedPartLapLane() : -1;
  bool forced = forced_lane >= 0;
  const bool part_laps = PartLapsCount(forced);
  const int fg = ui::CurrentFg(), bg = ui::CurrentBg();
  const ui::WindowState window = ui::SaveWindowState();
  ui::PushScreen();
  DrawBox(lanes, part_laps);
  double start = core::ReadClock();
  int shown = -1;
  bool go_on = false;
  for (;;) {
    ui::PollKeys();
    // Whole seconds left: with a wait of 15 and 3.7 s passed, 12; never below 0.
    const int remaining =
        std::max(settings.HeatResultWait - static_cast<int>(std::floor(Since(start))), 0);
    if (remaining != shown) {
      ui::WriteAt(1, 1, ui::IntToText(remaining, 2) + " ");
      shown = remaining;
    }
    // A forced entry opens in the first pass without F1; forced is then cleared, so it opens once.
    if (ui::keys.KeyF[1] || forced) {
      const int variant = EntryVariant(part_laps);
      // With no variant nothing is entered, but the box is drawn again and the wait still
      // restarts.
      if (variant != kNoVariant) {
        PartLapEntry(variant, forced ? forced_lane : 0, lanes);
        StorePartLaps();
      }
      forced = false;
      ui::keys = ui::KeyFlags{};
      DrawBox(lanes, part_laps);
      // The whole wait is left for checking what was entered.
      start = core::ReadClock();
      shown = -1;
      continue;
    }
    if (ui::keys.KeyF[2]) {
      // A restart goes on with HeatRestart set rather than closing with Esc.
      if (ui::AskChoice(ui::Text(ui::kTextRestartHeat), ui::Text(ui::kTextContinue))) {
        Series.HeatRestart = true;
        go_on = true;
        break;
      }
      DrawBox(lanes, part_laps);
      shown = -1;
    }
    if (ui::keys.KeyF[3]) {
      // The standings include the heat; the wait is not restarted, so time spent on them counts
      // and the box may close at the next check.
      results::ShowStandings(true, false);
      DrawBox(lanes, part_laps);
      shown = -1;
    }
    if (ui::keys.KeyEnter || remaining == 0) {
      go_on = true;
      break;
    }
    if (ui::keys.KeyEsc) break;
    race::MenuIdleHook(10);
    // The idle hook may change the window; the working window is set back after it.
    ui::SetWindow(16, 11, 63, lanes + 12);
    if (!ui::keys.KeyReady) platform::Idle(kIdleMs);
  }
  // Esc is read before the keys are cleared.
  const bool esc = ui::keys.KeyEsc;
  ui::PopScreen();
  ui::RestoreWindowState(window);
  ui::SetColours(fg, bg, false);
  ui::keys = ui::KeyFlags{};
  // Of all keys only Esc is put back, so the caller still sees an Esc that closed the box.
  ui::keys.KeyEsc = esc;
  return go_on;
}

}  // namespace series
