#include "engine/tick_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kPeriodMs = 150;

// One pass after Start at 0, the schedule's answer and the wait it asks for next.
struct PassCase {
  const char* name;
  std::int64_t atMs;
  std::int64_t expectedLateMs;
  int expectedWaitMs;
};

class TickSchedulePassTest : public testing::TestWithParam<PassCase> {};

TEST_P(TickSchedulePassTest, FirstPass) {
  const PassCase& c = GetParam();
  TickSchedule schedule(kPeriodMs);
  schedule.Start(0);
  EXPECT_EQ(schedule.Pass(c.atMs), c.expectedLateMs);
  EXPECT_EQ(schedule.WaitMs(c.atMs), c.expectedWaitMs);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Deadlines, TickSchedulePassTest,
    testing::Values(
//           name                                   at     -> late          wait
    PassCase{"OnTimeWaitsAPeriod",                  150,   0,               150},
    PassCase{"LateWaitsOnlyTheTimeLeft",            160,   10,              140},
    PassCase{"VeryLateWaitsFourFifthsOfAPeriod",    290,   140,             120},
    PassCase{"HeldUpStartsAfreshAPeriodAfter",      2150,  2000,            150},
    PassCase{"ALittleEarlyIsTheTimers",             140,   0,               150}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

TEST(TickScheduleTest, APassFarBeforeItsDeadlineIsRefusedAndChangesNothing) {
  TickSchedule schedule(kPeriodMs);
  schedule.Start(0);
  EXPECT_EQ(schedule.Pass(100), std::nullopt);
  EXPECT_EQ(schedule.Pass(150), 0);
  EXPECT_EQ(schedule.WaitMs(150), kPeriodMs);
}

// How the system's timer keeps a wait it is armed for.
enum class Timer {
  Exact,   // fires when the wait is over
  Coarse,  // fires at the first 15.625 ms clock interrupt after the wait
  Busy,    // coarse, and one firing in twenty up to 140 ms later still
  HeldUp,  // exact, but the process is held up for 2 s every 20 s
};

struct Hour {
  std::vector<std::int64_t> passesMs;
  std::vector<std::int64_t> lateMs;
};

constexpr std::int64_t kHourUs = 3600LL * 1000 * 1000;
constexpr std::int64_t kInterruptUs = 15625;

// One hour of a timer re-armed at every pass for the wait the schedule asks, in microseconds,
// read by the schedule from a millisecond clock.
Hour RunHour(Timer timer) {
  TickSchedule schedule(kPeriodMs);
  std::mt19937 random(17);
  Hour hour;
  schedule.Start(0);
  std::int64_t nowUs = 0;
  for (;;) {
    std::int64_t firesUs = nowUs + schedule.WaitMs(nowUs / 1000) * 1000LL;
    if (timer == Timer::Coarse || timer == Timer::Busy) {
      firesUs = (firesUs + kInterruptUs - 1) / kInterruptUs * kInterruptUs;
    }
    if (timer == Timer::Busy && random() % 20 == 0) firesUs += (random() % 141) * 1000;
    const std::int64_t inCycleUs = firesUs % 20'000'000;
    if (timer == Timer::HeldUp && inCycleUs >= 10'000'000 && inCycleUs < 12'000'000) {
      firesUs += 12'000'000 - inCycleUs;
    }
    if (firesUs >= kHourUs) return hour;
    nowUs = firesUs;
    const auto late = schedule.Pass(nowUs / 1000);
    EXPECT_TRUE(late.has_value());
    hour.passesMs.push_back(nowUs / 1000);
    hour.lateMs.push_back(late.value_or(-1));
  }
}

struct HourCase {
  const char* name;
  Timer timer;
  int expectedStalls;  // passes more than a second late
};

class TickScheduleHourTest : public testing::TestWithParam<HourCase> {};

TEST_P(TickScheduleHourTest, KeepsThePeriodOnAverageWithoutBursts) {
  const HourCase& c = GetParam();
  const Hour hour = RunHour(c.timer);
  ASSERT_GT(hour.passesMs.size(), 1000u);
  std::int64_t gapsMs = 0;
  int gaps = 0;
  std::int64_t shortestMs = kPeriodMs;
  int stalls = 0;
  for (std::size_t i = 1; i < hour.passesMs.size(); ++i) {
    const std::int64_t gapMs = hour.passesMs[i] - hour.passesMs[i - 1];
    shortestMs = std::min(shortestMs, gapMs);
    if (hour.lateMs[i] > 1000) {
      ++stalls;
      // No catch-up: the pass after a hold-up comes a period after it.
      if (i + 1 < hour.passesMs.size()) {
        EXPECT_EQ(hour.passesMs[i + 1] - hour.passesMs[i], kPeriodMs);
      }
    } else {
      gapsMs += gapMs;
      ++gaps;
    }
  }
  EXPECT_NEAR(static_cast<double>(gapsMs) / gaps, kPeriodMs, kPeriodMs / 100.0);
  EXPECT_GE(shortestMs, kPeriodMs * 4 / 5 - 1);
  EXPECT_EQ(stalls, c.expectedStalls);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Timers, TickScheduleHourTest,
    testing::Values(
//           name      timer          stalls
    HourCase{"Exact",  Timer::Exact,  0},
    HourCase{"Coarse", Timer::Coarse, 0},
    HourCase{"Busy",   Timer::Busy,   0},
    HourCase{"HeldUp", Timer::HeldUp, 180}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

}  // namespace
