/*
 * Builds the fixed-column text of a track and its heading, and draws the current track in a box.
 * TrackLine and TrackHeading share their column widths so that values stand under their headings.
 * TrackBox reads the track file again and refreshes TrackCount and TrackData before writing the
 * heading and the line.
 */
#include "drivers/track-text.h"
#include "ui/text-ids.h"

#include <vector>

#include "drivers/globals.h"
#include "drivers/messages.h"
#include "drivers/screen-parts.h"
#include "drivers/track-file.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/message-codes.h"
#include "ui/message.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/texts.h"

namespace drivers {

using ui::FitReal;
using ui::PadRight;

// A record lap time of exactly this value means no record, and its column stays blank.
constexpr double kNoRecord = 99.0;

std::string TrackLine(const TrackEntry& e) {
  // Each number keeps to its column, whatever a damaged file holds.
  std::string record = e.RecordLapTime == kNoRecord ? "" : FitReal(e.RecordLapTime, 6, 3, 7);
  // A scale byte of 87 shows as "1/87", and 0 leaves the column blank.
  std::string scale = e.ModelScale == 0 ? " " : "1/" + std::to_string(e.ModelScale);
  std::string line = PadRight(std::to_string(e.TrackNumber), 4) + PadRight(e.TrackName, 11) +
                     PadRight(FitReal(e.LaneLength[1], 3, 2, 7) + "m", 7) + PadRight(record, 7) +
                     PadRight(e.RecordHolder, 21) + PadRight(e.RecordDate, 11) +
                     PadRight(FitReal(e.MinLapTime, 3, 2, 9), 9) + PadRight(scale, 9);
  // The widths add up to 79, so the cut to 77 keeps 7 of the scale column's 9 characters.
  return line.substr(0, 77);
}

std::string TrackHeading() {
  std::string line =
      "NR  " + PadRight(ui::Text(ui::kTextTrackName), 11) +
      PadRight(ui::Text(ui::kTextLaneLength), 7) + PadRight(ui::Text(ui::kTextRecordHeading), 7) +
      PadRight(ui::Text(ui::kTextRecordHolder), 21) + PadRight(ui::Text(ui::kTextRecordDate), 11) +
      PadRight(ui::Text(ui::kTextMinLapTime), 9) + ui::Text(ui::kTextScaleHeading);
  return line.substr(0, 77);
}

void TrackBox() {
  ui::OpenBox(1, 1, 80, 4, settings::settings.ColourK, settings::settings.ColourA.bg,
              " " + ui::Text(ui::kTextTracks) + " ");
  std::vector<TrackEntry> tracks;
  ReadTracks(tracks);
  TrackCount = static_cast<int>(tracks.size());
  const int current = settings::settings.CurrentTrack;
  if (current >= 1 && current <= TrackCount) {
    TrackData = tracks[current - 1];
  } else {
    const ui::WindowState window = ui::SaveWindowState();
    Message(ui::kMsgTrackNotFound);
    ui::RestoreWindowState(window);
    ListColours();
  }
  ui::WriteAt(1, 1, TrackHeading());
  ui::WriteAt(1, 2, TrackLine(TrackData));
}

}  // namespace drivers
