#include "engine/win32_steady_clock.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

TEST(Win32SteadyClockTest, NeverGoesBackAndCountsASleep) {
  Win32SteadyClock clock;
  std::int64_t previous = clock.NowMs();
  for (int i = 0; i < 1000; ++i) {
    const std::int64_t now = clock.NowMs();
    ASSERT_GE(now, previous);
    previous = now;
  }
  const std::int64_t before = clock.NowMs();
  Sleep(50);
  // A sleep lasts at least what was asked, less the rounding of either clock.
  EXPECT_GE(clock.NowMs() - before, 48);
}

}  // namespace
