// The race screen: frame and labels, one panel per lane, the ranking strip, the clock line,
// the large seven-segment figures, the totals bar chart of the series and the gaps and
// average speeds at the end of a race.
//
// It reads the race state (core), the settings and the track data and draws into the screen
// model; the lap processing reaches it through core::raceHooks (wired at start-up).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/race-state.h"

namespace display {

constexpr int kLapTextSlots = 6;  // lap-time texts per lane, slot 1 the newest
constexpr int kLabelWidth = 12;   // the label column
// Figure styles of DrawBigFigure.
constexpr int kFigureFull = 0;      // "█", 5 rows: the countdowns
constexpr int kFigureHalf = 1;      // half blocks, 3 rows: the lap count of large panels
constexpr int kFigureSmall = 2;     // half blocks, 3 rows, narrow: lap times in large figures
constexpr int kFigureColumns = 10;  // columns of a full or half figure
constexpr int kSmallColumns = 6;    // columns of a small figure

struct DisplayState {
  // The formatted last six lap times per lane; slot 0 unused, slot 1 the newest.
  std::string LapTimeText[core::kMaxLanes + 1][kLapTextSlots + 1];
  // The lane is drawn inverse (leader highlight, possibly inverted).
  bool Highlight[core::kMaxLanes + 1] = {};
  // What the clock line showed last; -1 forces the next redraw.
  int ShownMinutes = -1;
  int ShownSeconds = -1;
  // Filled by the series before a heat: the number of heats, the time of the earlier runs
  // (series in runs) and the lines of the groups still waiting (heat series).
  int HeatCount = 0;
  double EarlierRunsTime = 0;
  std::vector<std::string> WaitingGroups;
};

// Text at a position of the current window, cut at the window's right edge: a text that ran
// past it would wrap, and on the window's last row scroll it.
void WriteClipped(int x, int y, std::string_view text);

// ---- Frame, labels, lane headers, information line ----

// The programme's title as the frame carries it.
std::string RaceTitle();
// The race title line: the frame with the title, the bottom line and the race window.
void DrawRaceTitle();
// Frame, labels, lane headers and the information line (and, with large panels, the lane
// windows); before a race and after F9.
void DrawRaceScreen();
void DrawLabels();
void DrawLaneHeaders();
void DrawInfoLine();
// The screen of 5- and 6-lane large panels just before the tick loop.
void PrepareLargePanels();
// The screen with large panels: target, heat counter and the lane windows.
void DrawLargeScreen();

// ---- Lane panels ----

// Rebuilds the lap-time texts after a pass and redraws the lane's panel.
void RepaintLanePanel(int lane);
// The lane's panel as it stands, without touching the lap-time texts.
void DrawLanePanel(int lane);
// The large-figure panel of the lane: lap count and newest lap time.
void DrawLargePanel(int lane);
// The six lap-time texts of the lane after its latest pass (step 1 of the panel).
void UpdateLapTimeTexts(int lane);
// All six lap-time texts back to "0.0".
void ClearLapTimeTexts(int lane);
// The lap count a panel shows (with the carried laps where they count).
int ShownLapCount(int lane);
// Whether the lane is drawn inverse now; also stored in Display.Highlight.
bool LaneHighlighted(int lane);
// Text colour of the lane on the race background; inverse when highlighted.
void SetLaneColours(int lane, bool highlight);
// The race background colour.
int RaceBackground();
// The lanes shown: every lane in use, or only QualifyingLane in the qualifying.
bool LaneShown(int lane);

// ---- Ranking, clock line ----

// Positions and finish marks of all lanes; large selects the large-panel layout.
void UpdateRanking(bool large);
// The clock line, once per tick.
void ShowRaceClock(bool dryRun);
// Text 142 in its one place on the clock line, padded over the remaining time.
void WriteFinishText();

// ---- Panel styles ----

// F9: the next panel style, then everything drawn again.
void ChangePanelStyle();

// ---- Large figures ----

// One seven-segment figure with its top left at (column, row) of the current window.
void DrawBigFigure(int digit, int column, int row, int style);
// A whole number in figures, left to right; returns the column after the last figure.
int DrawBigNumber(int value, int column, int row, int style);
// A lap time in figures with its point as a small square; returns the column after it.
int DrawBigLapTime(double seconds, int column, int row, int style);
// The text a large lap time shows: a leading "0" before a lone digit, "99.999" when more
// than two digits stand before the point.
std::string BigLapTimeText(double seconds, int decimals);

// ---- Series bar chart ----

void DrawTotalsChart();
// The bar lengths (0-30) of the lanes' totals; lanes without a total get 0.
void TotalsBarLengths(const double* totals, int lanes, int* lengths);

// ---- End of race ----

// Laps and time behind the winner.
void ShowResults();
// The gaps under the panels.
void ShowLapSummary();
// Average speeds and, with large panels, the final figures.
void ShowFinalDisplay();

}  // namespace display
