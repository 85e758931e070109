/*
 * Drives RunSchedule with invented clock times instead of waiting. Begin sets the start, and each
 * Poll says whether a step begins, the run stops or nothing is due. An event is reported once, and
 * polls after it return nothing until the next. End silences the schedule and Begin starts it
 * over. The remaining tests check the announcements and the names of the stop reasons.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/run_schedule.h"

namespace {

using Due = RunSchedule::Due;
using Kind = RunSchedule::Due::Kind;

constexpr Due kNothing{};
constexpr Due kStop{Kind::Stop};
// Steps count from 0. The first begins with the run itself and is not reported, so the earliest
// step Poll returns here is 1.
constexpr Due StepBegins(std::size_t step) { return {Kind::Step, step}; }

// Positions in the list of rates, not rates themselves; position 0 is announced as "Random".
constexpr int k120 = 1, k240 = 3, k450 = 6;

struct ScheduleCase {
  std::string name;
  // Given in seconds, while Begin and the polls use milliseconds: 40 after a start at 1000 is due
  // at 41000.
  std::optional<std::int64_t> stopAfterSeconds;
  std::vector<RateStep> steps;
  std::optional<std::int64_t> beginMs;              // nothing: never begun
  std::vector<std::pair<std::int64_t, Due>> polls;  // the clock, what is due
};

class RunScheduleTest : public testing::TestWithParam<ScheduleCase> {};

// Step times add up from the start: 10, 20 and 5 seconds end at 10000, 30000 and 35000. A late
// poll does not shift them, so step 1 noticed at 10400 is still followed by step 2 at 20000. A
// poll at 25000 reports only step 2, and one past the end reports only the stop.
TEST_P(RunScheduleTest, ReportsEachStepAndTheStopOnceOnTime) {
  const ScheduleCase& row = GetParam();
  RunSchedule schedule(row.stopAfterSeconds, row.steps);
  if (row.beginMs) schedule.Begin(*row.beginMs);
  // The polls must run in order on one schedule, since what was already reported decides the next
  // answer.
  for (const auto& [nowMs, due] : row.polls) {
    const Due got = schedule.Poll(nowMs);
    EXPECT_EQ(got.kind, due.kind) << "at " << nowMs;
    EXPECT_EQ(got.step, due.step) << "at " << nowMs;
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Schedules, RunScheduleTest, testing::Values(
    ScheduleCase{"StopAfter", 40, {}, 1000,
                 {{1000, kNothing}, {40999, kNothing}, {41000, kStop}, {41150, kNothing}, {90000, kNothing}}},
    ScheduleCase{"Steps", std::nullopt, {{k120, 10}, {k240, 20}, {k450, 5}}, 0,
                 {{0, kNothing}, {9999, kNothing}, {10000, StepBegins(1)}, {10150, kNothing},
                  {30000, StepBegins(2)}, {34999, kNothing}, {35000, kStop}, {35150, kNothing}}},
    ScheduleCase{"StepsTimedFromStartNotFromLateTicks", std::nullopt, {{k120, 10}, {k240, 10}, {k450, 10}}, 0,
                 {{10400, StepBegins(1)}, {20000, StepBegins(2)}, {30000, kStop}}},
    ScheduleCase{"MissedStepIsSkipped", std::nullopt, {{k120, 10}, {k240, 10}, {k450, 10}}, 0,
                 {{25000, StepBegins(2)}, {26000, kNothing}, {30000, kStop}}},
    ScheduleCase{"LateTickStopsAtOnce", std::nullopt, {{k120, 10}, {k240, 10}}, 0,
                 {{99000, kStop}, {99150, kNothing}}},
    ScheduleCase{"OneStep", std::nullopt, {{k450, 30}}, 500, {{30499, kNothing}, {30500, kStop}}},
    ScheduleCase{"NotBegun", 40, {}, std::nullopt, {{0, kNothing}, {100000, kNothing}}},
    ScheduleCase{"Untimed", std::nullopt, {}, 0, {{0, kNothing}, {100000000, kNothing}}}),
    [](const auto& row) { return row.param.name; });
// clang-format on

TEST(RunScheduleTest, BeginStartsTheScheduleAgain) {
  RunSchedule schedule(std::nullopt, {{k120, 10}, {k450, 10}});
  schedule.Begin(0);
  EXPECT_EQ(schedule.Poll(20000), kStop);
  // Times now count from 50000, so step 1 is due at 60000 again although the first run has
  // stopped.
  schedule.Begin(50000);
  EXPECT_EQ(schedule.Poll(60000), StepBegins(1));
  EXPECT_EQ(schedule.Poll(70000), kStop);
}

TEST(RunScheduleTest, NothingIsDueOnceTheRunHasEnded) {
  RunSchedule schedule(40, {});
  schedule.Begin(0);
  schedule.End();
  // The stop would have been due at exactly this time.
  EXPECT_EQ(schedule.Poll(40000), kNothing);
  EXPECT_EQ(schedule.Poll(100000), kNothing);
}

TEST(AnnouncementTest, StepsAndStops) {
  // The durations add up to 6600 seconds, announced below as 1 h 50 min.
  const std::vector<RateStep> steps = {{k120, 600}, {k240, 600}, {k450, 5400}};
  EXPECT_EQ(StepAnnouncement(steps, 0), "Step 1 of 3: 120 Q/h for 10 min");
  EXPECT_EQ(StepAnnouncement(steps, 1), "Step 2 of 3: 240 Q/h for 10 min");
  EXPECT_EQ(StepAnnouncement(steps, 2), "Step 3 of 3: 450 Q/h for 1 h 30 min");
  EXPECT_EQ(StepAnnouncement({{0, 45}}, 0), "Step 1 of 1: Random for 45 s");

  // The time of day is handed in as text, so the result does not depend on the clock.
  EXPECT_EQ(StopAnnouncement(RunSchedule(40, {}), "04:05:46"),
            "The run stops after 40 s, at 04:05:46.");
  EXPECT_EQ(StopAnnouncement(RunSchedule(std::nullopt, steps), "05:55:06"),
            "The run stops after its 3 steps, in 1 h 50 min, at 05:55:06.");
  // A single step gets its own wording, without a number.
  EXPECT_EQ(StopAnnouncement(RunSchedule(std::nullopt, {{k450, 30}}), "04:05:36"),
            "The run stops after its step, in 30 s, at 04:05:36.");
}

TEST(StopReasonTest, NamesAsTheJournalWritesThem) {
  // The names are spelled out here so that a change to what the journal contains fails the test.
  EXPECT_EQ(StopReasonName(StopReason::User), "user");
  EXPECT_EQ(StopReasonName(StopReason::Time), "time");
  EXPECT_EQ(StopReasonName(StopReason::Steps), "steps");
  EXPECT_EQ(StopReasonName(StopReason::Close), "close");
  EXPECT_EQ(StopReasonName(StopReason::Replay), "replay");
}

}  // namespace
