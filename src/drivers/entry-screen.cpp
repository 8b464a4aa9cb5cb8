// The entry-list screen: pages of 20 entries, moving, swapping and deleting entries.
#include <algorithm>
#include <string>

#include "drivers/driver-file.h"
#include "drivers/entry-list.h"
#include "drivers/globals.h"
#include "drivers/messages.h"
#include "drivers/screen-parts.h"
#include "platform/console.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/message-codes.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace drivers {

constexpr int kPageEntries = 20;

static void DrawEntryKeys() {
  DrawKeyBar(23, {{2, 3, FKey(1, ui::kTextClearEntryList)},
                  {21, 3, FKey(2, ui::kTextDelete)},
                  {35, 3, FKey(3, ui::kTextMoveEntry)},
                  {59, 3, ui::Text(ui::kTextChooserNote)}});
}

static void DrawPage() {
  EntryBox();
  // The page, counted from 0, comes from the cursor: cursor 20 gives 19 / 20 = 0, and cursor 21
  // gives 20 / 20 = 1 with first entry 21. Cursor 1 is lifted to 1, so it stays on page 0.
  const int page = std::max(EntryCursor - 1, 1) / kPageEntries;
  const int first = page * kPageEntries + 1;
  const int last = std::min(first + kPageEntries, ResultEntryCount);
  for (int i = first; i <= last; ++i) {
    std::string line =
        ui::PadRight(ui::IntToText(i), 4) + ui::PadRight(DriverName(EventOrder[i]), 18);
    if (i == EntryCursor) ui::InverseOn();
    ui::WriteAt(1, i - first + 1, line.substr(0, 22));
    if (i == EntryCursor) ui::InverseOff();
  }
  // Under the list go the page counted from 1, the cursor position and the number of entries.
  ui::WriteAt(2, 22, "S:" + std::to_string(page + 1));
  ui::WriteAt(9, 22, "Z:" + std::to_string(EntryCursor));
  ui::WriteAt(17, 22, "T:" + std::to_string(ResultEntryCount));
}

static void ClearEntries() {
  if (!ConfirmLoss(ui::kTextClearEntryList, "")) return;
  EventOrder.fill(0);
  ResultEntryCount = 0;
}

static void DeleteEntry() {
  // With no entries the cursor would point at the end marker, so delete is refused here before any
  // question is asked.
  if (ResultEntryCount == 0) {
    Message(ui::kMsgCannotDelete);
    return;
  }
  if (!ConfirmLoss(ui::kTextDelete, DriverName(EventOrder[EntryCursor]))) return;
  RemoveEntryAt(EntryCursor);
}

static void MoveEntry() {
  if (ResultEntryCount == 0) return;
  const std::string label =
      "  " + DriverName(EventOrder[EntryCursor]) + ui::Text(ui::kTextNewEntryPosition);
  const int to = ui::NumberBox(EntryCursor, ui::Text(ui::kTextMoveEntry), label, 25, 23, 2, 1,
                               ResultEntryCount);
  // This is a swap, not a shift: moving entry 3 to position 7 puts entry 7 at 3 and leaves 4 to 6
  // where they are.
  std::swap(EventOrder[EntryCursor], EventOrder[to]);
}

// Past the end the cursor wraps to 1, below 1 to the last entry.
static void MoveCursor(int by) {
  EntryCursor += by;
  // With 45 entries, PgDn from 30 gives 50, which is past the end, so the cursor lands on 1 rather
  // than on 45.
  if (EntryCursor > ResultEntryCount) EntryCursor = 1;
  if (EntryCursor < 1) EntryCursor = std::max(ResultEntryCount, 1);
}

static bool EntryKey() {
  const ui::KeyFlags k = ui::keys;  // a copy: the choice box clears the flags
  if (k.KeyEsc) return false;
  if (k.KeyF[1]) ClearEntries();
  if (k.KeyF[2]) DeleteEntry();
  if (k.KeyF[3]) MoveEntry();
  if (k.KeyDown) MoveCursor(1);
  if (k.KeyUp) MoveCursor(-1);
  if (k.KeyPgDn) MoveCursor(kPageEntries);
  if (k.KeyPgUp) MoveCursor(-kPageEntries);
  // F1 to F3 open a question or number box, so the key bar is drawn afresh after them.
  if (k.KeyF[1] || k.KeyF[2] || k.KeyF[3]) DrawEntryKeys();
  return true;
}

void EntryScreen() {
  ResultEntryCount = CountEntries();
  // The list may have changed on the driver screen, so the count and the cursor are taken anew; an
  // empty list keeps the cursor at 1.
  EntryCursor = std::clamp(EntryCursor, 1, std::max(ResultEntryCount, 1));
  DrawEntryKeys();
  DrawPage();
  for (;;) {
    NextKey();
    if (!EntryKey()) break;
    DrawPage();
  }
  platform::ClearWindow();
  ShowEntries();
  ui::PollKeys();
}

}  // namespace drivers
