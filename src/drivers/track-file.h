// The track file BAHN.DAT: up to 18 records, record k (from 0) holding track k + 1.
// Only an existing file is opened; a first start creates it.
#pragma once

#include <string>
#include <vector>

#include "drivers/track-data.h"

namespace drivers {

constexpr const char* kTrackFileName = "BAHN.DAT";

// Every whole record, at most 18; false (reported) when the file cannot be opened.
bool ReadTracks(std::vector<TrackEntry>& tracks);
// TrackCount := the number of records; 0 when the file cannot be opened (reported).
int CountTracks();
// TrackData := the last record numbered n; unchanged when there is none.
void LoadTrack(int n);
// Writes TrackData as record CurrentTrack - 1 (an append when that is the next one).
bool SaveTrack();
// Rewrites the file with exactly these records, each numbered by its position.
bool WriteTracks(std::vector<TrackEntry>& tracks);
// Removes track CurrentTrack: the later tracks and, with separate driver files, their
// driver files move up one; TrackCount and CurrentTrack follow. False when refused.
bool DeleteCurrentTrack();
// Where the deleted track's driver file waits until every later file has moved: the way
// back when a move fails.
std::string AsideName(int deleted);

}  // namespace drivers
