#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// The process-wide pseudo-random generator. Its 32-bit values reach every index of the largest
// callsign list, which a 15-bit runtime generator would not.
void SeedRandom(std::uint32_t seed);

// The next value. A choice among k things takes it modulo k.
std::uint32_t NextRandom();

// Seeds the generator for a run with the chosen seed, or without one with a fresh draw of the
// generator itself, and returns the seed: a run can be repeated from it.
std::uint32_t SeedRun(std::optional<std::uint32_t> chosen);

// A choice among count things (count > 0): the next value modulo count, so that every index of a
// list of up to 2^32 entries can come up.
std::size_t RandomIndex(std::size_t count);
