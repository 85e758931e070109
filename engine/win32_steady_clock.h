#pragma once

#include "engine/steady_clock.h"

// The performance counter, which is finer than the system's clock interrupt and is not moved by
// changes of the wall-clock time.
class Win32SteadyClock : public SteadyClock {
 public:
  Win32SteadyClock();

  std::int64_t NowMs() override;

 private:
  std::int64_t m_countsPerSecond;
};
