// The 107-byte record of the track file BAHN.DAT, and a new track file with one track.
#pragma once

#include <cstdint>
#include <string_view>

#include "drivers/track-data.h"

namespace drivers {

// A new track numbered n: no name, no lane lengths, no record, 5 s minimum lap time.
TrackEntry NewTrack(int number);

// The entry as it stands in the file: texts cut to their fields, reals as real48, CR LF.
// Fields that still hold what Image holds keep Image's bytes.
TrackRecordBytes EncodeTrackEntry(const TrackEntry& entry);
// Any 107 bytes make an entry; over-long length bytes are cut to their fields.
TrackEntry DecodeTrackEntry(const uint8_t* bytes);

// Writes a new BAHN.DAT at path holding track 1 with the new-track values, the given name
// and minimum lap time; false when it cannot be written.
bool WriteFirstTrackFile(std::string_view path, std::string_view name, double min_lap_time);

}  // namespace drivers
