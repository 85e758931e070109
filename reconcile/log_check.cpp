#include "reconcile/log_check.h"

#include <algorithm>
#include <numeric>

namespace reconcile {

LogCheck::LogCheck(const ExpectedContacts& prepared, const StationLog& log, std::int64_t tolerance)
    : expected(prepared),
      typed(prepared.byTime),
      logged(log.contacts),
      toleranceMs(tolerance),
      loggedByTime(log.contacts.size()),
      outcome(prepared.byTime.size(), Outcome::Missing),
      taken(log.contacts.size(), false) {
  result.label = log.label;
  result.station = log.station;
  result.typed = static_cast<std::int64_t>(typed.size());
  result.unread = log.unread;
  result.characterLengths = log.characterLengths;
  std::iota(loggedByTime.begin(), loggedByTime.end(), 0);
  const auto earlier = [this](std::uint32_t a, std::uint32_t b) {
    return logged[a].utcMs < logged[b].utcMs;
  };
  // Logs are written in time order as a rule; a sorted one is left as it is.
  if (!std::is_sorted(loggedByTime.begin(), loggedByTime.end(), earlier)) {
    std::stable_sort(loggedByTime.begin(), loggedByTime.end(), earlier);
  }
}

}  // namespace reconcile
