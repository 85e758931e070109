#include "reconcile/counting_sort.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace reconcile {
namespace {

TEST(CountingSortTest, GroupByKeepsTheOrderOfEachGroupAndLeavesOutNone) {
  // (group, value): group 1 stays empty, the kNone item is left out.
  const std::vector<std::pair<std::uint32_t, char>> items = {{2, 'a'}, {0, 'b'}, {kNone, 'x'},
                                                             {2, 'c'}, {0, 'd'}, {3, 'e'}};
  const Groups<char> groups = GroupBy(
      4, items, [](const auto& item) { return item.first; },
      [](const auto& item) { return item.second; });
  EXPECT_EQ(groups.start, (std::vector<std::uint32_t>{0, 2, 2, 4, 5}));
  EXPECT_EQ(groups.values, (std::vector<char>{'b', 'd', 'a', 'c', 'e'}));
  EXPECT_TRUE(groups.Of(1).empty());

  EXPECT_EQ(GroupBy(
                0, std::vector<int>{}, [](int) { return 0U; }, [](int v) { return v; })
                .Count(),
            0u);
}

// Keys wider than one pass of the radix sort, items of one key kept in order.
TEST(CountingSortTest, StableSortByKeyOverSeveralPasses) {
  std::vector<std::pair<std::uint32_t, int>> items = {
      {0x12345678, 0}, {0x00000001, 1}, {0x12345678, 2}, {0xFFFFFFFF, 3},
      {0x00100000, 4}, {0x00000800, 5}, {0x00000001, 6}, {0x00000000, 7}};
  StableSortByKey(items, 32, [](const auto& item) { return item.first; });
  std::vector<int> order;
  for (const auto& item : items) order.push_back(item.second);
  EXPECT_EQ(order, (std::vector<int>{7, 1, 6, 5, 4, 0, 2, 3}));
}

}  // namespace
}  // namespace reconcile
