// The race programmes in the menus: the two drop-down pages, the programme pages with their
// parameters, the choosers, the series driver list, the draw of the starting order, timed
// training with pauses, and the start of one race or training.
//
// Every page runs once per menu cycle and follows the page protocol of the menu cycle.
#pragma once

#include <cstdint>
#include <string>

#include "results/evaluation.h"

namespace programmes {

// ---- Drop-down pages (level 2), called by the menu cycle while their column is open ----

// Column 1, menu 1: races; opens the race and series pages at level 3.
void RacesDropDownPage();
// Column 2, menu 2: training; opens the training page at level 3. Sets TrainingMode for the
// length of its cycle.
void TrainingDropDownPage();

// ---- Programme pages (level 3) ----

void TrainingPage();    // menu 10; the kind is MenuChoice[2]: 1 free, 2 timed, 3 third kind
void TimeRacePage();    // menu 3
void LapRacePage();     // menu 4
void SeriesPage();      // menu 5, with the qualifying page (menu 9) at level 4
void SeriesRunsPage();  // menu 6
void QualifyingPage();  // menu 9, run by the series page while its item 2 is activated

// ---- Value labels ----

// Blank, caption padded to 14, the number right-aligned in width (longer numbers in full),
// then the unit.
std::string ValueLabel(const std::string& caption, long number, int width, const std::string& unit);
// " s" or " min" after a time, as TimeUnitSeconds says.
std::string TimeUnit();
// Text 99, 88 or 98 for panel style 1, 2 or 3 (with its leading blank).
std::string PanelStyleLabel(int style);
// The series limit kinds 1-4: text 110; text 110, a blank and text 80; text 109; text 254.
std::string LimitKindText(int kind);
// The total of the series-in-runs page: drivers (at least the lanes in use) x runs x target.
int RunsTotal(int entries, int lanes, int runs, int target);

// Fill the value labels of menus 3, 4, 5, 6, 9 and 10 from the parameters; called after
// BuildMenuTable and on every repaint of a page.
void PaintTrainingLabels(int kind);
void PaintTimeRaceLabels();
void PaintLapRaceLabels();
void PaintSeriesLabels();
void PaintSeriesRunsLabels();
void PaintQualifyingLabels();
void PaintProgrammeLabels();  // all of the above (training as its current kind)

// ---- Choosers (menus 7 and 8) ----

struct BoxPlace {
  int x1, y1, x2, y2;
};

// The panel style chooser (menu 7) at level 4, or 5 on the qualifying page, on value
// (PanelStyle or QualifyingPanelStyle). Runs while the item that opened it stays activated;
// opening is true in its first cycle. Moving the cursor sets the value at once; Enter closes
// the chooser and the page below it, whose item count is page_count, shows the new value.
void PanelChooser(int level, bool opening, int& value, BoxPlace box, int page_count);
// The limit chooser (menu 8) at level 4: LapRaceEndRule on the race-by-laps page (series
// false), else SeriesLimitKind.
void LimitChooser(bool opening, int& value, BoxPlace box, bool series, int page_count);

// ---- Drivers ----

// The drivers item: the driver screen (mode 0 lanes, 1 series entries), then the menus again.
void SelectDrivers(int mode);
// The drivers entered for the series, at (x, y); 13 and more in a full-height box.
void EventDriverList(int x, int y);
// A random permutation of EventOrder[1..ResultEntryCount].
void DrawStartingOrder();

// ---- Starting ----

// One race or training of the programme whose mode flag is set.
void RunProgramme(bool startSequence);
// The race counts as run: a training or race by time or laps with a lap on a lane in use.
bool RaceCountsAsRun();
// Timed training with the club interface and a pause: trainings and pauses until Esc.
void TrainingWithPauses();
// The pause between two trainings: counts TrainingPause seconds down, with tones near the
// end. Leaves Esc set when it was pressed.
void PauseCountdown();

// ---- Results ----

// The results menu after a race, a series or a restore (levels 5 to 8).
void ResultsMenu();
// The list-written flags of the results menu; cleared when its list menu has been closed.
void ClearResultListFlags();
// F10 in the main menu: the results of the last race or series, when there are any (not
// while the settings column is open).
bool ResultsRecallAvailable();
void RecallResults();

}  // namespace programmes
