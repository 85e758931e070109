/*
 * Polls a condition, testing it before the deadline is looked at, so even a zero timeout gets one
 * test.
 */
#include "tools/driver/wait.h"

#include <thread>

namespace driver {

bool WaitUntil(const std::function<bool()>& condition, Duration timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(20ms);
  }
}

}  // namespace driver
