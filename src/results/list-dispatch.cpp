// The lists of the results menu. List 2 and list 3: the page frame, then the layout of the
// race that ran (blocks per lane, or tables with ResultTableByLanes). List 1 also goes to
// whoever follows it.
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/race-state.h"
#include "results/globals.h"
#include "results/printout.h"
#include "results/race-files.h"
#include "results/race-lists.h"
#include "results/series-lists.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "web/web.h"

namespace results {

namespace {

void ListFrame() {
  CreateResultFile();
  WriteRaceHeader();
  if (core::Race.TrackCallCount > 0) WriteTrackCallLine(core::Race.TrackCallCount);
  WriteTrackRecordBox();
  WriteSectionHeading(Heading::kResult);
}

}  // namespace

void ResultList() {
  std::vector<std::string> lines;
  CopyResultLines(&lines, false);
  if (core::Race.SeriesRaceMode || core::Race.SeriesRunsMode) {
    SeriesResultList();
  } else {
    RaceResultList();
  }
  CopyResultLines(nullptr, false);
  web::PublishResults(lines);
}

std::vector<std::string> RaceResultLines() {
  std::vector<std::string> lines;
  CopyResultLines(&lines, true);
  RaceResultList();
  CopyResultLines(nullptr, false);
  return lines;
}

void WriteList(int list) {
  if (list == 1) ResultList();
  if (list == 2) HeatList();
  if (list == 3) LapList();
}

void HeatList() {
  if (IsSeriesList()) return SeriesListFile(false);
  ListFrame();
  if (settings::settings.ResultTableByLanes) {
    RaceTable();
  } else {
    RaceDetailList();
  }
  CloseResultFile();
}

void LapList() {
  if (IsSeriesList()) return SeriesListFile(true);
  if (settings::settings.ResultTableByLanes) {
    RaceLapTable();  // starts the file anew with its own frame
  } else {
    ListFrame();
    RaceLapList();
  }
  CloseResultFile();
}

}  // namespace results
