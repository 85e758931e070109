/*
 * Checks that NextDelayTicks reduces one generator draw to a range selected by g_nIntervalMs, and
 * that the generator gives more than 15 bits. Both parameterized tests run for each table row: one
 * follows the draws with a std::mt19937 of the same seed, the other makes enough draws to meet
 * both ends of the range.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/pacing.h"
#include "engine/random.h"

namespace {

struct RateRow {
  int intervalMs;
  int firstTicks;
  int lastTicks;
};

class NextDelayTicksTest : public testing::TestWithParam<RateRow> {
 protected:
  void SetUp() override {
    g_nTickMs = 150;
    g_nIntervalMs = GetParam().intervalMs;
  }
  void TearDown() override { g_nIntervalMs = 0; }
};

TEST_P(NextDelayTicksTest, IsTheDrawModuloSpanPlusBase) {
  const RateRow row = GetParam();
  // Both ends count, so the row 180 to 219 has a span of 40, and a draw of 85 gives 85 % 40 + 180
  // = 185.
  const auto span = static_cast<std::uint32_t>(row.lastTicks - row.firstTicks + 1);
  SeedRandom(2024);
  std::mt19937 reference(2024);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(NextDelayTicks(), static_cast<int>(reference() % span) + row.firstTicks);
  }
}

TEST_P(NextDelayTicksTest, CoversExactlyItsRange) {
  const RateRow row = GetParam();
  SeedRandom(7);
  int lowest = 1 << 30;
  int highest = -1;
  for (int i = 0; i < 20000; ++i) {
    const int ticks = NextDelayTicks();
    lowest = std::min(lowest, ticks);
    highest = std::max(highest, ticks);
  }
  EXPECT_EQ(lowest, row.firstTicks);
  EXPECT_EQ(highest, row.lastTicks);
}

INSTANTIATE_TEST_SUITE_P(RateTable, NextDelayTicksTest,
                         testing::Values(RateRow{0, 33, 198}, RateRow{30000, 180, 219},
                                         RateRow{20000, 113, 152}, RateRow{15000, 80, 119},
                                         RateRow{12000, 60, 99}, RateRow{10000, 46, 85},
                                         RateRow{8000, 33, 72}),
                         [](const auto& row) {
                           return "Interval" + std::to_string(row.param.intervalMs);
                         });

TEST(RandomTest, ReachesBeyondFifteenBits) {
  SeedRandom(1);
  bool wide = false;
  // Four times 32767 is 131068, far out of reach for a 15-bit draw.
  for (int i = 0; i < 100 && !wide; ++i) wide = NextRandom() > 0x7FFFu * 4;
  EXPECT_TRUE(wide);
}

}  // namespace
