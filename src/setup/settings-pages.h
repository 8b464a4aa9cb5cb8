// The settings menu of top column 3 with its pages, and the race options page of the
// series programmes. Each runs once per menu cycle on the menu state.
#pragma once

namespace setup {

// Top column 3: called by the menu cycle while the column's drop-down is open.
void SettingsMenu();

// The race options page, opened from the race options item of a series programme page; its
// cursor is the entry of `level` (the level below the programme page).
void RaceOptionsPage(int level);

// Which rows of a page are shown and which the cursor can land on, for the present settings.
// Items count from 1; the last item of each page is its back item.
bool SettingsMenuRowShown(int item);
bool StartRowShown(int item);
bool StartRowReachable(int item);
bool PrinterRowShown(int item);
bool PrintOptionsRowShown(int item);
bool RaceOptionsRowShown(int item);  // follows core::Race.SeriesRaceMode

// Colours of the pages.
int ColourL();  // background of the settings menu (foreground of every page)
int ColourM();
int ColourN();

// The area the settings use below the top bar, cleared in the main colours.
void ClearSettingsArea();
// A change made on a page: derived values follow at once.
void Changed();

// Text shown at column 33 of settings menu item 10 for Language 1 to 6.
const char* LanguageCode(int language);

}  // namespace setup
