// The screen of all tracks: choose the current track, change, add and delete tracks and
// clear a track record.
#pragma once

namespace drivers {

void TrackScreen();

// The pieces behind its keys, on the current track.
void ChangeTrack(int title);  // the form; titled kTextChange or kTextNewTrack
void AddTrack();              // F4
void DeleteTrack();           // F2, after the question
void ClearTrackRecord();      // F3, after the question

}  // namespace drivers
