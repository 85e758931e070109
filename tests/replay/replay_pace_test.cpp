/*
 * Tests how the start, duration and speed of a replay are read from text and how a start is placed
 * within a log. The parsers return nothing and fill in a problem text when they refuse. A start is
 * read without knowing the log, so 12:05 can be well formed and still be refused later by
 * ResolveReplayFrom, which knows the first and last contact.
 */
#include "replay/replay_pace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replay/replay_fixture.h"

namespace {

// What ms counts depends on the kind: a UTC instant for a full date, the time since midnight for
// 13:00, the time after the first contact for +02:30.
struct FromCase {
  const char* text;
  std::optional<ReplayFrom::Kind> kind;  // nothing: refused
  std::int64_t ms;
};

TEST(ReplayPaceTest, ReadsTheStart) {
  const std::int64_t hour = 3'600'000;
  // clang-format off
  const std::vector<FromCase> cases = {
      {"2010-11-27 13:00", ReplayFrom::Kind::Utc, LogMinute(13, 0)},
      {"2010-11-27T13:05Z", ReplayFrom::Kind::Utc, LogMinute(13, 5)},
      {"13:00", ReplayFrom::Kind::TimeOfDay, 13 * hour},
      {"0:30", ReplayFrom::Kind::TimeOfDay, hour / 2},
      {"+02:30", ReplayFrom::Kind::AfterFirst, 5 * hour / 2},
      {"+47:59", ReplayFrom::Kind::AfterFirst, 47 * hour + 59 * 60'000},
      {"24:00", std::nullopt, 0},
      {"13:60", std::nullopt, 0},
      {"13:5", std::nullopt, 0},
      {"+-1:00", std::nullopt, 0},
      {"2010-11-31 13:00", std::nullopt, 0},
      {"2010-11-27 13.00", std::nullopt, 0},
      {"13h", std::nullopt, 0},
      {"", std::nullopt, 0},
  };
  // clang-format on
  for (const FromCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::string problem;
    const std::optional<ReplayFrom> from = ParseReplayFrom(c.text, problem);
    // Fatal, because the checks below use both optionals.
    ASSERT_EQ(from.has_value(), c.kind.has_value());
    // The problem text is filled in exactly when the start is refused.
    EXPECT_EQ(problem.empty(), c.kind.has_value());
    if (from) {
      EXPECT_EQ(from->kind, *c.kind);
      EXPECT_EQ(from->ms, c.ms);
      // The text is kept as typed, since the message for a start outside the log quotes it.
      EXPECT_EQ(from->text, c.text);
    }
  }
}

TEST(ReplayPaceTest, ReadsTheDurationAndTheSpeed) {
  std::string problem;
  EXPECT_EQ(ParseLogDuration("00:10", problem), 600'000);
  // A duration may be longer than a day, though 24:00 is refused as a time of day.
  EXPECT_EQ(ParseLogDuration("48:00", problem), 48 * 3'600'000);
  // A duration of zero is refused with the same text as a malformed one.
  for (const char* refused : {"00:00", "10", "1:5", "-1:00", "1:00:00"}) {
    EXPECT_EQ(ParseLogDuration(refused, problem), std::nullopt) << refused;
    EXPECT_EQ(problem, "the duration is HH:MM of log time, such as 00:10 or 48:00");
  }

  // clang-format off
  const std::vector<std::pair<const char*, std::optional<double>>> speeds = {
      {"1", 1}, {"2", 2}, {"x2", 2}, {"0.5", 0.5}, {"1.25", 1.25}, {"20", 20}, {"020", 20},
      {"0.49", std::nullopt}, {"20.001", std::nullopt}, {"0", std::nullopt}, {"-2", std::nullopt},
      {"2.", std::nullopt}, {".5", std::nullopt}, {"1e1", std::nullopt}, {"nan", std::nullopt},
      {"", std::nullopt}, {"2x", std::nullopt},
  };
  // clang-format on
  for (const auto& [text, speed] : speeds) {
    // Both limits, 0.5 and 20, are allowed, while 0.49 and 20.001 fall outside. Signs, exponents
    // and a point without digits on both sides are refused.
    EXPECT_EQ(ParseReplaySpeed(text, problem), speed) << text;
    // The problem text is shared by all cases and still holds the last refusal when the first
    // speed is read, so a good value must clear it.
    EXPECT_EQ(problem.empty(), speed.has_value()) << text;
  }
  ParseReplaySpeed("30", problem);
  EXPECT_EQ(problem, "the speed is a number from 0.5 to 20, such as 2 or 0.5");
}

TEST(ReplayPaceTest, ResolvesTheStartWithinTheLog) {
  // From 12:10 to 11:59 the next day is 23 h 49 min, less than a day, so a time of day fits at
  // most once.
  const std::int64_t first = LogMinute(12, 10);
  const std::int64_t last = LogMinute(24 + 11, 59);  // the next day
  std::string problem;
  const auto at = [&](const char* text) -> std::optional<std::int64_t> {
    std::string error;
    const std::optional<std::int64_t> start =
        ResolveReplayFrom(*ParseReplayFrom(text, problem), first, last, error);
    // Each call gets a fresh error text, which must be filled in exactly when no start is found.
    EXPECT_EQ(error.empty(), start.has_value()) << text;
    return start;
  };
  // A default ReplayFrom stands for the first contact.
  EXPECT_EQ(ResolveReplayFrom({}, first, last, problem), first);
  EXPECT_EQ(at("2010-11-27 12:10"), first);
  EXPECT_EQ(at("2010-11-28 11:59"), last);
  EXPECT_EQ(at("13:00"), LogMinute(13, 0));
  EXPECT_EQ(at("01:00"), LogMinute(25, 0));  // the first 01:00 after the first contact
  EXPECT_EQ(at("12:10"), first);
  EXPECT_EQ(at("+00:00"), first);
  // 23:49 after 12:10 is exactly the last contact, which still counts as inside; one minute more,
  // below, does not.
  EXPECT_EQ(at("+23:49"), last);
  EXPECT_EQ(at("2010-11-27 12:09"), std::nullopt);
  EXPECT_EQ(at("12:05"), std::nullopt);  // the next day's 12:05 is after the last contact
  EXPECT_EQ(at("+23:50"), std::nullopt);

  std::string error;
  // The message gives the start as typed and the times of the first and last contact, so the user
  // can see what would fit.
  ResolveReplayFrom(*ParseReplayFrom("+30:00", problem), first, last, error);
  EXPECT_EQ(error,
            "The start +30:00 is outside the log: its contacts run from 2010-11-27 12:10 to "
            "2010-11-28 11:59 UTC.");
}

}  // namespace
