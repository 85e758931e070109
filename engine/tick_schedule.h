#pragma once

#include <cstdint>
#include <optional>

// The deadlines of the tick timer. Each pass is due one period after the previous one was due,
// and the timer is armed as a one-shot for the time left, so the passes keep their period on
// average however the system rounds a timer. A pass later than a whole period does not bring a
// burst of passes to catch up: the deadlines start afresh from it. Times are milliseconds of a
// steady clock.
class TickSchedule {
 public:
  explicit TickSchedule(int periodMs);

  // The first pass is due one period after nowMs.
  void Start(std::int64_t nowMs);

  // Takes a pass at nowMs and sets the next deadline; returns how late the pass came (0 when on
  // time). A pass more than a clock interrupt before its deadline cannot be the timer's: it is
  // refused with nothing, and the deadline stays.
  std::optional<std::int64_t> Pass(std::int64_t nowMs);

  // The time from nowMs to the next deadline, but never less than four fifths of a period, so
  // that two passes never come close together after a late one.
  int WaitMs(std::int64_t nowMs) const;

 private:
  int m_periodMs;
  std::int64_t m_dueMs = 0;
};
