// The driver screen: track box, driver list, key bar, and in mode 1 the entry list.
#include <algorithm>
#include <string>

#include "drivers/driver-file.h"
#include "drivers/driver-list.h"
#include "drivers/driver-screen.h"
#include "drivers/entry-list.h"
#include "drivers/globals.h"
#include "drivers/lane-assignment.h"
#include "drivers/screen-parts.h"
#include "drivers/track-file.h"
#include "drivers/track-screen.h"
#include "drivers/track-text.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/message.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace drivers {

using settings::settings;

namespace {

// A page starts every 12 drivers but shows 13 lines, so page 0 holds drivers 1 to 13 and page 1
// holds drivers 13 to 25.
constexpr int kPageStep = 12;
constexpr int kListRow = 3;  // the first driver line inside the driver box

// Screen state shared by the drawing and key functions; DriverScreen resets it on each entry.
struct Screen {
  int mode = 0;
  int file = 1;
  int page = -1;  // the page on show; -1 before the first
};
Screen screen;

// This width matches the length DriverLine cuts a line to in each mode.
int LineWidth() {
  return screen.mode == 1 ? 52 : 77;
}

// Driver 13 gives max(12, 1) / 12 = 1, so it shows at the top of page 1. Drivers 1 and 2 both give
// page 0.
int PageOf(int driver) {
  return std::max(driver - 1, 1) / kPageStep;
}

void DriverWindow() {
  ui::SetWindow(2, 6, screen.mode == 1 ? 54 : 79, 21);
  ListColours();
}

void DrawDriverLine(int k) {
  // The row is counted from the page's first driver: driver 13 on page 1 gives 3 + 13 - 13 = 3.
  const int row = kListRow + k - (kPageStep * screen.page + 1);
  // Lines off the page on show are skipped, so an old cursor line that has scrolled away is not
  // drawn.
  if (k < 1 || k > DriverCount || row < kListRow || row > kListRow + kPageStep) return;
  if (k == CurrentDriver) ui::InverseOn();
  ui::WriteAt(1, row, ui::PadRight(DriverLine(DriverTable[k], screen.mode), LineWidth()));
  if (k == CurrentDriver) ui::InverseOff();
}

void DrawList() {
  DriverWindow();
  screen.page = PageOf(CurrentDriver);
  // All 13 rows are blanked first, so a short last page leaves no lines of an earlier page behind.
  for (int row = kListRow; row <= kListRow + kPageStep; ++row)
    ui::WriteAt(1, row, std::string(LineWidth(), ' '));
  const int first = kPageStep * screen.page + 1;
  for (int k = first; k <= std::min(first + kPageStep, DriverCount); ++k) DrawDriverLine(k);
  ui::FullScreen();
}

void DrawKeys() {
  std::string f8;
  if (settings.DriverFieldMode != 0)
    f8 = FKey(8, SortByField3 ? ui::kTextSortedByField3 : ui::kTextSortedByName);
  DrawKeyBar(23, {{2, 1, FKey(1, ui::kTextChange)},
                  {2, 2, FKey(2, ui::kTextDelete)},
                  {2, 3, FKey(3, screen.mode == 0 ? ui::kTextAssignLane : ui::kTextEntryList)},
                  {18, 1, FKey(4, ui::kTextAddDriver)},
                  {18, 2, FKey(5, ui::kTextTracks)},
                  {18, 3, FKey(6, ui::kTextFreeFieldTitles)},
                  {35, 1, screen.mode == 1 ? FKey(7, ui::kTextOpenEntryList) : ""},
                  {35, 2, f8},
                  {35, 3, FKey(9, ui::kTextPrinterPage)},
                  {59, 3, ui::Text(ui::kTextChooserNote)}});
}

void DrawDriverBox() {
  const std::string title =
      " " + ui::Text(ui::kTextDriverListTitle) + ui::IntToText(screen.file, 2);
  ui::OpenBox(1, 5, screen.mode == 1 ? 55 : 80, 22, settings.ColourK, settings.ColourA.bg, title);
  ui::WriteAt(1, 1, ("  " + DriverTitleColumns()).substr(0, LineWidth()));
  ui::FullScreen();
}

void DrawEntries() {
  if (screen.mode != 1) return;
  EntryBox();
  ShowEntries();
  ui::FullScreen();
}

void DrawAll() {
  ui::FullScreen();
  TrackBox();
  DrawDriverBox();
  DrawKeys();
  DrawEntries();
  DrawList();
}

// Past the last driver the cursor wraps to 1, below 1 to the last.
void MoveCursor(int by) {
  CurrentDriver += by;
  // With no drivers the cursor stays at 1.
  if (CurrentDriver > DriverCount) CurrentDriver = 1;
  if (CurrentDriver < 1) CurrentDriver = std::max(DriverCount, 1);
}

// With separate files a track that has none gets the default drivers.
void EnsureTrackDriverFiles() {
  if (settings.SharedDriverFile) return;
  CountTracks();
  for (int track = 1; track <= TrackCount; ++track)
    if (!ui::FileExists(DriverFileName(track))) CreateDriverFile(track);
}

void OpenTrackScreen() {
  TrackScreen();
  screen.file = CurrentDriverFile();
  EnsureDriverFile(screen.file);
  LoadDrivers(screen.file);
  // The cursor starts at the first driver of the newly loaded file.
  CurrentDriver = 1;
}

void PickDriver() {
  if (DriverCount == 0) return;
  if (screen.mode == 0) {
    AssignLane();
  } else {
    AddEntry();
  }
}

// True when the whole screen must be drawn again.
bool ActionKey(const ui::KeyFlags& k) {
  // The actions run in this fixed order, and every flag set in one key press runs its action.
  if (k.KeyF[1]) ChangeDriver(screen.file);
  if (k.KeyF[2]) DeleteDriver(screen.file);
  if (k.KeyF[4]) AddDriver(screen.file);
  if (k.KeyF[6]) EditTitles(screen.file);
  if (k.KeyF[3] || k.KeyEnter) PickDriver();
  if (k.KeyF[5]) OpenTrackScreen();
  if (k.KeyF[7] && screen.mode == 1) EntryScreen();
  if (k.KeyF[8] && settings.DriverFieldMode != 0) {
    SortByField3 = !SortByField3;
    SortDrivers();
    // Switching the sort also sets the screen to lane mode.
    screen.mode = 0;
  }
  if (k.KeyF[9]) PrintDriverList();
  // Any action key asks for a full redraw, even when its action changed nothing.
  return k.KeyF[1] || k.KeyF[2] || k.KeyF[3] || k.KeyF[4] || k.KeyF[5] || k.KeyF[6] || k.KeyF[7] ||
         k.KeyF[8] || k.KeyF[9] || k.KeyEnter;
}

void MoveKey(const ui::KeyFlags& k) {
  // F3 and Enter also step the cursor after a pick, so drivers can be picked one after another
  // down the list.
  if (k.KeyDown || k.KeyF[3] || k.KeyEnter) MoveCursor(1);
  if (k.KeyUp) MoveCursor(-1);
  if (k.KeyPgDn) MoveCursor(kPageStep);
  if (k.KeyPgUp) MoveCursor(-kPageStep);
}

// Only the old and the new current line, unless the page changed.
void ShowMove(int old) {
  // A move onto another page redraws the list; otherwise only the old and the new cursor lines are
  // drawn again.
  if (PageOf(CurrentDriver) != screen.page) {
    DrawList();
    return;
  }
  DriverWindow();
  DrawDriverLine(old);
  DrawDriverLine(CurrentDriver);
  ui::FullScreen();
}

}  // namespace

void DriverScreen(int mode) {
  // A fresh Screen sets the page to -1, so that DrawList chooses the page from the cursor.
  screen = Screen{};
  screen.mode = mode;
  screen.file = CurrentDriverFile();
  // Each visit starts sorted by name.
  SortByField3 = false;
  EnsureTrackDriverFiles();
  LoadDrivers(screen.file);
  CurrentDriver = std::clamp(CurrentDriver, 1, std::max(DriverCount, 1));
  DrawAll();
  for (;;) {
    NextKey();
    if (ui::keys.KeyEsc) break;
    const int old = CurrentDriver;
    const ui::KeyFlags k = ui::keys;  // a copy: the choice box clears the flags
    const bool redraw = ActionKey(k);
    MoveKey(k);
    if (redraw) {
      DrawAll();
    } else {
      ShowMove(old);
    }
  }
  // On leaving, the lane drivers are read again from the file, so lanes and edits made here take
  // effect.
  LoadLaneDrivers(screen.file);
}

}  // namespace drivers
