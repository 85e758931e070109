#pragma once

#include <cstdint>

// A monotonic clock in milliseconds: it never goes back and keeps counting while the process is
// held up. Its zero is arbitrary; only differences mean anything.
class SteadyClock {
 public:
  virtual ~SteadyClock() = default;

  virtual std::int64_t NowMs() = 0;
};
