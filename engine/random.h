#pragma once

#include <cstdint>

// The process-wide pseudo-random generator. Its 32-bit values reach every index of the largest
// callsign list, which a 15-bit runtime generator would not.
void SeedRandom(std::uint32_t seed);

// The next value. A choice among k things takes it modulo k.
std::uint32_t NextRandom();
