// The driver screen: the current track, its drivers, and the keys that change them, put
// them on lanes (mode 0) or into the entry list (mode 1).
#pragma once

namespace drivers {

void DriverScreen(int mode);

// The pieces behind the screen's keys, on the current driver file.
void AddDriver(int file);     // F4
void ChangeDriver(int file);  // F1
void DeleteDriver(int file);  // F2
void EditTitles(int file);    // F6
// F9: the list to LPT1; false when the printer failed (message 5 shown).
bool PrintDriverList();

}  // namespace drivers
