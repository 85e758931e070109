#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "reconcile/contacts.h"
#include "reconcile/expected_contacts.h"
#include "reconcile/matching.h"

// What the phases of a log's check (matching.h) share.

namespace reconcile {

enum class Outcome : std::uint8_t { Missing, Found, Doubled, Garbled };

// The check of one log as it goes through the phases: what became of each typed contact, and
// which logged contacts are taken.
struct LogCheck {
  LogCheck(const ExpectedContacts& prepared, const StationLog& log, std::int64_t tolerance);

  const ExpectedContacts& expected;
  const std::vector<TypedContact>& typed;    // expected.byTime
  const std::vector<std::int64_t>& typedMs;  // expected.byTimeMs
  const std::vector<LoggedContact>& logged;  // in the log's order
  const std::int64_t toleranceMs;
  // The first and last millisecond of each logged contact's time, apart from the contacts so that
  // the matching's lookups stay in cache.
  std::vector<std::int64_t> loggedMs;
  std::vector<std::int64_t> loggedLastMs;
  std::vector<std::uint32_t> loggedByTime;  // indices of logged, by time, then the log's order
  std::vector<Outcome> outcome;             // of each typed contact
  std::vector<bool> taken;                  // of each logged contact
  std::vector<std::pair<std::uint32_t, std::uint32_t>> misfiled;  // (typed, logged) found
  std::vector<std::pair<std::uint32_t, std::uint32_t>> exchange;  // (typed, logged) found
  LogResult result;
};

inline std::int64_t LastMs(const LoggedContact& logged) {
  return logged.utcMs + static_cast<std::int64_t>(logged.grain) - 1;
}

// How far a logged contact's time, which covers firstMs to lastMs, is from a typed one's.
inline std::int64_t Distance(std::int64_t typedMs, std::int64_t firstMs, std::int64_t lastMs) {
  if (typedMs < firstMs) {
    return firstMs - typedMs;
  }
  return typedMs > lastMs ? typedMs - lastMs : 0;
}

// A coarse time covers its whole grain.
inline std::int64_t Distance(std::int64_t typedMs, const LoggedContact& logged) {
  return Distance(typedMs, logged.utcMs, LastMs(logged));
}

}  // namespace reconcile
