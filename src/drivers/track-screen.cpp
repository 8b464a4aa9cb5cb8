// The track screen: every track in a list, the current one in inverse.
#include <algorithm>
#include <string>
#include <vector>

#include "drivers/driver-file.h"
#include "drivers/globals.h"
#include "drivers/messages.h"
#include "drivers/screen-parts.h"
#include "drivers/track-file.h"
#include "drivers/track-record.h"
#include "drivers/track-screen.h"
#include "drivers/track-text.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/globals.h"
#include "ui/input.h"
#include "ui/message-codes.h"
#include "ui/message.h"
#include "ui/numtext.h"
#include "ui/screen.h"
#include "ui/text-ids.h"
#include "ui/texts.h"

namespace drivers {

using settings::settings;

namespace {

std::vector<TrackEntry> tracks;

void DrawTrackKeys() {
  DrawKeyBar(24, {{9, 1, FKey(1, ui::kTextChange)},
                  {9, 2, FKey(2, ui::kTextDelete)},
                  {30, 1, FKey(3, ui::kTextClearTrackRecord)},
                  {30, 2, FKey(4, ui::kTextAddTrack)},
                  {55, 2, ui::Text(ui::kTextChooserNote)}});
}

void TrackWindow() {
  ui::SetWindow(2, 2, 79, 22);
  ListColours();
}

void DrawTrackLine(int n) {
  if (n < 1 || n > static_cast<int>(tracks.size())) return;
  if (n == settings.CurrentTrack) ui::InverseOn();
  ui::WriteAt(1, n + 2, ui::PadRight(TrackLine(tracks[n - 1]), 77));
  if (n == settings.CurrentTrack) ui::InverseOff();
}

// Reads the file again, so that the list shows what it holds.
void DrawTracks() {
  ReadTracks(tracks);
  TrackCount = static_cast<int>(tracks.size());
  DrawTrackKeys();
  ui::OpenBox(1, 1, 80, 23, settings.ColourK, settings.ColourA.bg,
              " " + ui::Text(ui::kTextTracks) + " ");
  ui::WriteAt(1, 1, TrackHeading());
  for (int n = 1; n <= TrackCount; ++n) DrawTrackLine(n);
  ui::FullScreen();
}

void SelectTrack(int n) {
  const int old = settings.CurrentTrack;
  settings.CurrentTrack = n;
  TrackData = tracks[n - 1];
  TrackWindow();
  for (int k = std::min(old, n) - 1; k <= std::max(old, n) + 1; ++k) DrawTrackLine(k);
  ui::FullScreen();
}

// The current track as the questions name it: its number and name.
std::string TrackNamed() {
  return std::to_string(settings.CurrentTrack) + " " + TrackData.TrackName;
}

// The record as the track line shows it: time, holder and date.
std::string RecordNamed() {
  if (TrackData.RecordLapTime == 99.0) return "-";
  return ui::RealToText(TrackData.RecordLapTime, 0, 3) + " s " + TrackData.RecordHolder + " " +
         TrackData.RecordDate;
}

bool HaveCurrent() {
  return settings.CurrentTrack >= 1 && settings.CurrentTrack <= TrackCount;
}

// True when the screen must be drawn again.
bool TrackKey() {
  const ui::KeyFlags k = ui::keys;  // a copy: the choice box clears the flags
  if (k.KeyDown && HaveCurrent()) SelectTrack(std::min(settings.CurrentTrack + 1, TrackCount));
  if (k.KeyUp && HaveCurrent()) SelectTrack(std::max(settings.CurrentTrack - 1, 1));
  if (k.KeyF[1] && HaveCurrent()) {
    ChangeTrack(ui::kTextChange);
    SaveTrack();
  }
  if (k.KeyF[2]) DeleteTrack();
  if (k.KeyF[3] && HaveCurrent()) ClearTrackRecord();
  if (k.KeyF[4]) AddTrack();
  return k.KeyF[1] || k.KeyF[2] || k.KeyF[3] || k.KeyF[4];
}

}  // namespace

void AddTrack() {
  if (TrackCount >= kMaxTracks) {
    Message(ui::kMsgMaximumReached);
    ui::ClearMessage();
    DrawTrackKeys();
    return;
  }
  ++TrackCount;
  settings.CurrentTrack = TrackCount;
  TrackData = NewTrack(TrackCount);
  ChangeTrack(ui::kTextNewTrack);
  // The driver file comes after the record, so that a track file that cannot be written
  // costs no existing driver file.
  if (!SaveTrack()) return;
  if (settings.SharedDriverFile) {
    EnsureDriverFile(1);
  } else {
    CreateDriverFile(TrackCount);
  }
}

void DeleteTrack() {
  ui::FullScreen();
  if (!ConfirmLoss(ui::kTextDelete, TrackNamed())) return;
  DeleteCurrentTrack();
}

void ClearTrackRecord() {
  if (!ConfirmLoss(ui::kTextClearTrackRecord, TrackNamed() + ", " + RecordNamed())) return;
  TrackData.RecordLapTime = 99.0;
  TrackData.RecordHolder = "";
  TrackData.RecordDate = "";
  TrackWindow();
  ui::InverseOn();
  ui::WriteAt(12, settings.CurrentTrack + 2, std::string(48, ' '));
  ui::InverseOff();
  ui::FullScreen();
  SaveTrack();
}

void TrackScreen() {
  DrawTracks();
  if (TrackCount > 0) {
    settings.CurrentTrack = std::clamp(settings.CurrentTrack, 1, TrackCount);
    TrackData = tracks[settings.CurrentTrack - 1];
    DrawTracks();
  }
  for (;;) {
    NextKey();
    if (ui::keys.KeyEsc || ui::keys.KeyEnter) break;
    if (TrackKey()) DrawTracks();
  }
  settings::SaveSettings();
}

}  // namespace drivers
