// The track record box and the underlined section titles of the lists.
#include <string>

#include "drivers/track-data.h"
#include "results/printout.h"
#include "results/evaluation.h"
#include "results/result-file.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/texts.h"

namespace results {

namespace {

constexpr int kLineWidth = 73;
constexpr int kTrackBoxWidth = 65;
constexpr int kPartLabelWidth = 15;

const std::string& T(int n) {
  return ui::Text(n);
}

std::string Underlined(const std::string& text) {
  return ui::PadRight(text, kLineWidth, '_');
}

std::string HeadingLine(Heading heading, int part) {
  const std::string ruled = "  ____________  ";
  switch (heading) {
    case Heading::kResult: return Underlined("_  " + T(162) + ruled + T(165) + "  ");
    case Heading::kQualifying: return Underlined("_  " + T(239) + "  ");
    case Heading::kLapTable: return Underlined("_  " + T(162) + ruled + T(211) + " ");
    case Heading::kStandings:
      return ui::CentreText(" " + T(215) + "  ________________  " + ui::NowText(false, false) + " ",
                            kLineWidth, '_');
    case Heading::kFinalStandings: return ui::CentreText("  " + T(311) + "  ", kLineWidth, '_');
    case Heading::kEventPart: {
      const std::string label = "_  " + Str(part, 2, 0) + "." + T(247);
      return Underlined(label.substr(0, kPartLabelWidth) + "  ");
    }
  }
  return "";
}

}  // namespace

void WriteTrackRecordBox() {
  const drivers::TrackEntry& t = drivers::TrackData;
  ResultLine("");
  ResultLine(ui::PadRight("_  " + T(162) + "  ____________  " + T(163) + "  ", kTrackBoxWidth, '_'));
  ResultLine("");
  const std::string headings = ui::PadRight(T(166), 11) + ui::PadRight(T(167), 7) +
                               ui::PadRight(T(168), 7) + ui::PadRight(T(169), 21) +
                               ui::PadRight(T(170), 11) + T(171);
  ResultLine(headings.substr(0, kTrackBoxWidth));
  const std::string values =
      ui::PadRight(t.TrackName, 11) + ui::PadRight(Str(t.LaneLength[1], 3, 2), 7) +
      ui::PadRight(Str(t.RecordLapTime, 6, 3), 7) + ui::PadRight(t.RecordHolder, 21) +
      ui::PadRight(t.RecordDate, 11) + Str(t.MinLapTime, 6, 2);
  ResultLine(values.substr(0, kTrackBoxWidth));
}

void WriteSectionHeading(Heading heading, int part) {
  ResultLine("");
  ResultLine(HeadingLine(heading, part));
  if (heading != Heading::kEventPart) ResultLine("");
}

void WriteEventPartLine() {
  ResultLine("");
  ResultLine(" -> " + T(310) + " " + Str(EventPartNo, 2, 0) + " " + T(247));
  ResultLine("");
}

}  // namespace results
