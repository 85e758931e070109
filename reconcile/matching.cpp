#include "reconcile/matching.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "base/text.h"

namespace reconcile {

namespace {

constexpr int kMaxGarbleEdits = 2;
constexpr std::int64_t kMinuteMs = 60 * 1000;

// How far a logged contact's time is from a typed one's; a minute-only time covers its minute.
std::int64_t Distance(const TypedContact& typed, const LoggedContact& logged) {
  const std::int64_t last = logged.minuteOnly ? logged.utcMs + kMinuteMs - 1 : logged.utcMs;
  if (typed.utcMs < logged.utcMs) {
    return logged.utcMs - typed.utcMs;
  }
  return typed.utcMs > last ? typed.utcMs - last : 0;
}

bool EarlierTyped(const TypedContact& a, const TypedContact& b) {
  return std::tie(a.utcMs, a.station, a.call) < std::tie(b.utcMs, b.station, b.call);
}

bool EarlierLogged(const LoggedContact& a, const LoggedContact& b) {
  return std::tie(a.utcMs, a.call) < std::tie(b.utcMs, b.call);
}

}  // namespace

int EditDistance(const std::string& a, const std::string& b, int limit) {
  const int sizeA = static_cast<int>(a.size());
  const int sizeB = static_cast<int>(b.size());
  if (std::abs(sizeA - sizeB) > limit) {
    return limit + 1;
  }
  std::vector<int> previous(b.size() + 1);
  std::vector<int> current(b.size() + 1);
  for (int j = 0; j <= sizeB; ++j) {
    previous[static_cast<std::size_t>(j)] = j;
  }
  for (int i = 1; i <= sizeA; ++i) {
    current[0] = i;
    for (int j = 1; j <= sizeB; ++j) {
      const auto uj = static_cast<std::size_t>(j);
      const int change = a[static_cast<std::size_t>(i - 1)] == b[uj - 1] ? 0 : 1;
      current[uj] = std::min({previous[uj] + 1, current[uj - 1] + 1, previous[uj - 1] + change});
    }
    std::swap(previous, current);
  }
  return std::min(previous[b.size()], limit + 1);
}

LogResult CheckLog(const StationLog& log, std::vector<TypedContact> expected,
                   std::int64_t toleranceMs) {
  LogResult result;
  result.label = log.label;
  result.station = log.station;
  std::stable_sort(expected.begin(), expected.end(), EarlierTyped);
  std::vector<LoggedContact> logged = log.contacts;
  std::stable_sort(logged.begin(), logged.end(), EarlierLogged);
  result.typed = static_cast<std::int64_t>(expected.size());

  // The logged contacts of each callsign, by time.
  std::map<std::string, std::vector<std::size_t>> loggedOfCall;
  for (std::size_t index = 0; index < logged.size(); ++index) {
    loggedOfCall[AsciiUpper(logged[index].call)].push_back(index);
  }
  std::vector<bool> loggedTaken(logged.size(), false);
  std::vector<bool> typedFound(expected.size(), false);

  for (std::size_t index = 0; index < expected.size(); ++index) {
    const auto calls = loggedOfCall.find(AsciiUpper(expected[index].call));
    if (calls == loggedOfCall.end()) {
      continue;
    }
    for (std::size_t candidate : calls->second) {
      if (!loggedTaken[candidate] && Distance(expected[index], logged[candidate]) <= toleranceMs) {
        loggedTaken[candidate] = true;
        typedFound[index] = true;
        ++result.found;
        break;
      }
    }
  }

  for (std::size_t index = 0; index < expected.size(); ++index) {
    if (!typedFound[index]) {
      continue;
    }
    bool doubled = false;
    for (std::size_t candidate : loggedOfCall[AsciiUpper(expected[index].call)]) {
      if (!loggedTaken[candidate] && Distance(expected[index], logged[candidate]) <= toleranceMs) {
        loggedTaken[candidate] = true;
        doubled = true;
      }
    }
    result.doubled += doubled ? 1 : 0;
  }

  // Garbled: the closest pairs of what is left, by edits, then time, then order.
  std::vector<std::tuple<int, std::int64_t, std::size_t, std::size_t>> pairs;
  for (std::size_t t = 0; t < expected.size(); ++t) {
    if (typedFound[t]) {
      continue;
    }
    const std::string typedCall = AsciiUpper(expected[t].call);
    // Logged contacts are in time order: only those from a minute before the tolerance can be near.
    const std::int64_t earliest = expected[t].utcMs - toleranceMs - kMinuteMs;
    const auto first = std::partition_point(
        logged.begin(), logged.end(),
        [earliest](const LoggedContact& contact) { return contact.utcMs < earliest; });
    for (auto l = static_cast<std::size_t>(first - logged.begin()); l < logged.size(); ++l) {
      const std::int64_t distance = Distance(expected[t], logged[l]);
      if (logged[l].utcMs > expected[t].utcMs + toleranceMs) {
        break;
      }
      if (loggedTaken[l] || distance > toleranceMs) {
        continue;
      }
      const int edits = EditDistance(typedCall, AsciiUpper(logged[l].call), kMaxGarbleEdits);
      if (edits >= 1 && edits <= kMaxGarbleEdits) {
        pairs.emplace_back(edits, distance, t, l);
      }
    }
  }
  std::sort(pairs.begin(), pairs.end());
  for (const auto& [edits, distance, t, l] : pairs) {
    if (!typedFound[t] && !loggedTaken[l]) {
      typedFound[t] = true;
      loggedTaken[l] = true;
      result.garbled.push_back({expected[t], logged[l]});
    }
  }

  for (std::size_t t = 0; t < expected.size(); ++t) {
    if (!typedFound[t]) {
      result.missing.push_back(expected[t]);
    }
  }
  result.extra = std::count(loggedTaken.begin(), loggedTaken.end(), false);
  result.expected = std::move(expected);
  result.loggedByTime = std::move(logged);
  return result;
}

std::vector<LogResult> CheckLogs(const std::vector<StationLog>& logs,
                                 const std::vector<TypedContact>& typed, Question question,
                                 std::int64_t toleranceMs) {
  std::vector<LogResult> results;
  for (const StationLog& log : logs) {
    std::vector<TypedContact> expected;
    if (question == Question::All) {
      expected = typed;
    } else {
      std::copy_if(typed.begin(), typed.end(), std::back_inserter(expected),
                   [&log](const TypedContact& contact) { return contact.station == log.station; });
    }
    results.push_back(CheckLog(log, std::move(expected), toleranceMs));
  }
  return results;
}

bool AnyFault(const std::vector<LogResult>& results) {
  return std::any_of(results.begin(), results.end(), [](const LogResult& result) {
    return !result.missing.empty() || !result.garbled.empty() || result.doubled > 0;
  });
}

}  // namespace reconcile
