/*
 * Checks seeding and index drawing, with std::mt19937 as the reference for the raw draws. SeedRun
 * returns the seed it used, so a run without a chosen seed can be repeated by passing that value
 * back. The generator is shared global state, so each test seeds it first, and the order of draws
 * decides the results.
 */
#include <gtest/gtest.h>

#include <array>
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
    // Seeding with 7 first moves the generator away from the chosen seed, so a SeedRun that took 0
    // for "no seed" would fail.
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

// Lists longer than 32768 entries, split into ten equal parts: every part beyond the first lies
// wholly above index 32767, so a draw cut to 15 bits or taken modulo 32768 leaves them empty.
class RandomIndexTest : public testing::TestWithParam<std::size_t> {};

TEST_P(RandomIndexTest, ReachesTheEndOfTheListAsOftenAsItsStart) {
  const std::size_t count = GetParam();
  ASSERT_GT(count / 10, std::size_t{32768});
  constexpr int kDraws = 200000;
  std::array<int, 10> parts{};
  SeedRandom(12345);
  for (int i = 0; i < kDraws; ++i) {
    const std::size_t index = RandomIndex(count);
    ASSERT_LT(index, count);
    ++parts[index / (count / 10) < 10 ? index / (count / 10) : 9];
  }
  for (std::size_t part = 0; part < parts.size(); ++part) {
    // Each part should get 20000 of the 200000 draws, give or take 2000; a 15-bit draw would put
    // them all in part 0.
    EXPECT_NEAR(parts[part], kDraws / 10, kDraws / 100) << "part " << part;
  }
}

INSTANTIATE_TEST_SUITE_P(LongLists, RandomIndexTest,
                         testing::Values(std::size_t{400000}, std::size_t{4000000}));

TEST(RandomIndexTest, OneThingIsAlwaysChosen) {
  SeedRandom(3);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(RandomIndex(1), 0u);
}

}  // namespace
