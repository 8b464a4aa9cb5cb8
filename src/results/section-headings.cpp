// The track record box and the underlined section titles of the lists.
#include <string>

#include "drivers/driver-file.h"
#include "drivers/globals.h"
#include "drivers/track-data.h"
#include "results/evaluation.h"
#include "results/globals.h"
#include "results/printout.h"
#include "results/race-files.h"
#include "results/series-state.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/texts.h"

namespace results {

namespace {

// Width of every underlined heading; Underlined fills the text out to it with '_' on the right.
constexpr int kLineWidth = 73;
// The track record box is ruled and cut to this narrower width.
constexpr int kTrackBoxWidth = 65;
// The event part label, its number included, keeps at most this many characters before its
// trailing spaces.
constexpr int kPartLabelWidth = 15;

const std::string& T(int n) {
  return ui::Text(n);
}

std::string Underlined(const std::string& text) {
  return ui::PadRight(text, kLineWidth, '_');
}

// Builds the single ruled line of a heading. The two standings headings are centred between
// underscores, and all others start with "_  " and are filled to 73 with '_'. Only the running
// standings carry the current time from ui::NowText.
std::string HeadingLine(Heading heading, int part) {
  const std::string ruled = "  ____________  ";
  switch (heading) {
    case Heading::kResult:
      return Underlined("_  " + T(162) + ruled + T(165) + "  ");
    case Heading::kQualifying:
      return Underlined("_  " + T(239) + "  ");
    case Heading::kLapTable:
      return Underlined("_  " + T(162) + ruled + T(211) + " ");
    case Heading::kStandings:
      return ui::CentreText(" " + T(215) + "  ________________  " + ui::NowText(false, false) + " ",
                            kLineWidth, '_');
    case Heading::kFinalStandings:
      return ui::CentreText("  " + T(311) + "  ", kLineWidth, '_');
    case Heading::kEventPart: {
      const std::string label = "_  " + Str(part, 2, 0) + "." + T(247);
      return Underlined(label.substr(0, kPartLabelWidth) + "  ");
    }
  }
  // Reached only for a heading value that none of the cases names.
  return "";
}

}  // namespace

// Writes the track record box from drivers::TrackData, showing the length of lane 1. The heading
// columns take 11+7+7+21+11 = 57 characters, so after the cut to 65 the last column keeps at most
// 8.
void WriteTrackRecordBox() {
  const drivers::TrackEntry& t = drivers::TrackData;
  ListLine("");
  ListLine(ui::PadRight("_  " + T(162) + "  ____________  " + T(163) + "  ", kTrackBoxWidth, '_'));
  ListLine("");
  const std::string headings = ui::PadRight(T(166), 11) + ui::PadRight(T(167), 7) +
                               ui::PadRight(T(168), 7) + ui::PadRight(T(169), 21) +
                               ui::PadRight(T(170), 11) + T(171);
  ListLine(headings.substr(0, kTrackBoxWidth));
  const std::string values =
      ui::PadRight(t.TrackName, 11) + ui::PadRight(Str(t.LaneLength[1], 3, 2), 7) +
      ui::PadRight(Str(t.RecordLapTime, 6, 3), 7) + ui::PadRight(t.RecordHolder, 21) +
      ui::PadRight(t.RecordDate, 11) + Str(t.MinLapTime, 6, 2);
  ListLine(values.substr(0, kTrackBoxWidth));
}

// An event part heading gets no blank line after it, so the part's programme line follows it
// directly.
void WriteSectionHeading(Heading heading, int part) {
  ListLine("");
  ListLine(HeadingLine(heading, part));
  if (heading != Heading::kEventPart) ListLine("");
}

void WriteEventPartLine() {
  ListLine("");
  ListLine(" -> " + T(310) + " " + Str(EventPartNo, 2, 0) + " " + T(247));
  ListLine("");
}

// Writes the series best lap and the most laps in one heat, each with its heat, lane and driver,
// between blank lines.
void WriteSeriesBestBox() {
  const EventValues& e = Event;
  // Columns of 20, 12, 11 and 11 characters are followed by the driver caption and name unpadded,
  // so only the name can run past them.
  const auto best_line = [](int caption, const std::string& value, int heat, int lane, int driver) {
    return ui::PadRight("   " + T(caption) + ":", 20) + ui::PadRight(value, 12) +
           ui::PadRight(T(238) + ": " + Str(static_cast<long>(heat)), 11) +
           ui::PadRight(T(244) + ": " + Str(static_cast<long>(lane)), 11) + T(169) + " " +
           drivers::DriverName(driver);
  };
  ListLine("");
  ListLine(Underlined("_  " + T(162) + "  ____________  " + T(164) + "  "));
  ListLine("");
  ListLine(best_line(243, Str(e.SeriesBestLap, 4, 3) + "s", e.SeriesBestLapHeat,
                     e.SeriesBestLapLane, e.SeriesBestLapDriver));
  ListLine(best_line(242, Str(e.SeriesMostLaps, 1, 0) + " " + T(189), e.SeriesMostLapsHeat,
                     e.SeriesMostLapsLane, e.SeriesMostLapsDriver));
  ListLine("");
}

}  // namespace results
