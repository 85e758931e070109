#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/random.h"

namespace {

std::vector<std::uint32_t> Draws(int count) {
  std::vector<std::uint32_t> values;
  for (int i = 0; i < count; ++i) values.push_back(NextRandom());
  return values;
}

TEST(SeedRunTest, AChosenSeedIsUsedAsIs) {
  for (const std::uint32_t chosen : {0u, 123456789u, 4294967295u}) {
    SeedRandom(7);
    EXPECT_EQ(SeedRun(chosen), chosen);
    std::mt19937 reference(chosen);
    EXPECT_EQ(NextRandom(), reference());
  }
}

TEST(SeedRunTest, WithoutAChosenSeedEachRunDiffersAndCanBeRepeatedFromItsSeed) {
  SeedRandom(2024);
  const std::uint32_t first = SeedRun(std::nullopt);
  const std::vector<std::uint32_t> firstRun = Draws(5);
  const std::uint32_t second = SeedRun(std::nullopt);
  EXPECT_NE(second, first);
  EXPECT_NE(Draws(5), firstRun);
  EXPECT_EQ(SeedRun(first), first);
  EXPECT_EQ(Draws(5), firstRun);
}

}  // namespace
