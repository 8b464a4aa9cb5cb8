#include "drivers/track-file.h"

#include <algorithm>
#include <cerrno>
#include <string>

#include "drivers/data-file.h"
#include "drivers/driver-file.h"
#include "drivers/globals.h"
#include "drivers/messages.h"
#include "drivers/track-record.h"
#include "platform/durable-files.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "ui/message-codes.h"
#include "ui/message.h"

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

// A name of its own: the temporary name of a replacing write would be truncated by the next
// save of that driver file.
std::string AsideName(int deleted) {
  return DriverFileName(deleted) + ".ALT";
}

namespace {

// A track without a driver file has nothing to move.
bool Moved(std::string_view from, std::string_view to) {
  const int error = platform::RenameFile(from, to);
  if (error == 0 || error == ENOENT) return true;
  ui::ReportFileError(from, error);
  return false;
}

// Back down from the file that did not move: each moved file returns to its number. One
// that cannot return is reported too: the director then knows which file stands where.
void MoveBack(int deleted, int failed) {
  for (int k = failed - 1; k >= deleted; --k) Moved(DriverFileName(k), DriverFileName(k + 1));
  Moved(AsideName(deleted), DriverFileName(deleted));
}

// The driver file of each later track moves down to its new number; the deleted track's
// file goes. A shared driver file belongs to every track and stays. False, with every file
// where it was, when one does not move.
bool MoveDriverFiles(int deleted, int count) {
  if (settings.SharedDriverFile) return true;
  if (!Moved(DriverFileName(deleted), AsideName(deleted))) return false;
  for (int k = deleted; k <= count - 1; ++k) {
    if (!Moved(DriverFileName(k + 1), DriverFileName(k))) {
      MoveBack(deleted, k);
      return false;
    }
  }
  // Left behind, it is only a stray file: the tracks and their drivers already agree.
  if (const int error = platform::RemoveFile(AsideName(deleted)); error != 0)
    ui::ReportFileError(AsideName(deleted), error);
  return true;
}

}  // namespace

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
  std::vector<TrackEntry> before = tracks;
  tracks.erase(tracks.begin() + (current - 1));
  // The track file first: when it cannot be written, the tracks and their driver files stay
  // as they were and still belong together. When a driver file cannot move, the files go
  // back and so does the track file.
  if (!WriteTracks(tracks)) return false;
  if (!MoveDriverFiles(current, TrackCount)) {
    WriteTracks(before);
    return false;
  }
  TrackCount = static_cast<int>(tracks.size());
  settings.CurrentTrack = std::min(current, TrackCount);
  TrackData = tracks[settings.CurrentTrack - 1];
  return true;
}

}  // namespace drivers
