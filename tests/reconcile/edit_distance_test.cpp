/*
 * Checks EditDistance on callsigns and longer texts, each with a limit above which the exact
 * distance no longer matters.
 */
#include "reconcile/edit_distance.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace reconcile {
namespace {

// With limit 2, a result of 3 means more than 2. Swapped neighbours cost two edits, as AB and BA
// show.
TEST(EditDistanceTest, StopsAboveItsLimit) {
  // clang-format off
  const std::vector<std::tuple<const char*, const char*, int>> cases = {
      {"K1ABC", "K1ABC", 0}, {"K1ABC", "K1AB", 1}, {"K1ABC", "K1ABCD", 1}, {"K1ABC", "1KABC", 2},
      {"K1ABC", "W1XYC", 3}, {"", "K1A", 3},       {"K1ABC", "", 3},       {"AB", "BA", 2},
  };
  // clang-format on
  for (const auto& [a, b, distance] : cases) {
    EXPECT_EQ(EditDistance(a, b, 2), distance) << a << " " << b;
  }
}

// Texts longer than a callsign take the table's rows from the heap; other limits stop elsewhere.
TEST(EditDistanceTest, LongTextsAndOtherLimits) {
  const std::string longText(40, 'A');
  const std::vector<std::tuple<std::string, std::string, int, int>> cases = {
      {longText, longText + "B", 2, 1},
      {"X" + longText + "Y", "Y" + longText + "X", 2, 2},
      {"Z" + longText, longText + "ZZZ", 2, 3},
      {"K1ABC", "K1ABC", 0, 0},
      {"K1ABC", "K1ABD", 0, 1},
      {"K1ABC", "W1XYC", 1, 2},
      {"K1ABC", "W1XYC", 5, 3},
  };
  for (const auto& [a, b, limit, distance] : cases) {
    // Above the limit the result is limit + 1: K1ABC and W1XYC differ in three places, which gives
    // 2 under limit 1 but the true 3 under limit 5.
    EXPECT_EQ(EditDistance(a, b, limit), distance) << a << " " << b << " limit " << limit;
  }
}

}  // namespace
}  // namespace reconcile
