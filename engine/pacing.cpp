#include "engine/pacing.h"

#include <cassert>
#include <cstdint>

#include "engine/random.h"

int g_nTickMs = 0;
int g_nIntervalMs = 0;

int NextDelayTicks() {
  int lo = 5000;
  int hi = 30000;
  if (g_nIntervalMs > 0) {
    lo = g_nIntervalMs - 3000;
    hi = g_nIntervalMs + 3000;
  }
  assert(g_nTickMs > 0 && "g_nTickMs is set by the control window before any Monkey runs");
  const std::uint32_t r = NextRandom();
  const int span = (hi - lo) / g_nTickMs;
  const int base = lo / g_nTickMs;
  return static_cast<int>(r % static_cast<std::uint32_t>(span)) + base;
}

int NextDelayMs() { return NextDelayTicks() * g_nTickMs; }
