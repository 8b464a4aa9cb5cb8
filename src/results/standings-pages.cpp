// The standings and qualifying pages: written into the result file, then shown or printed.
#include <algorithm>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/race-state.h"
#include "drivers/driver-file.h"
#include "drivers/entry-list.h"
#include "drivers/globals.h"
#include "results/evaluation.h"
#include "results/file-viewer.h"
#include "results/globals.h"
#include "results/printout.h"
#include "results/race-files.h"
#include "results/series-state.h"
#include "results/standings.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/input.h"
#include "ui/message.h"
#include "ui/screen.h"

namespace results {

namespace {

// Clamps the entry count into 0..kMaxEntries, so a negative count gives 0 and a count above
// kMaxEntries gives kMaxEntries; the merge, ranking and writing below all take this value.
int Entries() {
  return std::clamp(drivers::ResultEntryCount, 0, kMaxEntries);
}

// Writes each line to the open result file, in the order given.
void Lines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) WriteResultLine(line);
}

// The result file in the viewer, in the list colours.
void ViewPage(bool timed) {
  ui::FullScreen();
  ui::SetColours(settings::settings.ColourK, settings::settings.ColourA.bg, false);
  // Timed, the viewer closes by itself; untimed, it waits for the reader.
  ViewFile(kResultFile, timed);
  ui::HideCursor();
}

// The file is shown, then deleted; a key left over must not act on what comes next.
void ShowAndDelete(bool timed) {
  // The file is closed before it is viewed, so the viewer reads it as written and the delete acts
  // on a closed file.
  CloseResultFile();
  ViewPage(timed);
  DeleteResultFile();
  ui::PollKeys();
}

void PrintAndDelete() {
  // Same order as ShowAndDelete: close, then print, then delete.
  CloseResultFile();
  PrintResultFile();
  DeleteResultFile();
}

}  // namespace

void WriteRankingHeadings() {
  Lines(RankingHeadings());
}

void WriteRankingLine(int p, const std::string& name, double leader_distance, double leader_time,
                      int points) {
  WriteResultLine(RankingLine(p, name, leader_distance, leader_time, points));
}

void WriteStandings(int n) {
  WriteRankingHeadings();
  // RankedResults counts from 1 and must already be ranked, so entry 1 is the leader; every line
  // is measured against this one distance and time.
  const double leader_distance = RankedResults[1].TotalDistance;
  const double leader_time = RankedResults[1].TotalTime;
  // n is capped at kMaxEntries; n of 0 or less writes the headings alone.
  for (int i = 1; i <= std::min(n, kMaxEntries); ++i) {
    const DriverResult& r = RankedResults[i];
    WriteRankingLine(i, drivers::DriverName(r.DriverNo), leader_distance, leader_time, r.Points);
  }
}

void WriteRankedStandings(bool with_heat) {
  // The merge comes before the ranking, so RankResults sees totals with or without the heat just
  // run, as with_heat says.
  MergeRunningHeat(Entries(), with_heat);
  RankResults(Entries());
  // An empty line between the section heading and the ranking headings.
  WriteResultLine("");
  WriteStandings(Entries());
}

void QualifyingList() {
  // Without the qualifying file nothing is written, not even the heading.
  if (!ui::FileExists(kQualifyingFile)) return;
  const std::vector<DataRecord> records = ReadQualifying();
  WriteSectionHeading(Heading::kQualifying);
  int n = 0;
  for (const DataRecord& record : records) {
    // Numbers start at 1 in the order the records were read back; Key is the driver number whose
    // name is shown.
    WriteQualifyingLine(++n, drivers::DriverName(record.Key), record.Value);
  }
  WriteResultLine("");
}

void WriteQualifyingLine(int n, const std::string& name, double value) {
  WriteResultLine(QualifyingLine(n, name, value));
}

void WriteQualifyingStandings(int k) {
  Lines(QualifyingStandingsLines(k));
}

void PrintQualifyingList() {
  CreateResultFile();
  WriteRaceHeader();
  QualifyingList();
  // The page is printed and its file deleted; nothing is shown on screen.
  PrintAndDelete();
}

void ShowQualifyingStandings(bool timed, int k) {
  CreateResultFile();
  WriteSectionHeading(Heading::kStandings);
  WriteQualifyingStandings(k);
  ShowAndDelete(timed);
}

void ShowStandings(bool with_heat, bool final) {
  CreateResultFile();
  // A final call gets the final heading and is shown untimed; any other call closes by itself.
  WriteSectionHeading(final ? Heading::kFinalStandings : Heading::kStandings);
  WriteRankedStandings(with_heat);
  ShowAndDelete(!final);
}

void PrintStandings(bool with_heat) {
  CreateResultFile();
  // HeatNumber - 1 is given as the heats driven: at heat 4 of 6 planned, the header gets 3 and
  // "6".
  WritePageHeader(core::Race.HeatNumber - 1, std::to_string(Event.HeatsPlanned), kKindStandings);
  WriteRankedStandings(with_heat);
  PrintAndDelete();
}

}  // namespace results
