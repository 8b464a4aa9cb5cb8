// The three boxes of the qualifying over the race screen: ready, and the result by best lap
// or by distance.
#include <string>

#include "core/globals.h"
#include "core/race-setup.h"
#include "drivers/driver-file.h"
#include "drivers/entry-list.h"
#include "drivers/globals.h"
#include "menus/menu.h"
#include "menus/stop-question.h"
#include "results/evaluation.h"
#include "results/globals.h"
#include "results/standings.h"
#include "series/globals.h"
#include "series/part-lap-entry.h"
#include "series/qualifying.h"
#include "settings/settings.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/message.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace series {

namespace {

using core::Lanes;
using ui::Text;

constexpr int kStepLevel = 5;

// Opens the box once per step; false when it already stands.
bool OpenStepBox() {
  if (BoxDrawn) return false;
  const ui::ColourPair colours = ui::palette.page;
  ui::OpenBox(19, 8, 61, 13, colours.fg, colours.bg, "");
  BoxDrawn = true;
  return true;
}

void WriteInverse(int row, const std::string& text) {
  ui::InverseOn();
  ui::WriteAt(1, row, text);
  ui::InverseOff();
}

// Enter opened level 6: it closes again and the qualifying moves on to step.
bool TakeActivation(int step) {
  if (ui::menu.MenuChoice[kStepLevel + 1] == 0) return false;
  ui::menu.MenuChoice[kStepLevel + 1] = 0;
  ui::menu.MenuLevel = kStepLevel;
  ui::menu.MenuChoice[kStepLevel] = static_cast<uint8_t>(step);
  BoxDrawn = false;
  return true;
}

// F2, F3 and Enter, the same in both result boxes; true for F2.
bool ResultKeys() {
  if (ui::keys.KeyF[2]) {
    qualifying.RestartRequested = true;
    return true;
  }
  if (ui::keys.KeyF[3]) {
    results::ShowQualifyingStandings(false, qualifying.k);
    BoxDrawn = false;
  }
  TakeActivation(4);
  return false;
}

std::string DriverName() {
  return drivers::DriverName(QualifyingDriver());
}

void DrawBestLapBox() {
  const int lane = QualifyingLaneInUse();
  ui::WriteAt(1, 1,
              ui::CentreText(
                  DriverName() + " " + ui::RealToText(Lanes.BestLapTime[lane], 0, 3) + "s ", 39));
  WriteInverse(3, ui::CentreText(" " + Text(ui::kTextResultKeyHint), 40));
  WriteInverse(4, " " + Text(ui::kTextResultKeyHint2));
}

void DrawDistanceBox() {
  const int lane = QualifyingLaneInUse();
  ui::WriteAt(1, 1,
              ui::CentreText(DriverName() + " " + ui::RealToText(Lanes.LaneDistance[lane], 0, 2) +
                                 " " + Text(ui::kTextLapsDistance),
                             39));
  WriteInverse(3, " " + Text(ui::kTextResultKeyHint) + Text(ui::kTextPartLapHint));
  WriteInverse(4, " " + Text(ui::kTextResultKeyHint2));
}

// F1 in the distance box: the part lap onto the distance, which becomes the driver's value.
void TakePartLap() {
  const int lane = QualifyingLaneInUse();
  PartLapEntry(kPartLapDistance, lane, core::LanesInUse());
  ui::keys.KeyF[1] = false;
  const int driver = QualifyingDriver();
  for (int e = 1; e <= qualifying.k; ++e) {
    if (results::DriverResults[e].DriverNo != driver) continue;
    results::DriverResults[e].QualifyValue = results::Stored(Lanes.LaneDistance[lane]);
  }
  // The value may change the driver's place among those who drove.
  results::MergeRunningHeat(qualifying.k, false);
  results::RankResults(qualifying.k);
  results::CopyRankingBack(qualifying.k);
  BoxDrawn = false;
}

}  // namespace

int NextQualifyingDriver() {
  const int k = qualifying.k;
  return k >= drivers::ResultEntryCount || k >= drivers::kMaxEntries ? 0
                                                                     : drivers::EventOrder[k + 1];
}

void ReadyBox() {
  if (OpenStepBox()) {
    const int next = NextQualifyingDriver();
    const std::string next_name =
        next == 0 ? Text(ui::kTextFinishedMark) : drivers::DriverName(next);
    ui::WriteAt(1, 1, ui::CentreText(DriverName() + " " + Text(ui::kTextGetReady), 40));
    ui::WriteAt(1, 2, ui::CentreText(Text(ui::kTextNextDriver) + " " + next_name, 40));
    WriteInverse(4, ui::CentreText(Text(ui::kTextKeyHint) + " " + Text(ui::kTextReadyKeyHint), 40));
  }
  TakeActivation(2);
}

bool BestLapResultBox() {
  if (OpenStepBox()) DrawBestLapBox();
  return ResultKeys();
}

bool DistanceResultBox() {
  if (OpenStepBox()) DrawDistanceBox();
  if (ui::keys.KeyF[1]) {
    TakePartLap();
    OpenStepBox();
    DrawDistanceBox();
  }
  return ResultKeys();
}

}  // namespace series
