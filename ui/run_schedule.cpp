/*
 * Keeps a run's timing in milliseconds from its start and words it for the reader. Begin sets the
 * start, Poll holds the time passed against the summed step lengths and remembers the step it last
 * reported, so that the same step is not reported twice running. The announcements turn the same
 * steps and total into text.
 */
#include "ui/run_schedule.h"

#include <numeric>

#include "data/choice_tables.h"

std::string_view StopReasonName(StopReason reason) {
  switch (reason) {
    case StopReason::User: return "user";
    case StopReason::Time: return "time";
    case StopReason::Steps: return "steps";
    case StopReason::Close: return "close";
    case StopReason::Replay: return "replay";
  }
  return "user";
}

RunSchedule::RunSchedule(std::optional<std::int64_t> stopAfterSeconds, std::vector<RateStep> steps)
    : m_steps(std::move(steps)) {
  // Summed over the member, since the parameter has been moved from by now. Steps of 600 s and
  // 1200 s without a stop time give 1800.
  m_totalSeconds =
      std::accumulate(m_steps.begin(), m_steps.end(), stopAfterSeconds.value_or(0),
                      [](std::int64_t sum, const RateStep& step) { return sum + step.seconds; });
}

void RunSchedule::Begin(std::int64_t nowMs) {
  m_startMs = nowMs;
  // Step 0 counts as reported from the outset, so Poll names step 1 at the earliest.
  m_step = 0;
  m_stopped = false;
}

RunSchedule::Due RunSchedule::Poll(std::int64_t nowMs) {
  if (!m_startMs || !Timed() || m_stopped) return {};
  const std::int64_t elapsedMs = nowMs - *m_startMs;
  if (elapsedMs >= m_totalSeconds * 1000) {
    m_stopped = true;
    return {Due::Kind::Stop};
  }
  // With steps of 10, 20 and 30 s, 12 s falls before the second end and gives step 1; at exactly
  // 30 s step 2 begins.
  std::size_t step = 0;
  std::int64_t stepEndMs = 0;
  for (; step < m_steps.size(); ++step) {
    stepEndMs += m_steps[step].seconds * 1000;
    if (elapsedMs < stepEndMs) break;
  }
  if (step == m_step || step >= m_steps.size()) return {};
  m_step = step;
  return {Due::Kind::Step, step};
}

std::string StepAnnouncement(const std::vector<RateStep>& steps, std::size_t step) {
  const RateStep& current = steps.at(step);
  return "Step " + std::to_string(step + 1) + " of " + std::to_string(steps.size()) + ": " +
         kRateItems.at(static_cast<std::size_t>(current.rateIndex)) + " for " +
         FormatDuration(current.seconds);
}

std::string StopAnnouncement(const RunSchedule& schedule, std::string_view stopClock) {
  const std::string duration = FormatDuration(schedule.TotalSeconds());
  std::string text = "The run stops after ";
  if (schedule.Stepped()) {
    const std::size_t count = schedule.Steps().size();
    text += count == 1 ? std::string("its step") : "its " + std::to_string(count) + " steps";
    text += ", in " + duration;
  } else {
    text += duration;
  }
  return text + ", at " + std::string(stopClock) + ".";
}
