/*
 * Draws uniform numbers from one Mersenne Twister, seeded on the first draw from hundredths of a
 * second since midnight unless SeedRandom ran before.
 */
#include "core/random.h"

#include <random>

#include "platform/console.h"

namespace core {

static std::mt19937 generator;
static bool seeded = false;

void SeedRandom(uint32_t seed) {
  generator.seed(seed);
  seeded = true;
}

int Random(int n) {
  if (n < 1) return 0;
  if (!seeded) {
    platform::ClockTime t = platform::TimeOfDay();
    SeedRandom(
        static_cast<uint32_t>(((t.hours * 60 + t.minutes) * 60 + t.seconds) * 100 + t.hundredths));
  }
  return std::uniform_int_distribution<int>(0, n - 1)(generator);
}

}  // namespace core
