/*
 * Checks how CheckLog and CheckLogs compare the contacts typed with those a log holds. A typed
 * contact ends as found, garbled or missing; logged copies left over either double a found contact
 * or are extra. A table states the rules one by one, then random small cases are compared with a
 * search through all assignments, which shows that the faster matching finds as many. The
 * remaining tests cover the tallies by minute, the lists, unread records and the two questions
 * CheckLogs can answer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "reconcile/matching.h"

namespace reconcile {
namespace {

// A whole minute, which the minute-grained helpers and the tallies by minute rely on.
constexpr std::int64_t kStart = 1797480300000LL;  // 2026-12-17T04:05:00.000Z
constexpr std::int64_t kSecond = 1000;

// Seconds may have a fraction, so 0.4 becomes 400 ms after kStart. Band and mode are not given and
// stay at their defaults.
TypedContact Typed(const char* call, double seconds, const char* station = "STN1") {
  return {kStart + static_cast<std::int64_t>(seconds * kSecond), station, call};
}

LoggedContact Logged(const char* call, double seconds) {
  return {kStart + static_cast<std::int64_t>(seconds * kSecond), TimeGrain::Millisecond, call, "",
          ""};
}

// A 6-digit TIME_ON: the second that begins at kStart + seconds.
LoggedContact LoggedSecond(const char* call, int seconds) {
  return {kStart + seconds * kSecond, TimeGrain::Second, call, "", ""};
}

// A 4-digit TIME_ON: the minute that begins at kStart + minutes.
LoggedContact LoggedMinute(const char* call, int minutes) {
  return {kStart + minutes * 60 * kSecond, TimeGrain::Minute, call, "", ""};
}

// A case names only the counts it expects; the others stay 0 and are compared too, so an
// unexpected extra or doubled copy fails the case.
struct Counts {
  std::int64_t found = 0;
  std::int64_t missing = 0;
  std::int64_t garbled = 0;
  std::int64_t doubled = 0;
  std::int64_t extra = 0;
  bool operator==(const Counts&) const = default;
};

// Lets a failed comparison print the counts by name instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Counts& c) {
  return os << "found " << c.found << " missing " << c.missing << " garbled " << c.garbled
            << " doubled " << c.doubled << " extra " << c.extra;
}

// A minute's MinuteTally, comparable and printable.
struct Tally {
  std::int64_t typed = 0;
  std::int64_t faulty = 0;
  std::int64_t logged = 0;
  bool operator==(const Tally&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Tally& t) {
  return os << "typed " << t.typed << " faulty " << t.faulty << " logged " << t.logged;
}

struct Case {
  const char* name;
  std::vector<TypedContact> typed;
  std::vector<LoggedContact> logged;
  Counts counts;
  // In seconds, unlike the milliseconds CheckLog takes.
  std::int64_t toleranceSeconds = 120;
};

// A logged time covers its whole grain, and the tolerance is added at both ends. With 60 s, a
// minute logged at 0 reaches from -60 s to 119.999 s, so a contact typed at 120 s is missed. Exact
// calls are matched first; what is left may pair as garbled at up to two edits. In the case of two
// garbled pairs, K1ABC must take K1AZZ at two edits, because K1XBE is three edits from it and can
// only take K1ABD.
TEST(MatchingTest, RulesAsATable) {
  const std::vector<Case> cases = {
      {"same call, same time", {Typed("K1ABC", 0)}, {Logged("K1ABC", 0.4)}, {.found = 1}},
      {"later at the tolerance", {Typed("K1ABC", 0)}, {Logged("K1ABC", 120)}, {.found = 1}},
      {"earlier at the tolerance", {Typed("K1ABC", 0)}, {Logged("K1ABC", -120)}, {.found = 1}},
      {"beyond the tolerance",
       {Typed("K1ABC", 0)},
       {Logged("K1ABC", 120.001)},
       {.missing = 1, .extra = 1}},
      {"tolerance 0 needs the same ms",
       {Typed("K1", 0), Typed("K2", 0)},
       {Logged("K1", 0), Logged("K2", 0.001)},
       {.found = 1, .missing = 1, .extra = 1},
       0},
      {"a minute-only time covers its minute",
       {Typed("K1ABC", 59.999)},
       {LoggedMinute("K1ABC", 0)},
       {.found = 1},
       0},
      {"and no more",
       {Typed("K1ABC", 120)},
       {LoggedMinute("K1ABC", 0)},
       {.missing = 1, .extra = 1},
       60},
      {"a 6-digit time covers its second",
       {Typed("K1ABC", 6.789)},
       {LoggedSecond("K1ABC", 6)},
       {.found = 1},
       0},
      {"and no more than it",
       {Typed("K1ABC", 7)},
       {LoggedSecond("K1ABC", 6)},
       {.missing = 1, .extra = 1},
       0},
      // The minute's copy reaches further: taken first by the contact at 100 s it would leave the
      // one at 170 s without one.
      {"4- and 6-digit times mixed: the most found",
       {Typed("K1ABC", 100), Typed("K1ABC", 170)},
       {LoggedMinute("K1ABC", 0), LoggedSecond("K1ABC", 30)},
       {.found = 2}},
      {"copies at one time: not chosen by the case of the callsign",
       {Typed("K1ABC", 0.5), Typed("K1ABC", 85)},
       {LoggedMinute("K1ABC", 0), LoggedSecond("k1abc", 0)},
       {.found = 2},
       30},
      {"ASCII case does not count", {Typed("k1abc", 0)}, {Logged("K1ABC", 1)}, {.found = 1}},
      {"garbled at one edit", {Typed("K1ABC", 0)}, {Logged("K1ABD", 1)}, {.garbled = 1}},
      {"garbled at one edit, a byte lost",
       {Typed("K1ABC", 0)},
       {Logged("K1AC", 1)},
       {.garbled = 1}},
      {"garbled at two edits", {Typed("K1ABC", 0)}, {Logged("K1XBCD", 1)}, {.garbled = 1}},
      {"not garbled at three edits",
       {Typed("K1ABC", 0)},
       {Logged("W1XYC", 1)},
       {.missing = 1, .extra = 1}},
      {"not garbled far apart in time",
       {Typed("K1ABC", 0)},
       {Logged("K1ABD", 200)},
       {.missing = 1, .extra = 1}},
      {"the fewest edits garble",
       {Typed("K1ABC", 0)},
       {Logged("K1AXX", 0), Logged("K1ABX", 5)},
       {.garbled = 1, .extra = 1}},
      {"a found call is not garbled too",
       {Typed("K1ABC", 0)},
       {Logged("K1ABC", 0), Logged("K1ABD", 0)},
       {.found = 1, .extra = 1}},
      {"doubled",
       {Typed("K1ABC", 0)},
       {Logged("K1ABC", 0), Logged("K1ABC", 30)},
       {.found = 1, .doubled = 1}},
      {"each contact logged twice is doubled",
       {Typed("K1ABC", 0), Typed("K1ABC", 60)},
       {LoggedSecond("K1ABC", 0), LoggedSecond("K1ABC", 2), LoggedSecond("K1ABC", 60),
        LoggedSecond("K1ABC", 62)},
       {.found = 2, .doubled = 2}},
      {"one copy left over near two found contacts doubles one",
       {Typed("K1ABC", 0), Typed("K1ABC", 10)},
       {Logged("K1ABC", 0), Logged("K1ABC", 5), Logged("K1ABC", 10)},
       {.found = 2, .doubled = 1}},
      // Closest first would pair K1ABC with K1ABD and leave K1XBE without a partner.
      {"garbled: as many pairs as can be",
       {Typed("K1ABC", 0), Typed("K1XBE", 0)},
       {Logged("K1ABD", 1), Logged("K1AZZ", 1)},
       {.garbled = 2}},
      {"garbled only within the tolerance of a coarse time",
       {Typed("K1ABC", 179)},
       {LoggedMinute("K1ABD", 0)},
       {.garbled = 1}},
      {"tripled counts once",
       {Typed("K1ABC", 0)},
       {Logged("K1ABC", 0), Logged("K1ABC", 1), Logged("K1ABC", 2)},
       {.found = 1, .doubled = 1}},
      {"a call typed twice, logged twice",
       {Typed("K1ABC", 0), Typed("K1ABC", 60)},
       {Logged("K1ABC", 61), Logged("K1ABC", 1)},
       {.found = 2}},
      {"a call typed twice, logged once",
       {Typed("K1ABC", 0), Typed("K1ABC", 60)},
       {Logged("K1ABC", 30)},
       {.found = 1, .missing = 1}},
      {"typed twice far apart, the later logged",
       {Typed("K1ABC", 0), Typed("K1ABC", 600)},
       {Logged("K1ABC", 601)},
       {.found = 1, .missing = 1}},
      // Nearest first would pair the second with the copy at 90 s and leave the first without
      // one; in time order both are found.
      {"as many as can be found",
       {Typed("K1ABC", 0), Typed("K1ABC", 100)},
       {Logged("K1ABC", 90), Logged("K1ABC", 210)},
       {.found = 2}},
      {"extra", {}, {Logged("K1ABC", 0)}, {.extra = 1}},
      {"nothing logged", {Typed("K1ABC", 0), Typed("W2XYZ", 9)}, {}, {.missing = 2}},
  };
  for (const Case& c : cases) {
    const LogResult result =
        CheckLog({"log.adi", "STN1", c.logged, {}, 0}, c.typed, c.toleranceSeconds * kSecond);
    // Missing and garbled come as lists of contacts, the other three as numbers.
    const Counts counts{result.found, static_cast<std::int64_t>(result.missing.size()),
                        static_cast<std::int64_t>(result.garbled.size()), result.doubled,
                        result.extra};
    EXPECT_EQ(counts, c.counts) << c.name;
    EXPECT_EQ(result.typed, static_cast<std::int64_t>(c.typed.size())) << c.name;
  }
}

// The reference for small cases: every way to give each logged copy to one typed contact it can
// stand for, or to none. The best gives the most typed contacts a copy, then the most two.
struct Reference {
  int found = 0;
  int doubled = 0;
};

// Tries everything by recursion, so it is meant for very small inputs: seven copies with seven
// typed contacts give at most 8 to the 7th, about two million, ways.
Reference BestAssignment(const std::vector<TypedContact>& typed,
                         const std::vector<LoggedContact>& logged, std::int64_t toleranceMs) {
  // States the matching rule a second time, independently of the code under test: equal calls
  // apart from ASCII case, and a time within the tolerance of the span logged.
  const auto canStandFor = [toleranceMs](const LoggedContact& l, const TypedContact& t) {
    std::string a = l.call;
    std::string b = t.call;
    for (std::string* call : {&a, &b}) {
      std::transform(call->begin(), call->end(), call->begin(),
                     [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
    }
    // The grain's value is its length in milliseconds, so this is the last one the logged time
    // covers. At millisecond grain it is utcMs itself.
    const std::int64_t last = l.utcMs + static_cast<std::int64_t>(l.grain) - 1;
    return a == b && t.utcMs >= l.utcMs - toleranceMs && t.utcMs <= last + toleranceMs;
  };
  std::vector<int> copies(typed.size(), 0);
  Reference best;
  // A std::function, because the lambda has to call itself by name.
  const std::function<void(std::size_t)> give = [&](std::size_t copy) {
    if (copy == logged.size()) {
      const Reference here{static_cast<int>(std::count_if(copies.begin(), copies.end(),
                                                          [](int n) { return n > 0; })),
                           static_cast<int>(std::count_if(copies.begin(), copies.end(),
                                                          [](int n) { return n > 1; }))};
      // Compared in order: more found wins whatever the doubled count, which decides only between
      // equals.
      if (std::tie(here.found, here.doubled) > std::tie(best.found, best.doubled)) best = here;
      return;
    }
    // First the branch in which this copy is given to no contact.
    give(copy + 1);
    for (std::size_t t = 0; t < typed.size(); ++t) {
      // A third copy would change neither count, so two are enough; more would only add branches
      // to search.
      if (copies[t] < 2 && canStandFor(logged[copy], typed[t])) {
        ++copies[t];
        give(copy + 1);
        // Undone before the next contact is tried, so that the branches do not see each other's
        // copies.
        --copies[t];
      }
    }
  };
  give(0);
  return best;
}

TEST(MatchingTest, FindsAsManyAsTheBestAssignment) {
  // A fixed seed, so a failing round fails again. The remainders are taken by hand because the
  // standard's distributions may give other numbers with another library.
  std::mt19937 random(20261217);
  // Three of the five are the same call, one in lower case, so that copies often compete. K1ABD is
  // one edit away and must not count as found.
  const char* const calls[] = {"K1ABC", "k1abc", "K1ABC", "K1ABD", "W2XYZ"};
  const TimeGrain grains[] = {TimeGrain::Millisecond, TimeGrain::Second, TimeGrain::Minute};
  const std::int64_t tolerances[] = {0, 1, 30, 60, 120};
  for (int round = 0; round < 600; ++round) {
    std::vector<TypedContact> typed;
    std::vector<LoggedContact> logged;
    // Zero to seven, so empty lists occur as well; the reference search becomes slow beyond that.
    for (std::size_t n = random() % 8; n > 0; --n) {
      typed.push_back({kStart + static_cast<std::int64_t>(random() % 240000), "STN1",
                       calls[random() % std::size(calls)]});
    }
    for (std::size_t n = random() % 8; n > 0; --n) {
      const TimeGrain grain = grains[random() % std::size(grains)];
      // From a minute before kStart to five minutes after it, while the typed contacts lie within
      // four minutes, so some copies fall outside the tolerance.
      const std::int64_t at = -60000 + static_cast<std::int64_t>(random() % 360000);
      // Moves the time to a multiple of the grain, as a log would hold it. For a negative time the
      // remainder is negative too: -30500 at second grain becomes -30000.
      logged.push_back({kStart + at - at % static_cast<std::int64_t>(grain), grain,
                        calls[random() % std::size(calls)], "", ""});
    }
    const std::int64_t tolerance = tolerances[random() % std::size(tolerances)] * kSecond;
    const LogResult result = CheckLog({"log.adi", "STN1", logged, {}, 0}, typed, tolerance);
    const Reference reference = BestAssignment(typed, logged, tolerance);
    EXPECT_EQ(result.found, reference.found) << "round " << round;
    EXPECT_EQ(result.doubled, reference.doubled) << "round " << round;
    // No typed contact may be lost or counted twice. Doubled ones are among the found and are not
    // added.
    EXPECT_EQ(
        result.found + static_cast<std::int64_t>(result.missing.size() + result.garbled.size()),
        result.typed);
  }
}

TEST(MatchingTest, MinutesCountTypedFaultyAndLogged) {
  // Minute 0: K1ABC found, W2XYZ missing; minute 1: DL1AA doubled; K9ZZZ extra in minute 2.
  const LogResult result = CheckLog(
      {"log.adi",
       "STN1",
       {Logged("K1ABC", 1), Logged("DL1AA", 61), Logged("DL1AA", 62), Logged("K9ZZZ", 130)},
       {},
       0},
      {Typed("K1ABC", 0), Typed("W2XYZ", 30), Typed("DL1AA", 60)}, 5 * kSecond);
  // Minutes in which nothing was typed or logged have no entry.
  ASSERT_EQ(result.minutes.size(), 3u);
  const auto tally = [&result](int minute) {
    // Minutes are keyed by the time they begin.
    const MinuteTally& t = result.minutes.at(kStart + minute * 60 * kSecond);
    return Tally{t.typed, t.faulty, t.logged};
  };
  // A doubled contact is faulty although it was found, so minute 1 has one typed, one faulty and
  // two logged. The extra copy in minute 2 counts as logged but not as faulty, since it belongs to
  // no typed contact.
  EXPECT_EQ(tally(0), (Tally{.typed = 2, .faulty = 1, .logged = 1}));
  EXPECT_EQ(tally(1), (Tally{.typed = 1, .faulty = 1, .logged = 2}));
  EXPECT_EQ(tally(2), (Tally{.logged = 1}));
}

// Both logs hold the one contact typed; the only difference is a record that could not be read,
// and that alone must make the result a fault.
TEST(MatchingTest, UnreadRecordsAreAFault) {
  const LogResult clean = CheckLog({"log.adi", "STN1", {Logged("K1ABC", 0)}, {}, 0},
                                   {Typed("K1ABC", 0)}, kDefaultToleranceMs);
  EXPECT_FALSE(AnyFault({clean}));
  const LogResult unread =
      CheckLog({"log.adi", "STN1", {Logged("K1ABC", 0)}, {{7, "a record without a CALL"}}, 0},
               {Typed("K1ABC", 0)}, kDefaultToleranceMs);
  EXPECT_EQ(unread.unread, (std::vector<UnreadRecord>{{7, "a record without a CALL"}}));
  EXPECT_TRUE(AnyFault({unread}));
}

// The contacts are typed out of time order, at 9, 2 and 1 s. K1ABD is one edit from K1ABC and
// takes it out of the missing, which leaves the contacts at 1 and 9 s.
TEST(MatchingTest, ListsNameTheMissingAndGarbledContacts) {
  const LogResult result =
      CheckLog({"log.adi", "STN1", {Logged("K1ABD", 3)}, {}, 0},
               {Typed("W2XYZ", 9), Typed("K1ABC", 2), Typed("DL1AA", 1)}, 120 * kSecond);
  ASSERT_EQ(result.missing.size(), 2u);
  EXPECT_EQ(result.missing[0].call, "DL1AA");  // by time
  EXPECT_EQ(result.missing[1].call, "W2XYZ");
  ASSERT_EQ(result.garbled.size(), 1u);
  EXPECT_EQ(result.garbled[0].typed.call, "K1ABC");
  EXPECT_EQ(result.garbled[0].logged.call, "K1ABD");
  EXPECT_TRUE(AnyFault({result}));
}

// Each log holds just its own station's contact, logged a second late. That is complete for Own,
// but for All each lacks the contact the other station typed.
TEST(MatchingTest, OwnChecksEachLogAgainstItsStationAllAgainstEveryone) {
  const std::vector<TypedContact> typed = {Typed("K1ABC", 0, "STN1"), Typed("W2XYZ", 5, "STN2")};
  const std::vector<StationLog> logs = {{"1.adi", "STN1", {Logged("K1ABC", 1)}, {}, 0},
                                        {"2.adi", "STN2", {Logged("W2XYZ", 6)}, {}, 0}};
  const auto own = CheckLogs(logs, typed, Question::Own, kDefaultToleranceMs);
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(own[0].typed, 1);
  EXPECT_EQ(own[0].found, 1);
  EXPECT_EQ(own[1].found, 1);
  EXPECT_FALSE(AnyFault(own));

  const auto all = CheckLogs(logs, typed, Question::All, kDefaultToleranceMs);
  ASSERT_EQ(all.size(), 2u);
  // Both contacts are now expected of this log, not just the one from STN1.
  EXPECT_EQ(all[0].typed, 2);
  ASSERT_EQ(all[0].missing.size(), 1u);
  EXPECT_EQ(all[0].missing[0].call, "W2XYZ");
  EXPECT_EQ(all[1].missing[0].call, "K1ABC");
  EXPECT_TRUE(AnyFault(all));
}

}  // namespace
}  // namespace reconcile
