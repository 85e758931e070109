#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reconcile/matching.h"

namespace reconcile {
namespace {

constexpr std::int64_t kStart = 1797480300000LL;  // 2026-12-17T04:05:00.000Z
constexpr std::int64_t kSecond = 1000;

TypedContact Typed(const char* call, double seconds, const char* station = "STN1") {
  return {kStart + static_cast<std::int64_t>(seconds * kSecond), station, call};
}

LoggedContact Logged(const char* call, double seconds) {
  return {kStart + static_cast<std::int64_t>(seconds * kSecond), false, call, "", ""};
}

// A 4-digit TIME_ON: the minute that begins at kStart + minutes.
LoggedContact LoggedMinute(const char* call, int minutes) {
  return {kStart + minutes * 60 * kSecond, true, call, "", ""};
}

struct Counts {
  std::int64_t found, missing, garbled, doubled, extra;
  bool operator==(const Counts&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Counts& c) {
  return os << "found " << c.found << " missing " << c.missing << " garbled " << c.garbled
            << " doubled " << c.doubled << " extra " << c.extra;
}

struct Case {
  const char* name;
  std::vector<TypedContact> typed;
  std::vector<LoggedContact> logged;
  Counts counts;
  std::int64_t toleranceSeconds = 120;
};

TEST(MatchingTest, RulesAsATable) {
  const std::vector<Case> cases = {
      {"same call, same time", {Typed("K1ABC", 0)}, {Logged("K1ABC", 0.4)}, {1, 0, 0, 0, 0}},
      {"later at the tolerance", {Typed("K1ABC", 0)}, {Logged("K1ABC", 120)}, {1, 0, 0, 0, 0}},
      {"earlier at the tolerance", {Typed("K1ABC", 0)}, {Logged("K1ABC", -120)}, {1, 0, 0, 0, 0}},
      {"beyond the tolerance", {Typed("K1ABC", 0)}, {Logged("K1ABC", 120.001)}, {0, 1, 0, 0, 1}},
      {"tolerance 0 needs the same ms",
       {Typed("K1", 0), Typed("K2", 0)},
       {Logged("K1", 0), Logged("K2", 0.001)},
       {1, 1, 0, 0, 1},
       0},
      {"a minute-only time covers its minute",
       {Typed("K1ABC", 59.999)},
       {LoggedMinute("K1ABC", 0)},
       {1, 0, 0, 0, 0},
       0},
      {"and no more", {Typed("K1ABC", 120)}, {LoggedMinute("K1ABC", 0)}, {0, 1, 0, 0, 1}, 60},
      {"ASCII case does not count", {Typed("k1abc", 0)}, {Logged("K1ABC", 1)}, {1, 0, 0, 0, 0}},
      {"garbled at one edit", {Typed("K1ABC", 0)}, {Logged("K1ABD", 1)}, {0, 0, 1, 0, 0}},
      {"garbled at one edit, a byte lost",
       {Typed("K1ABC", 0)},
       {Logged("K1AC", 1)},
       {0, 0, 1, 0, 0}},
      {"garbled at two edits", {Typed("K1ABC", 0)}, {Logged("K1XBCD", 1)}, {0, 0, 1, 0, 0}},
      {"not garbled at three edits", {Typed("K1ABC", 0)}, {Logged("W1XYC", 1)}, {0, 1, 0, 0, 1}},
      {"not garbled far apart in time",
       {Typed("K1ABC", 0)},
       {Logged("K1ABD", 200)},
       {0, 1, 0, 0, 1}},
      {"the fewest edits garble",
       {Typed("K1ABC", 0)},
       {Logged("K1AXX", 0), Logged("K1ABX", 5)},
       {0, 0, 1, 0, 1}},
      {"a found call is not garbled too",
       {Typed("K1ABC", 0)},
       {Logged("K1ABC", 0), Logged("K1ABD", 0)},
       {1, 0, 0, 0, 1}},
      {"doubled", {Typed("K1ABC", 0)}, {Logged("K1ABC", 0), Logged("K1ABC", 30)}, {1, 0, 0, 1, 0}},
      {"tripled counts once",
       {Typed("K1ABC", 0)},
       {Logged("K1ABC", 0), Logged("K1ABC", 1), Logged("K1ABC", 2)},
       {1, 0, 0, 1, 0}},
      {"a call typed twice, logged twice",
       {Typed("K1ABC", 0), Typed("K1ABC", 60)},
       {Logged("K1ABC", 61), Logged("K1ABC", 1)},
       {2, 0, 0, 0, 0}},
      {"a call typed twice, logged once",
       {Typed("K1ABC", 0), Typed("K1ABC", 60)},
       {Logged("K1ABC", 30)},
       {1, 1, 0, 0, 0}},
      {"typed twice far apart, the later logged",
       {Typed("K1ABC", 0), Typed("K1ABC", 600)},
       {Logged("K1ABC", 601)},
       {1, 1, 0, 0, 0}},
      // Nearest first would pair the second with the copy at 90 s and leave the first without
      // one; in time order both are found.
      {"as many as can be found",
       {Typed("K1ABC", 0), Typed("K1ABC", 100)},
       {Logged("K1ABC", 90), Logged("K1ABC", 210)},
       {2, 0, 0, 0, 0}},
      {"extra", {}, {Logged("K1ABC", 0)}, {0, 0, 0, 0, 1}},
      {"nothing logged", {Typed("K1ABC", 0), Typed("W2XYZ", 9)}, {}, {0, 2, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const LogResult result =
        CheckLog({"log.adi", "STN1", c.logged}, c.typed, c.toleranceSeconds * kSecond);
    const Counts counts{result.found, static_cast<std::int64_t>(result.missing.size()),
                        static_cast<std::int64_t>(result.garbled.size()), result.doubled,
                        result.extra};
    EXPECT_EQ(counts, c.counts) << c.name;
    EXPECT_EQ(result.typed, static_cast<std::int64_t>(c.typed.size())) << c.name;
  }
}

TEST(MatchingTest, ListsNameTheMissingAndGarbledContacts) {
  const LogResult result =
      CheckLog({"log.adi", "STN1", {Logged("K1ABD", 3)}},
               {Typed("W2XYZ", 9), Typed("K1ABC", 2), Typed("DL1AA", 1)}, 120 * kSecond);
  ASSERT_EQ(result.missing.size(), 2u);
  EXPECT_EQ(result.missing[0].call, "DL1AA");  // by time
  EXPECT_EQ(result.missing[1].call, "W2XYZ");
  ASSERT_EQ(result.garbled.size(), 1u);
  EXPECT_EQ(result.garbled[0].typed.call, "K1ABC");
  EXPECT_EQ(result.garbled[0].logged.call, "K1ABD");
  EXPECT_TRUE(AnyFault({result}));
}

TEST(MatchingTest, OwnChecksEachLogAgainstItsStationAllAgainstEveryone) {
  const std::vector<TypedContact> typed = {Typed("K1ABC", 0, "STN1"), Typed("W2XYZ", 5, "STN2")};
  const std::vector<StationLog> logs = {{"1.adi", "STN1", {Logged("K1ABC", 1)}},
                                        {"2.adi", "STN2", {Logged("W2XYZ", 6)}}};
  const auto own = CheckLogs(logs, typed, Question::Own, kDefaultToleranceMs);
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(own[0].typed, 1);
  EXPECT_EQ(own[0].found, 1);
  EXPECT_EQ(own[1].found, 1);
  EXPECT_FALSE(AnyFault(own));

  const auto all = CheckLogs(logs, typed, Question::All, kDefaultToleranceMs);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].typed, 2);
  ASSERT_EQ(all[0].missing.size(), 1u);
  EXPECT_EQ(all[0].missing[0].call, "W2XYZ");
  EXPECT_EQ(all[1].missing[0].call, "K1ABC");
  EXPECT_TRUE(AnyFault(all));
}

TEST(MatchingTest, EditDistanceStopsAboveItsLimit) {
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

}  // namespace
}  // namespace reconcile
