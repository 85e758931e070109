/*
 * Checks KeptBlocks, which keeps blocks handed back through Give, up to a limit in bytes, and
 * serves later calls of Take from them. Sizes are rounded up to steps, so that requests of nearly
 * the same size can share a block.
 */
#include "reconcile/kept_blocks.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace reconcile {
namespace {

constexpr std::size_t kKiB = 1024;

// Each doubling has four steps: 64, 80, 96, 112, then 128 KiB. A size too large to round up gives
// 0.
TEST(KeptBlocksTest, StepSizeRoundsUpToAQuarterOfAPowerOfTwo) {
  // clang-format off
  const struct { std::size_t size; std::size_t step; } cases[] = {
      {64 * kKiB,     64 * kKiB},
      {64 * kKiB + 1, 80 * kKiB},
      {80 * kKiB,     80 * kKiB},
      {100 * kKiB,    112 * kKiB},
      {127 * kKiB,    128 * kKiB},
      {128 * kKiB + 1, 160 * kKiB},
      {(std::size_t{30} << 20) + 5, std::size_t{32} << 20},
      {static_cast<std::size_t>(-1), 0},
  };
  // clang-format on
  for (const auto& [size, step] : cases) {
    EXPECT_EQ(KeptBlocks::StepSize(size), step) << size;
  }
}

TEST(KeptBlocksTest, AFreedBlockServesRequestsOfItsStepAndOfTheDoublingBelow) {
  KeptBlocks blocks(1 << 20);
  const KeptBlocks::Block block = blocks.Take(200 * kKiB);
  ASSERT_NE(block.memory, nullptr);
  EXPECT_EQ(block.size, 224 * kKiB);
  // The whole rounded size may be written, not just the 200 KiB asked for.
  std::memset(block.memory, 1, block.size);
  blocks.Give(block);
  EXPECT_EQ(blocks.KeptBytes(), 224 * kKiB);

  const KeptBlocks::Block larger = blocks.Take(250 * kKiB);  // a step above: a new block
  // The first block is still kept, so its address cannot be handed out again by chance.
  EXPECT_NE(larger.memory, block.memory);
  const KeptBlocks::Block smaller = blocks.Take(100 * kKiB);  // 112 KiB, a doubling below
  EXPECT_EQ(smaller.memory, block.memory);
  EXPECT_EQ(smaller.size, block.size);
  EXPECT_EQ(blocks.KeptBytes(), 0u);

  blocks.Give(smaller);
  const KeptBlocks::Block farBelow = blocks.Take(96 * kKiB);  // more than a doubling below
  EXPECT_NE(farBelow.memory, block.memory);
  blocks.Give(farBelow);
  blocks.Give(larger);
}

TEST(KeptBlocksTest, BlocksPastTheLimitAreFreed) {
  KeptBlocks blocks(200 * kKiB);
  const KeptBlocks::Block first = blocks.Take(128 * kKiB);
  blocks.Give(first);
  blocks.Give(blocks.Take(128 * kKiB));  // the same block again
  // 160 KiB is a step above the kept 128, so Take makes a new block, and Give frees it.
  blocks.Give(blocks.Take(160 * kKiB));  // 288 KiB would pass the limit
  EXPECT_EQ(blocks.KeptBytes(), 128 * kKiB);
  EXPECT_EQ(blocks.Take(128 * kKiB).memory, first.memory);
  EXPECT_EQ(blocks.KeptBytes(), 0u);
  blocks.Give(first);
}

}  // namespace
}  // namespace reconcile
