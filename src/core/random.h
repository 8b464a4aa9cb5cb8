// Random numbers for the start: a uniform whole number below n, seeded from the clock the
// first time one is drawn. Tests seed it to make a start repeatable.
#pragma once

#include <cstdint>

namespace core {

// 0 .. n-1; 0 when n is below 1.
int Random(int n);
void SeedRandom(uint32_t seed);

}  // namespace core
