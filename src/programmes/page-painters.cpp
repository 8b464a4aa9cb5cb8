// The painters: the value labels of the programme pages, rebuilt from the parameters.
#include "core/race-setup.h"
#include "drivers/entry-list.h"
#include "drivers/globals.h"
#include "menus/globals.h"
#include "menus/menu.h"
#include "programmes/programme-pages.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/globals.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace programmes {

using settings::settings;

namespace {

// Sets the label of item k in menu n.
void Set(int n, int k, const std::string& label) {
  menus::SetMenuLabel(n, k, label);
}

// The series pages' target unit: laps when the limit kind is 4, else the time unit.
std::string SeriesUnit() {
  return settings.SeriesLimitKind == 4 ? " " + ui::Text(ui::kTextLapWord) : TimeUnit();
}

// Only style 1 gives the normal text; styles 2 and 3 both give the large text, unlike
// PanelStyleLabel, which has a text of its own for style 3.
std::string SeriesPanelLabel() {
  return settings.PanelStyle == 1 ? menus::MenuLabel(ui::kTextPanelNormal)
                                  : menus::MenuLabel(ui::kTextPanelLarge);
}

// The labels from count+1 up to kMenuItems are cleared, so a kind with fewer items (e.g. free
// training with 4 after timed training with 6) keeps no stale labels from the longer box.
void SetBox(int n, int x1, int y1, int x2, int y2, int count) {
  menus::SetMenuBox(n, x1, y1, x2, y2);
  menus::MenuTable[n].count = static_cast<uint8_t>(count);
  for (int k = count + 1; k <= menus::kMenuItems; ++k) menus::MenuTable[n].label[k].clear();
}

bool Club() {
  return settings.InterfaceKind > 0;
}

}  // namespace

void PaintTrainingLabels(int kind) {
  const int n = menus::kMenuTrainingPage;
  const std::string start = menus::MenuLabel(ui::kTextStart),
                    drivers = menus::MenuLabel(ui::kTextDrivers),
                    back = menus::MenuLabel(ui::kTextBack);
  const std::string panel = PanelStyleLabel(settings.PanelStyle);
  // Timed training has a pause item only with a club interface (InterfaceKind above 0); the box
  // then grows by one row, counts 6 items, and the back item moves from 5 to 6.
  if (kind == 2) {
    const bool pause_item = Club();
    SetBox(n, 24, 10, 49, pause_item ? 17 : 16, pause_item ? 6 : 5);
    Set(n, 1, start);
    Set(n, 2, ValueLabel(ui::Text(ui::kTextProgrammeLength), settings.TrainingTime, 4, TimeUnit()));
    Set(n, 3, drivers);
    Set(n, 4, panel);
    if (pause_item) {
      Set(n, 5,
          settings.TrainingPause > 0
              ? ValueLabel(ui::Text(ui::kTextPauseTime), settings.TrainingPause, 4, " s")
              : " " + ui::PadRight(ui::Text(ui::kTextNoPause), 20));
    }
    Set(n, pause_item ? 6 : 5, back);
  } else if (kind == 3) {
    SetBox(n, 24, 11, 49, 17, 5);
    Set(n, 1, start);
    Set(n, 2, drivers);
    // Item 3 of the third kind gets an empty label.
    Set(n, 3, "");
    Set(n, 4,
        ValueLabel(ui::Text(ui::kTextTrainingKind3Value), settings.TrainingKind3Value, 5, " mm"));
    Set(n, 5, back);
  } else {
    SetBox(n, 24, 9, 49, 14, 4);
    Set(n, 1, start);
    Set(n, 2, drivers);
    Set(n, 3, panel);
    Set(n, 4, back);
  }
}

void PaintTimeRaceLabels() {
  const int n = menus::kMenuTimeRace;
  Set(n, 2, ValueLabel(ui::Text(ui::kTextProgrammeLength), settings.TimeRaceTime, 3, TimeUnit()));
  Set(n, 4,
      menus::MenuLabel(settings.FinishLapOption ? ui::kTextLimitFinishLap : ui::kTextLimitEnds));
  Set(n, 5, PanelStyleLabel(settings.PanelStyle));
}

void PaintLapRaceLabels() {
  const int n = menus::kMenuLapRace;
  Set(n, 2,
      ValueLabel(ui::Text(ui::kTextProgrammeLength), settings.LapRaceLaps, 4,
                 " " + ui::Text(ui::kTextLapWord)));
  // The table is indexed by the rule itself, so entry 0 only fills the slot; rules 1 and 2 share
  // the same text.
  static constexpr int kRuleText[] = {ui::kTextLimitEnds, ui::kTextLimitEnds,
                                      ui::kTextLimitFinishLap, ui::kTextLimitEveryLane};
  const int rule = settings.LapRaceEndRule;
  // A rule outside 1 to 3 (e.g. 0 or 5) shows the text of rule 1.
  Set(n, 4, menus::MenuLabel(kRuleText[rule >= 1 && rule <= 3 ? rule : 1]));
  Set(n, 5, PanelStyleLabel(settings.PanelStyle));
}

void PaintSeriesLabels() {
  const int n = menus::kMenuSeries;
  Set(n, 2, menus::MenuLabel(ui::kTextQualifying));
  // The unit is cut to 4 characters here: " min" still fits, while the lap word keeps its blank
  // and its first three letters.
  Set(n, 4,
      ValueLabel(ui::Text(ui::kTextHeatLength), settings.SeriesHeatTarget, 4,
                 SeriesUnit().substr(0, 4)));
  Set(n, 5, LimitKindText(settings.SeriesLimitKind));
  Set(n, 6, SeriesPanelLabel());
}

void PaintSeriesRunsLabels() {
  const int n = menus::kMenuSeriesRuns;
  // On the runs page the unit may have 5 characters, and the same unit serves both the heat length
  // and the total.
  const std::string unit = SeriesUnit().substr(0, 5);
  Set(n, 3, ValueLabel(ui::Text(ui::kTextHeatLength), settings.RunsHeatTarget, 4, unit));
  Set(n, 4, ValueLabel(ui::Text(ui::kTextNumberOfRuns), settings.RunsCount, 4, ""));
  // The total depends on the entry count and the lanes in use, so it must be painted again after
  // the drivers change.
  const int total = RunsTotal(drivers::ResultEntryCount, core::LanesInUse(), settings.RunsCount,
                              settings.RunsHeatTarget);
  Set(n, 5, ValueLabel(ui::Text(ui::kTextSeriesTotalLength), total, 4, unit));
  Set(n, 6, LimitKindText(settings.SeriesLimitKind));
  Set(n, 7, SeriesPanelLabel());
}

void PaintQualifyingLabels() {
  const int n = menus::kMenuQualifying;
  Set(n, 2, ValueLabel(ui::Text(ui::kTextProgrammeLength), settings.QualifyingTime, 4, TimeUnit()));
  Set(n, 3, ValueLabel(ui::Text(ui::kTextLane), settings.QualifyingLane, 4, ""));
  Set(n, 4, menus::MenuLabel(settings.QualifyByDistance ? ui::kTextByLaps : ui::kTextByLapTime));
  Set(n, 5, PanelStyleLabel(settings.QualifyingPanelStyle));
}

void PaintProgrammeLabels() {
  // MenuChoice[1] == 2 means the training column is open, and MenuChoice[2] is then the training
  // kind; in any other column the kind counts as 0.
  const int column_item = ui::menu.MenuChoice[1] == 2 ? ui::menu.MenuChoice[2] : 0;
  // Kinds outside 1 to 3, including that 0, are painted as kind 1.
  PaintTrainingLabels(column_item >= 1 && column_item <= 3 ? column_item : 1);
  PaintTimeRaceLabels();
  PaintLapRaceLabels();
  PaintSeriesLabels();
  PaintSeriesRunsLabels();
  PaintQualifyingLabels();
}

}  // namespace programmes
