#pragma once

#include <cstdint>

#include "engine/steady_clock.h"

// A clock that moves only when told.
class FakeSteadyClock : public SteadyClock {
 public:
  std::int64_t NowMs() override { return nowMs; }

  std::int64_t nowMs = 0;
};
