// The page frame of every printed list (header boxes, programme line, track record box,
// section headings, series bests) and the three ways a list leaves the result file: the
// printer with page footers, a saved ERGEBNIS.nnn, and the screen.
#pragma once

#include <string>
#include <string_view>

namespace results {

// One line of a list into the result file, cut to the 75 characters a printed line holds.
constexpr int kListLineLength = 75;
void ListLine(std::string_view text);

// The longest event title (results/globals.h holds the title).
constexpr int kEventTitleLength = 70;

// The decimal text of a real with at least width characters and decimals places.
std::string Str(double value, int width, int decimals);
std::string Str(long value);

// The kinds WriteProgrammeLine knows besides the race kinds 0-9.
constexpr int kKindStandings = 10;      // standings during a series: heats driven of planned
constexpr int kKindThirdTraining = 11;  // the third training kind

// "1h05m" from seconds (truncated), for the programme line of a series in runs.
std::string SeriesTimeText(double seconds);

// The two header boxes and, for a single event part, the programme line.
void WritePageHeader(int value, std::string_view text, int kind);
// WritePageHeader with the values of the programme that ran: the laps of a race by laps or
// the target, the race kind (8 and 9 for a series limited by laps), and for a series in runs
// its total time (SeriesTimeText); for restored results the stored kind and the heat target
// in effect.
void WriteRaceHeader(std::string_view series_time = "");
void WriteProgrammeLine(int value, std::string_view text, int kind);
void WriteTrackCallLine(int count);
void WriteTrackRecordBox();

enum class Heading { kResult, kQualifying, kLapTable, kStandings, kFinalStandings, kEventPart };
// The underlined title of a section; part is the number of the event part (kEventPart only).
void WriteSectionHeading(Heading heading, int part = 0);
void WriteEventPartLine();
// Fastest lap and most laps of the series, with their heat, lane and driver.
void WriteSeriesBestBox();

// The page footer rule under every printed page.
constexpr int kFooterIndent = 57;

// Prints the result file on PrinterPort with page footers; Esc stops it. False when
// nothing or not all of it was printed.
bool PrintResultFile();
// Stores the result file as ERGEBNIS.nnn (in ResultPath while SaveToResultPath is set).
void SaveResultFile();
// The file-name form of the save: name and extension edited on the message line.
std::string AskFileName(std::string_view name, std::string_view extension);
// The first ERGEBNIS.nnn that does not exist in folder (empty: the data folder).
std::string FirstFreeResultName(const std::string& folder);
// The result file in the file viewer, in the list colours (K on the background of A).
void ViewResultFile(bool with_timer);

// The event title in a one-line field at the top of the screen, until Esc.
void EditEventTitle();
// The title in its box over the results menu.
void ShowEventTitle();

// The automatic outputs at the end of a series: list AutoPrintList printed, list
// AutoSaveList saved into ResultPath, when their settings are on.
void AutoPrintAtSeriesEnd();
void AutoSaveAtSeriesEnd();

}  // namespace results
