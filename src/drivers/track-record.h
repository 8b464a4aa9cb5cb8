// The 107-byte record of the track file BAHN.DAT, and a new track file with one track.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "drivers/track-data.h"

namespace drivers {

constexpr int kTrackRecordBytes = 107;
using TrackRecordBytes = std::array<uint8_t, kTrackRecordBytes>;

// The entry as it stands in the file: texts cut to their fields, reals as real48, CR LF.
TrackRecordBytes EncodeTrackEntry(const TrackEntry& entry);

// Writes a new BAHN.DAT at path holding track 1 with the new-track values, the given name
// and minimum lap time; false when it cannot be written.
bool WriteFirstTrackFile(std::string_view path, std::string_view name, double min_lap_time);

}  // namespace drivers
