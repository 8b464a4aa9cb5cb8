#include "drivers/track-file.h"

#include <algorithm>
#include <string>

#include "drivers/data-file.h"
#include "drivers/driver-file.h"
#include "drivers/globals.h"
#include "drivers/messages.h"
#include "drivers/track-record.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/message-codes.h"

namespace drivers {

using settings::settings;

bool ReadTracks(std::vector<TrackEntry>& tracks) {
  tracks.clear();
  std::string bytes;
  if (!ReadDataFile(kTrackFileName, bytes)) {
    ReportOpenError(kTrackFileName);
    return false;
  }
  size_t records = std::min<size_t>(bytes.size() / kTrackRecordBytes, kMaxTracks);
  for (size_t k = 0; k < records; ++k) {
    auto* at = reinterpret_cast<const uint8_t*>(bytes.data()) + k * kTrackRecordBytes;
    tracks.push_back(DecodeTrackEntry(at));
  }
  return true;
}

int CountTracks() {
  std::vector<TrackEntry> tracks;
  ReadTracks(tracks);
  TrackCount = static_cast<int>(tracks.size());
  return TrackCount;
}

void LoadTrack(int n) {
  std::vector<TrackEntry> tracks;
  if (!ReadTracks(tracks)) return;
  for (const TrackEntry& t : tracks)
    if (t.TrackNumber == n) TrackData = t;
}

static std::string RecordText(const TrackEntry& entry) {
  TrackRecordBytes bytes = EncodeTrackEntry(entry);
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A position past the end would leave a hole of zero bytes, which reads as a damaged track.
bool SaveTrack() {
  std::string bytes;
  if (!ReadDataFile(kTrackFileName, bytes)) {
    ReportOpenError(kTrackFileName);
    Message(ui::kMsgDataFileEmpty);
    return false;
  }
  const int position = settings.CurrentTrack - 1;
  const int records = static_cast<int>(bytes.size() / kTrackRecordBytes);
  if (position < 0 || position >= kMaxTracks || position > records) return false;
  const long offset = static_cast<long>(position) * kTrackRecordBytes;
  if (!WriteDataFileAt(kTrackFileName, offset, RecordText(TrackData))) {
    ReportOpenError(kTrackFileName);
    return false;
  }
  return true;
}

bool WriteTracks(std::vector<TrackEntry>& tracks) {
  std::string bytes;
  for (size_t k = 0; k < tracks.size(); ++k) {
    tracks[k].TrackNumber = static_cast<uint8_t>(k + 1);
    bytes += RecordText(tracks[k]);
  }
  if (!WriteDataFile(kTrackFileName, bytes)) {
    ReportOpenError(kTrackFileName);
    Message(ui::kMsgDataFileEmpty);
    return false;
  }
  return true;
}

// The driver file of each later track moves down to its new number; the deleted track's
// file goes. A shared driver file belongs to every track and stays.
static void MoveDriverFiles(int deleted, int count) {
  if (settings.SharedDriverFile) return;
  for (int k = deleted; k <= count - 1; ++k) {
    RemoveDataFile(DriverFileName(k));
    RenameDataFile(DriverFileName(k + 1), DriverFileName(k));
  }
  RemoveDataFile(DriverFileName(count));
}

bool DeleteCurrentTrack() {
  std::vector<TrackEntry> tracks;
  if (!ReadTracks(tracks)) {
    Message(ui::kMsgDataFileEmpty);
    return false;
  }
  TrackCount = static_cast<int>(tracks.size());
  const int current = settings.CurrentTrack;
  if (TrackCount <= 1 || current < 1 || current > TrackCount) {
    Message(ui::kMsgCannotDelete);
    return false;
  }
  tracks.erase(tracks.begin() + (current - 1));
  // The track file first: when it cannot be written, the tracks and their driver files stay
  // as they were and still belong together.
  if (!WriteTracks(tracks)) return false;
  MoveDriverFiles(current, TrackCount);
  TrackCount = static_cast<int>(tracks.size());
  settings.CurrentTrack = std::min(current, TrackCount);
  TrackData = tracks[settings.CurrentTrack - 1];
  return true;
}

}  // namespace drivers
