// The simulated lap-counter interface: a club or standard interface with 2 to 8 lanes that
// runs inside the program behind a COM port. It keeps its own millisecond clock on
// platform::MonotonicMs(), answers the host's messages, and drives one car per lane while
// the lane has power. No thread: bytes become readable when the clock reaches them, and a
// wake hook tells the idle wait when the next one is due.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "link/serial-device.h"

namespace sim {

constexpr int kMaxLanes = 8;

enum class Kind { kStandard, kClub };

// What --simulate=OPTIONS sets; the defaults are what plain --simulate gives.
struct Options {
  Kind kind = Kind::kClub;
  int lanes = 4;      // 2..8
  uint64_t seed = 1;  // the same seed and the same host messages give the same race
  bool seed_from_clock = false;
  int lap_ms = 3500;            // mean lap time of the cars
  int spread_percent = 4;       // how much lap times vary around a lane's own pace
  int slow_percent = 5;         // chance of a slow lap (a car off the track, put back)
  uint32_t start_clock = 1000;  // interface clock when the interface is opened
  bool cars = true;             // false: only scripted passes
};

// Parses the text after "--simulate=": items separated by commas, e.g.
// "standard,lanes=6,seed=42,lap=2.8". Empty text gives the defaults. On a fault, error holds
// a one-line reason in English and options are left as the defaults.
bool ParseOptions(std::string_view text, Options& options, std::string& error);

// The device a COM port binds to; its target is the options text (as ParseOptions takes it).
// Only one simulated interface exists at a time.
extern const lnk::DeviceOps kSimulatedDevice;

// ---- Script and inspection, for tests and benchmarks ----

bool IsOpen();
const Options& CurrentOptions();
uint32_t InterfaceClock();  // the interface's clock now, in ms (wraps at 32 bits)

// A pass of lane 0..9 (digits outside 1..8 are sent as they are) stamped with interface time
// `at`; the message becomes readable when the interface clock reaches it (at once if passed).
void QueuePass(int lane, uint32_t at);
// Bytes sent as they are when the interface clock reaches `at`.
void InjectBytes(std::string_view bytes, uint32_t at);

// How the interface tells the host about an input change.
enum class Report {
  kMessage,  // "C1;" / "X0;"
  kStatus,   // the kind-and-lanes reply, which on a club interface carries C and X
  kSilent,
};
// Sets the track-call input (C) or the X input at interface time `at`. On a club interface
// X at 1 cuts the power of every lane, as its power-off input does; the host powers the
// lanes again when X returns to 0.
void SetInput(char input, bool on, Report report, uint32_t at);
bool InputState(char input);

bool LanePowered(int lane);
bool LightOn(int light);  // 1..5
// Bytes the host wrote since the last call; complete messages end with ";".
std::string TakeHostBytes();
// Complete messages the host wrote since the last call, each with its ";".
std::vector<std::string> TakeHostMessages();
size_t PendingBytes();  // unread bytes: due now, or queued by the script for later

// Every pass the interface sent (cars and scripted), when recording is on.
struct Pass {
  int lane;
  uint32_t stamp;
};
void RecordPasses(bool on);  // off after open; switching on clears the record
const std::vector<Pass>& SentPasses();

// Hexadecimal as the interface writes its stamps: upper case, no leading zeros.
std::string Hex(uint32_t value);

}  // namespace sim
