#include "engine/win32_steady_clock.h"

#include <windows.h>

Win32SteadyClock::Win32SteadyClock() {
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  m_countsPerSecond = frequency.QuadPart > 0 ? frequency.QuadPart : 1;
}

std::int64_t Win32SteadyClock::NowMs() {
  LARGE_INTEGER counter{};
  QueryPerformanceCounter(&counter);
  // Whole seconds first, so that the product cannot overflow after a long uptime.
  const std::int64_t seconds = counter.QuadPart / m_countsPerSecond;
  const std::int64_t rest = counter.QuadPart % m_countsPerSecond;
  return seconds * 1000 + rest * 1000 / m_countsPerSecond;
}
