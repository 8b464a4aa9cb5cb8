// The current track as the race engine reads it: lane lengths, minimum lap time, model
// scale and track record. The track file (BAHN.DAT) fills it; a fresh record holds the
// values of a new track.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace drivers {

constexpr int kTrackLanes = 8;
constexpr int kMaxTracks = 18;
constexpr int kTrackRecordBytes = 107;
using TrackRecordBytes = std::array<uint8_t, kTrackRecordBytes>;

struct TrackEntry {
  uint8_t TrackNumber = 0;                  // 1-18, its position in the file
  std::string TrackName = " ";              // up to 10 characters
  double LaneLength[kTrackLanes + 1] = {};  // metres, lanes 1-8
  double RecordLapTime = 99.0;              // seconds; 99.0 = no record
  std::string RecordHolder = " ";           // up to 20 characters
  std::string RecordDate = " ";             // up to 10 characters
  double MinLapTime = 5.0;                  // seconds; quicker passes are ignored
  uint8_t ModelScale = 0;                   // 1:n as n; 0 = none
  // The record as it was read, so that a field nobody changed goes back byte for byte.
  TrackRecordBytes Image{};
};

}  // namespace drivers
