// The outputs a series makes by itself at its end: a list on the printer, a list into the
// results folder.
#include "results/globals.h"
#include "results/printout.h"
#include "results/race-files.h"
#include "results/race-lists.h"
#include "settings/globals.h"
#include "settings/settings.h"

namespace results {

void AutoPrintAtSeriesEnd() {
  if (!settings::settings.AutoPrintResults) return;
  WriteList(settings::settings.AutoPrintList);
  PrintResultFile();
  DeleteResultFile();
}

void AutoSaveAtSeriesEnd() {
  if (!settings::settings.AutoSaveResults) return;
  SaveToResultPath = true;
  WriteList(settings::settings.AutoSaveList);
  SaveResultFile();
  DeleteResultFile();
  SaveToResultPath = false;
}

}  // namespace results
