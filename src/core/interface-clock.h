// Pass stamps on the race's own millisecond line. The interface clock is a 32-bit millisecond
// counter: it wraps after 49.7 days, and it starts again at 0 when the interface loses power.
// While the tick loop runs, the clock expected from the time of day places every stamp; a
// stamp far from it is held while the interface is asked for its clock, and the answer
// decides: the stamp was bad and is dropped, or the interface clock jumped and the line is
// re-based so that every lane counts on. Either is noted on the status line.
#pragma once

#include <cstdint>

namespace core {

// How far a stamp may lie from the expected interface clock and still be in step.
constexpr int64_t kStampStepMs = 3000;
// How long a held stamp waits for the clock reply before it is dropped.
constexpr int64_t kClockCheckMs = 2000;
// Two clock replies behind the line confirm a restart only when the second is later than the
// first by the time between them, give or take this: two damaged replies never agree.
constexpr int64_t kRestartAgreeMs = 100;
// Status-line notes (language texts).
constexpr int kNoteStampDropped = 394;
constexpr int kNoteClockRestarted = 395;

// The line starts at the stamp the interface reported at that time of day.
void AnchorInterfaceClock(uint32_t stamp, double timeOfDay);
// Once per tick before the passes: anchors at the race start (the clock reply taken at
// RaceStartClock), follows a clock reply, and releases or drops held passes.
void FollowInterfaceClock();
// Places a lane's pass stamp on the line; false when the pass is held for the clock check.
// Outside the tick loop a stamp is placed next to the last one placed, modulo 2^32.
bool PlaceStamp(int lane, uint32_t stamp, int64_t& lineMs);

}  // namespace core
