// The pages of the settings menu, each run for one cycle at the level of its cursor.
#pragma once

namespace setup {

void DisplayPage(int level);
void ColourSubPage(int level);
void ColourKeyPage(int level);
void PrinterPage(int level);
void DriverPage(int level);
void StartPage(int level);
void ClubPage(int level);
void InfoPage(int level);
void LanguageChooser(int level);

// Every label in the new language (after the language was changed).
void RebuildMenuLabels();
// The whole screen again in the present colours (after the monochrome preset).
void RepaintWholeScreen();

}  // namespace setup
