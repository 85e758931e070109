#include "engine/tick_schedule.h"

#include <algorithm>

namespace {
// The default clock interrupt of the system, 15.625 ms, rounded up: a timer may fire that much
// before a deadline read from a finer clock.
constexpr std::int64_t kClockInterruptMs = 16;
}  // namespace

TickSchedule::TickSchedule(int periodMs) : m_periodMs(periodMs) {}

void TickSchedule::Start(std::int64_t nowMs) { m_dueMs = nowMs + m_periodMs; }

std::optional<std::int64_t> TickSchedule::Pass(std::int64_t nowMs) {
  if (nowMs < m_dueMs - kClockInterruptMs) {
    return std::nullopt;
  }
  const std::int64_t lateMs = std::max<std::int64_t>(nowMs - m_dueMs, 0);
  m_dueMs += m_periodMs;
  if (m_dueMs <= nowMs) {
    m_dueMs = nowMs + m_periodMs;
  }
  return lateMs;
}

int TickSchedule::WaitMs(std::int64_t nowMs) const {
  const std::int64_t shortest = m_periodMs * 4 / 5;
  return static_cast<int>(std::clamp<std::int64_t>(m_dueMs - nowMs, shortest, m_periodMs));
}
