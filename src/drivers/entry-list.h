// The entry list of a series: driver numbers in starting order, built on the driver screen
// (mode 1) and reordered on the entry-list screen.
#pragma once

#include <array>

namespace drivers {

constexpr int kMaxEntries = 80;
constexpr int kEntryLimit = 79;
constexpr int kEntryLimitRuns = 15;  // series in runs

bool InEventOrder(int number);
// Entries before the first 0.
int CountEntries();
// The current driver at the end of the list; refused with message 10 (full) or 14 (in it).
void AddEntry();
// Removes entry `at`, the later entries moving up. The result table follows when the
// qualifying or the series starts.
void RemoveEntryAt(int at);
// Takes the driver out of the list, the later entries moving up; false when he was not in it.
bool RemoveEntryOf(int number);
// The list beside the driver list.
void EntryBox();
void ShowEntries();
// Reorders and deletes entries (F7 on the driver screen in mode 1).
void EntryScreen();

}  // namespace drivers
