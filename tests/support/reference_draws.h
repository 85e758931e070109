#pragma once

#include <random>

// What the engine draws, computed independently from a generator with the same seed.

// A countdown with random pacing: 5 to 30 s at 150 ms ticks, so 166 possible values from 33 ticks.
inline int ReferenceRandomCountdown(std::mt19937& reference) {
  constexpr int kTicks = (30000 - 5000) / 150;
  constexpr int kFirstTick = 5000 / 150;
  return static_cast<int>(reference() % kTicks) + kFirstTick;
}
