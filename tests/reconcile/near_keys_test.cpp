#include "reconcile/near_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace reconcile {
namespace {

using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// The pairs of typed and logged callsigns that give a text in common, at the given times.
Pairs NearPairsOf(const std::vector<std::string>& typed, const std::vector<std::int64_t>& typedMs,
                  const std::vector<std::string>& logged, const std::vector<std::int64_t>& loggedMs,
                  std::int64_t before, std::int64_t after) {
  return NearPairs(NearKeys(typed), typedMs, NearKeys(logged), loggedMs, before, after);
}

TEST(NearKeysTest, CallsignsUpToTwoEditsApartShareAText) {
  const std::vector<std::pair<const char*, const char*>> near = {
      {"K1ABC", "K1ABD"}, {"K1ABC", "K1AC"},  {"K1ABC", "K1XBCD"},
      {"AB", "BA"},       {"K1ABC", "1KABC"}, {"DL1AA", "DL1AAAA"},
  };
  for (const auto& [a, b] : near) {
    EXPECT_EQ(NearPairsOf({a}, {0}, {b}, {0}, 0, 0), (Pairs{{0, 0}})) << a << " " << b;
  }
  EXPECT_EQ(NearPairsOf({"K1ABC"}, {0}, {"W1XYC"}, {0}, 0, 0), Pairs{});
}

TEST(NearKeysTest, CallsignsLongerThanTheLimitStandAsTheEmptyText) {
  const std::string longest(kLongestGarbledCall, 'A');
  EXPECT_EQ(GarbleCall(longest), longest);
  EXPECT_EQ(GarbleCall(longest + "B"), "");
  EXPECT_EQ(NearKeys({longest + "B"}).size(), 1u);
}

// Logged times from before ms ahead of the typed one to after ms behind it; each pair once
// however many texts it shares; and no more than kMaxPerKey logged contacts of one text.
TEST(NearKeysTest, PairsWithinTheTimesAndTheBound) {
  EXPECT_EQ(NearPairsOf({"K1ABC"}, {1000}, {"K1ABD", "K1ABD", "K1ABD", "K1ABD"},
                        {899, 900, 1050, 1051}, 100, 50),
            (Pairs{{0, 1}, {0, 2}}));

  const std::size_t copies = kMaxPerKey + 44;
  std::vector<std::int64_t> loggedMs(copies);
  for (std::size_t at = 0; at < copies; ++at) loggedMs[at] = static_cast<std::int64_t>(at);
  const Pairs pairs = NearPairsOf({"K1ABC"}, {0}, std::vector<std::string>(copies, "K1ABD"),
                                  loggedMs, 0, static_cast<std::int64_t>(copies));
  ASSERT_EQ(pairs.size(), kMaxPerKey);
  EXPECT_EQ(pairs.back(), (std::pair<std::uint32_t, std::uint32_t>{0, kMaxPerKey - 1}));
}

}  // namespace
}  // namespace reconcile
