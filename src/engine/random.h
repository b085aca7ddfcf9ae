// The game's one source of chance, seeded at start so that a headless run
// with the same seed and script gives the same result.
#pragma once

#include <cstdint>

namespace engine {

void seedRandom(uint64_t seed);
// A whole number from lo to hi, both included.
int randomInt(int lo, int hi);
// A number in [0, 1).
double random01();

}  // namespace engine
