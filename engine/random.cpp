#include "engine/random.h"

#include <random>

namespace {
std::mt19937& Generator() {
  static std::mt19937 generator;
  return generator;
}
}  // namespace

void SeedRandom(std::uint32_t seed) { Generator().seed(seed); }

std::uint32_t NextRandom() { return static_cast<std::uint32_t>(Generator()()); }

std::uint32_t SeedRun(std::optional<std::uint32_t> chosen) {
  const std::uint32_t seed = chosen ? *chosen : NextRandom();
  SeedRandom(seed);
  return seed;
}

std::size_t RandomIndex(std::size_t count) { return NextRandom() % count; }
