/*
 * Keeps the entry list in EventOrder: driver numbers from index 1, ended by the first 0, with
 * ResultEntryCount and EntryCursor kept in step. Adding checks the limit first and duplicates
 * second, then appends the current driver. Removing shifts the later entries up and zeroes the
 * last slot, so no hole opens in the list. EntryBox and ShowEntries draw the list beside the
 * driver list.
 */
#include "drivers/entry-list.h"
#include "ui/text-ids.h"

#include <algorithm>
#include <string>

#include "drivers/driver-file.h"
#include "drivers/globals.h"
#include "drivers/messages.h"
#include "drivers/screen-parts.h"
#include "ui/message-codes.h"
#include "ui/message.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/texts.h"

namespace drivers {

bool InEventOrder(int number) {
  for (int i = 1; i <= CountEntries(); ++i)
    if (EventOrder[i] == number) return true;
  return false;
}

int CountEntries() {
  int n = 0;
  while (n < kMaxEntries && EventOrder[n + 1] != 0) ++n;
  return n;
}

void AddEntry() {
  const int limit = EntryLimit;
  ResultEntryCount = CountEntries();
  const int number = DriverTable[CurrentDriver].Number;
  if (ResultEntryCount >= limit) {
    Message(ui::kMsgMaximumReached);
  } else if (InEventOrder(number)) {
    Message(ui::kMsgDriverEntered);
  } else if (number > 0) {
    EventOrder[++ResultEntryCount] = number;
    if (ResultEntryCount < kMaxEntries) EventOrder[ResultEntryCount + 1] = 0;
  }
}

void RemoveEntryAt(int at) {
  if (at < 1 || at > kMaxEntries) return;
  for (int i = at; i < kMaxEntries; ++i) EventOrder[i] = EventOrder[i + 1];
  EventOrder[kMaxEntries] = 0;
  ResultEntryCount = CountEntries();
  // After the last entry is removed, the cursor falls back to the new last one; an empty list
  // leaves it at 1.
  EntryCursor = std::clamp(EntryCursor, 1, std::max(ResultEntryCount, 1));
}

bool RemoveEntryOf(int number) {
  const int count = CountEntries();
  for (int i = 1; i <= count; ++i) {
    if (number <= 0 || EventOrder[i] != number) continue;
    RemoveEntryAt(i);
    return true;
  }
  return false;
}

void EntryBox() {
  ui::OpenBox(56, 1, 80, 24, PageFg(), PageBg(), " " + ui::Text(ui::kTextEntryList) + " ");
}

// Only the entries that fit the box are shown; the rest are there all the same.
void ShowEntries() {
  ResultEntryCount = CountEntries();
  const int rows = ui::WindowHeight();
  for (int i = 1; i <= ResultEntryCount && i <= rows; ++i) {
    std::string line =
        ui::PadRight(ui::IntToText(i), 4) + ui::PadRight(DriverName(EventOrder[i]), 18);
    ui::WriteAt(1, i, line.substr(0, 24));
  }
}

}  // namespace drivers
