// The snapshot as JSON: one object, lanes in lane order, numbers in plain decimal.
#include <cstdio>
#include <string>

#include "web/snapshot.h"

namespace web {

namespace {

// Sixteen CSS colours, indexed by the race screen's colour numbers 0-15.
const char* const kColourCss[16] = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff"};

const char* Css(int colour) {
  // Masking keeps the index inside the table for any int: 17 maps to entry 1.
  return kColourCss[colour & 15];
}

void Quoted(std::string& out, const std::string& text) {
  out += '"';
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

// A time in seconds with three decimals, or null when there is none.
std::string Seconds(double value) {
  // The negated test also turns NaN into null, along with zero and negative values.
  if (!(value > 0)) return "null";
  char text[32];
  // Example: 12.3456 is written as 12.346.
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

std::string Number(long value) {
  return std::to_string(value);
}

std::string NumberOrNull(long value) {
  // Negative values, the snapshot's -1 for "none", become null.
  return value < 0 ? "null" : std::to_string(value);
}

const char* Bool(bool value) {
  return value ? "true" : "false";
}

const char* Limit(char limit) {
  // Any character other than 'l' or 't' reads as "none".
  return limit == 'l' ? "laps" : limit == 't' ? "time" : "none";
}

void Lane(std::string& out, const LaneView& v) {
  out += "{\"lane\":" + Number(v.lane) + ",\"name\":";
  Quoted(out, v.name);
  out += ",\"driver\":";
  Quoted(out, v.driver);
  out += ",\"laps\":" + Number(v.laps);
  out += ",\"lastLap\":" + Seconds(v.lastLap);
  out += ",\"bestLap\":" + Seconds(v.bestLap);
  // Without a best lap, its number is null rather than 0.
  out += ",\"bestLapNumber\":" + (v.bestLap > 0 ? Number(v.bestLapNumber) : "null");
  out += ",\"position\":" + (v.position > 0 ? Number(v.position) : "null");
  out += ",\"lapsBehind\":" + Number(v.lapsBehind);
  // A gap that is not positive is written as the number 0, not null, unlike the lap times.
  out += ",\"timeBehind\":" + (v.timeBehind > 0 ? Seconds(v.timeBehind) : "0");
  out += std::string(",\"finished\":") + Bool(v.finished);
  out += std::string(",\"idle\":") + Bool(v.idle);
  out += std::string(",\"leader\":") + Bool(v.leader);
  out += std::string(",\"highlight\":") + Bool(v.highlight);
  out += std::string(",\"colour\":\"") + Css(v.colour) + "\"";
  out += std::string(",\"background\":\"") + Css(v.background) + "\"}";
}

// null, or {"heat":N,"lanes":[{"lane":1,"driver":"..."},...]} with the lanes that have a driver.
void NextHeat(std::string& out, const Snapshot& s) {
  // Heat 0 or below means no next heat is shown.
  if (s.nextHeat <= 0) {
    out += "null";
    return;
  }
  out += "{\"heat\":" + Number(s.nextHeat) + ",\"lanes\":[";
  bool first = true;
  // All kMaxLanes lanes are scanned, whatever laneCount is. Lanes without a driver are left out,
  // and first keeps the commas between entries.
  for (int lane = 1; lane <= core::kMaxLanes; ++lane) {
    if (s.nextDrivers[lane].empty()) continue;
    if (!first) out += ',';
    first = false;
    out += "{\"lane\":" + Number(lane) + ",\"driver\":";
    Quoted(out, s.nextDrivers[lane]);
    out += '}';
  }
  out += "]}";
}

}  // namespace

std::string SnapshotJson(const Snapshot& s, uint64_t seq) {
  std::string out;
  // The reserve is only a capacity hint; the string grows if the text runs longer.
  out.reserve(300 + 330 * s.laneCount);
  out += "{\"seq\":" + std::to_string(seq);
  out += std::string(",\"state\":\"") + PhaseName(s.phase) + "\",\"programme\":";
  Quoted(out, s.programme);
  out += std::string(",\"limit\":\"") + Limit(s.limit) + "\"";
  out += ",\"target\":" + Number(s.target);
  // elapsed already holds whole seconds, so the cast loses nothing.
  out += ",\"elapsed\":" + Number(static_cast<long>(s.elapsed));
  out += ",\"remaining\":" + NumberOrNull(s.remaining);
  out += ",\"lapsToGo\":" + NumberOrNull(s.lapsToGo);
  out += ",\"heat\":" + Number(s.heat);
  out += ",\"lanes\":[";
  bool first = true;
  // Both bounds apply, so a laneCount above kMaxLanes cannot read past the array.
  for (int lane = 1; lane <= s.laneCount && lane <= core::kMaxLanes; ++lane) {
    // lane 0 marks a lane that TakeSnapshot did not take.
    if (s.lanes[lane].lane == 0) continue;
    if (!first) out += ',';
    first = false;
    Lane(out, s.lanes[lane]);
  }
  out += "],\"nextHeat\":";
  NextHeat(out, s);
  out += "}";
  return out;
}

}  // namespace web
