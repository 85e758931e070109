#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/command_line.h"

// Why a run stopped, as its journal's stop line says it.
enum class StopReason { User, Time, Steps, Close, Replay };
std::string_view StopReasonName(StopReason reason);

// The timed part of an unattended run: when it stops and when each rate step begins, counted from
// Start on the run's clock (milliseconds), so that late ticks never make the steps drift.
class RunSchedule {
 public:
  RunSchedule() = default;  // no timed stop, no steps
  RunSchedule(std::optional<std::int64_t> stopAfterSeconds, std::vector<RateStep> steps);

  bool Timed() const { return m_totalSeconds > 0; }
  bool Stepped() const { return !m_steps.empty(); }
  const std::vector<RateStep>& Steps() const { return m_steps; }
  std::int64_t TotalSeconds() const { return m_totalSeconds; }

  // The run started at nowMs.
  void Begin(std::int64_t nowMs);
  // The run has stopped, whatever stopped it: nothing is due any more.
  void End() { m_startMs.reset(); }

  struct Due {
    enum class Kind { Nothing, Step, Stop };
    Kind kind = Kind::Nothing;
    std::size_t step = 0;  // the step that begins, for Step

    bool operator==(const Due&) const = default;
  };

  // What is due at nowMs since the last poll: the step that should be running now when it is not
  // the one last reported (steps whose time passed unseen are skipped), or Stop once the whole
  // time has passed, once. Nothing before Begin or after End.
  Due Poll(std::int64_t nowMs);

 private:
  std::vector<RateStep> m_steps;
  std::int64_t m_totalSeconds = 0;
  std::optional<std::int64_t> m_startMs;
  std::size_t m_step = 0;
  bool m_stopped = false;
};

// "Step 2 of 3: 240 Q/h for 10 min".
std::string StepAnnouncement(const std::vector<RateStep>& steps, std::size_t step);

// What the log pane says at Start of a timed run, stopClock being the local time it will stop:
// "The run stops after 40 s, at 04:05:46." or "The run stops after its 3 steps, in 30 min, at
// 04:35:06."
std::string StopAnnouncement(const RunSchedule& schedule, std::string_view stopClock);
