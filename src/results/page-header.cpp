// The header boxes and the programme line that open every list.
#include <string>

#include "core/globals.h"
#include "core/race-setup.h"
#include "core/race-state.h"
#include "results/evaluation.h"
#include "results/globals.h"
#include "results/printout.h"
#include "results/race-files.h"
#include "results/series-state.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/texts.h"
#include "ui/title-texts.h"

namespace results {

namespace {

// The 71 inside characters and the two edges make 73, the width the programme line is padded to.
constexpr int kBoxInside = 71;
constexpr int kLineWidth = 73;

// Code page 437 double-line box characters.
constexpr char kTopLeft = '\xC9', kTopRight = '\xBB', kBottomLeft = '\xC8', kBottomRight = '\xBC';
constexpr char kHorizontal = '\xCD', kVertical = '\xBA';

std::string BoxEdge(char left, char right) {
  return left + std::string(kBoxInside, kHorizontal) + right;
}

std::string BoxLine(const std::string& inside) {
  return kVertical + ui::PadRight(inside, kBoxInside) + kVertical;
}

const std::string& T(int n) {
  return ui::Text(n);
}

// Picks the programme text by kind. The unit is "s" when TimeUnitSeconds is set, else text 155.
// Kinds 2, 8 and 9 put text 156 after the value instead of a unit, kind 0 shows no value, kind 7
// and the standings append text, and an unknown kind gives an empty string.
std::string ProgrammeText(int value, std::string_view text, int kind) {
  const std::string n = Str(static_cast<long>(value));
  const std::string unit = settings::settings.TimeUnitSeconds ? "s" : T(155);
  switch (kind) {
    case 0:
      return T(147);
    case 1:
      return T(148) + n + unit;
    case 2:
      return T(149) + n + T(156);
    case 3:
      return T(150) + n + unit;
    case 4:
    case 5:
      return T(151) + n + unit;
    case 6:
      return T(157) + n + unit;
    case 7:
      return T(153) + n + unit + T(154) + std::string(text);
    case 8:
      return T(161) + n + T(156);
    case 9:
      return T(176) + n + T(156);
    case kKindStandings:
      return T(215) + " " + n + T(137) + " " + std::string(text);
    case kKindThirdTraining:
      return T(152) + n + unit;
    default:
      return "";
  }
}

}  // namespace

// Longer text is cut to kListLineLength (75); shorter text passes whole.
void ListLine(std::string_view text) {
  WriteResultLine(text.substr(0, kListLineLength));
}

std::string Str(double value, int width, int decimals) {
  return ui::RealToText(value, width, decimals);
}

std::string Str(long value) {
  return ui::IntToText(value);
}

// The seconds are truncated. For 3900.7, total is 3900, h is 1 and m is 65 - 60 = 5, which gives
// "1h05m". Only the minutes get a leading zero.
std::string SeriesTimeText(double seconds) {
  const long total = static_cast<long>(seconds);
  const long h = total / 3600;
  const long m = total / 60 - 60 * h;
  return Str(h) + "h" + (m < 10 ? "0" : "") + Str(m) + "m";
}

void WriteProgrammeLine(int value, std::string_view text, int kind) {
  // The text becomes "_  text  " and is padded with "_" to 73 characters.
  ListLine(ui::PadRight("_  " + ProgrammeText(value, text, kind) + "  ", kLineWidth, '_'));
}

void WritePageHeader(int value, std::string_view text, int kind) {
  ListLine(BoxEdge(kTopLeft, kTopRight));
  ListLine(BoxLine("  " + ui::MakerLine[0] + std::string(23, ' ') + ui::ProductTitle));
  ListLine(BoxEdge(kBottomLeft, kBottomRight));
  ListLine(BoxEdge(kTopLeft, kTopRight));
  ListLine(
      BoxLine("  " + ui::TodayText() + std::string(19, ' ') + ui::NowText(false, false) + "  "));
  ListLine(BoxLine("  " + EventTitle));
  ListLine(BoxEdge(kBottomLeft, kBottomRight));
  ListLine("");
  // Only part 1 of an event carries the programme line.
  if (EventPartNo == 1) WriteProgrammeLine(value, text, kind);
}

// Results shown from storage use the stored heat target and kind, and always pass series_time on.
// A live run uses LapRaceLaps in a race by laps, else RaceTarget. With SeriesLimitKind 4, a series
// gets kind 8 and a series in runs kind 9; runs is checked last, so it wins when both are set.
void WriteRaceHeader(std::string_view series_time) {
  const core::RaceState& r = core::Race;
  if (Event.ShownFromStorage) {
    WritePageHeader(Event.HeatTargetInEffect, series_time, r.RaceKind);
    return;
  }
  const int value = r.LapRaceMode ? settings::settings.LapRaceLaps : r.RaceTarget;
  int kind = core::ComputeRaceKind();
  if (settings::settings.SeriesLimitKind == 4) {
    if (r.SeriesRaceMode) kind = 8;
    if (r.SeriesRunsMode) kind = 9;
  }
  WritePageHeader(value, r.SeriesRunsMode ? series_time : "", kind);
}

void WriteTrackCallLine(int count) {
  // A blank line, then text 172, the count and text 173.
  ListLine("");
  ListLine(T(172) + Str(static_cast<long>(count)) + T(173));
}

}  // namespace results
