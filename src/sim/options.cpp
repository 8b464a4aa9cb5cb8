// The option text of --simulate: "club" or "standard", then key=value items.
#include <charconv>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "sim/sim.h"

namespace sim {

// Parses a whole text as an unsigned decimal number, or as hexadecimal after a 0x or 0X prefix; a
// sign, trailing characters or a value past 64 bits gives false.
static bool ToInteger(std::string_view text, uint64_t& value) {
  int base = 10;
  // The size check keeps a bare "0x" decimal; from_chars then stops at the x and the end test
  // fails.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return ec == std::errc() && end == text.data() + text.size();
}

static bool IntegerIn(std::string_view text, uint64_t lo, uint64_t hi, uint64_t& value) {
  return ToInteger(text, value) && value >= lo && value <= hi;
}

// Seconds with up to three decimals, "3.5" -> 3500.
static bool SecondsToMs(std::string_view text, int& ms) {
  // Without a dot the whole text is the whole part: "3." gives 3000, ".5" gives 500 and "." is
  // refused.
  size_t dot = text.find('.');
  std::string_view whole = text.substr(0, dot);
  std::string_view frac = dot == std::string_view::npos ? "" : text.substr(dot + 1);
  if (whole.empty() && frac.empty()) return false;
  if (frac.size() > 3) return false;
  uint64_t w = 0, f = 0;
  // Keeps the whole part decimal, which IntegerIn alone would also read as hex.
  if (whole.find_first_of("xX") != std::string_view::npos) return false;
  if (!whole.empty() && !IntegerIn(whole, 0, 1000, w)) return false;
  for (char c : frac) {
    if (c < '0' || c > '9') return false;
  }
  if (!frac.empty()) std::from_chars(frac.data(), frac.data() + frac.size(), f);
  // Scales the fraction to thousandths: "3.5" has f=5, multiplied twice to 500, and 3*1000+500
  // gives 3500.
  for (size_t i = frac.size(); i < 3; ++i) f *= 10;
  ms = static_cast<int>(w * 1000 + f);
  return true;
}

// Mixes today's date, shifted into the high 32 bits, with the time of day and the monotonic
// millisecond count by XOR.
static uint64_t ClockSeed() {
  platform::ClockTime t = platform::TimeOfDay();
  platform::Date d = platform::Today();
  return ((static_cast<uint64_t>(d.year) * 400 + d.month * 32 + d.day) << 32) ^
         (static_cast<uint64_t>(t.hours) * 360000 + t.minutes * 6000 + t.seconds * 100 +
          t.hundredths) ^
         static_cast<uint64_t>(platform::MonotonicMs());
}

// Applies one item to o; on a fault it fills error and returns false.
static bool ParseItem(std::string_view item, Options& o, std::string& error) {
  size_t eq = item.find('=');
  std::string_view key = item.substr(0, eq);
  std::string_view value = eq == std::string_view::npos ? "" : item.substr(eq + 1);
  uint64_t n = 0;
  // An item without "=" can only name the kind; "club=1" reaches the key checks and is refused as
  // an unknown option.
  if (eq == std::string_view::npos) {
    if (item == "club") return o.kind = Kind::kClub, true;
    if (item == "standard") return o.kind = Kind::kStandard, true;
    error = "unknown item '" + std::string(item) + "'";
    return false;
  }
  if (key == "lanes") {
    if (!IntegerIn(value, 2, kMaxLanes, n)) return error = "lanes must be 2 to 8", false;
    o.lanes = static_cast<int>(n);
  } else if (key == "seed") {
    // The later of seed=clock and seed=N wins, since a number clears the clock flag.
    if (value == "clock") return o.seed_from_clock = true, true;
    if (!ToInteger(value, n)) return error = "seed must be a number or 'clock'", false;
    o.seed = n;
    o.seed_from_clock = false;
  } else if (key == "lap") {
    int ms = 0;
    // The range is checked in milliseconds, so "0.2" and "600" pass and "0.199" does not.
    if (!SecondsToMs(value, ms) || ms < 200 || ms > 600000) {
      return error = "lap must be 0.2 to 600 seconds", false;
    }
    o.lap_ms = ms;
  } else if (key == "spread") {
    if (!IntegerIn(value, 0, 30, n)) return error = "spread must be 0 to 30 (percent)", false;
    o.spread_percent = static_cast<int>(n);
  } else if (key == "slow") {
    if (!IntegerIn(value, 0, 100, n)) return error = "slow must be 0 to 100 (percent)", false;
    o.slow_percent = static_cast<int>(n);
  } else if (key == "clock") {
    if (!IntegerIn(value, 0, 0xFFFFFFFFu, n)) {
      return error = "clock must be 0 to 4294967295 (or 0x0 to 0xFFFFFFFF)", false;
    }
    o.start_clock = static_cast<uint32_t>(n);
  } else if (key == "cars") {
    if (value != "on" && value != "off") return error = "cars must be on or off", false;
    o.cars = value == "on";
  } else {
    error = "unknown option '" + std::string(key) + "'";
    return false;
  }
  return true;
}

bool ParseOptions(std::string_view text, Options& options, std::string& error) {
  Options o;
  error.clear();
  // Empty items, as from ",," or a trailing comma, are skipped, so empty text keeps the defaults.
  while (!text.empty()) {
    size_t comma = text.find(',');
    std::string_view item = text.substr(0, comma);
    text = comma == std::string_view::npos ? "" : text.substr(comma + 1);
    if (item.empty()) continue;
    if (!ParseItem(item, o, error)) {
      // A fault discards every item read so far, not only the faulty one.
      options = Options();
      return false;
    }
  }
  // The clock seed is taken once, after all items, so the place of seed=clock among them does not
  // matter.
  if (o.seed_from_clock) o.seed = ClockSeed();
  options = o;
  return true;
}

}  // namespace sim
