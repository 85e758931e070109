/*
 * Sets up the state one log's check starts from: each typed contact Missing, no logged contact
 * taken, and the logged times copied out beside an index that visits them by time. The prepared
 * contacts and the log's contacts are held by reference, so both must outlive the check.
 */
#include "reconcile/log_check.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace reconcile {

LogCheck::LogCheck(const ExpectedContacts& prepared, const StationLog& log, std::int64_t tolerance)
    : expected(prepared),
      typed(prepared.byTime),
      typedMs(prepared.byTimeMs),
      logged(log.contacts),
      toleranceMs(tolerance),
      loggedMs(log.contacts.size()),
      loggedLastMs(log.contacts.size()),
      loggedByTime(log.contacts.size()),
      outcome(prepared.byTime.size(), Outcome::Missing),
      taken(log.contacts.size(), false) {
  result.label = log.label;
  result.station = log.station;
  result.typed = static_cast<std::int64_t>(typed.size());
  result.unread = log.unread;
  result.characterLengths = log.characterLengths;
  for (std::size_t l = 0; l < logged.size(); ++l) {
    loggedMs[l] = logged[l].utcMs;
    loggedLastMs[l] = LastMs(logged[l]);
  }
  std::iota(loggedByTime.begin(), loggedByTime.end(), 0);
  // Logs are written in time order as a rule; a sorted one is left as it is.
  if (!std::is_sorted(loggedMs.begin(), loggedMs.end())) {
    // Pairing each time with its index makes ties fall to the lower index without a stable sort:
    // times 50, 20, 20 give the order 1, 2, 0.
    std::vector<std::pair<std::int64_t, std::uint32_t>> byTime(logged.size());
    for (std::uint32_t l = 0; l < byTime.size(); ++l) byTime[l] = {loggedMs[l], l};
    std::sort(byTime.begin(), byTime.end());  // by time, then the log's order
    for (std::size_t at = 0; at < byTime.size(); ++at) loggedByTime[at] = byTime[at].second;
  }
}

}  // namespace reconcile
