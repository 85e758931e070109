#include "reconcile/found_contacts.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <span>
#include <tuple>
#include <utility>

#include "reconcile/bands.h"
#include "reconcile/bipartite_matching.h"
#include "reconcile/counting_sort.h"
#include "reconcile/exchange.h"

namespace reconcile {

namespace {

using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// Past this many pairs of a found contact and a copy that can stand for it (one callsign typed
// very often), doubled contacts are counted without moving first copies: the matching of places
// would take too long.
constexpr std::size_t kMaxDoubledEdges = 1 << 18;

// Pairs typed contacts (points, by time) with logged copies (by time) that can stand for them:
// each point takes, of the copies whose reach covers it, the one whose reach ends first. No
// assignment pairs more.
class EarliestEndMatcher {
 public:
  template <typename Pair>
  void Match(const LogCheck& check, std::span<const std::uint32_t> points,
             std::span<const std::uint32_t> copies, Pair pair) {
    const std::vector<std::int64_t>& typedMs = check.typedMs;
    const std::vector<std::int64_t>& loggedMs = check.loggedMs;
    const std::int64_t toleranceMs = check.toleranceMs;
    m_reaching.clear();
    std::size_t next = 0;
    for (const std::uint32_t point : points) {
      const std::int64_t at = typedMs[point];
      for (; next < copies.size() && loggedMs[copies[next]] - toleranceMs <= at; ++next) {
        m_reaching.emplace_back(check.loggedLastMs[copies[next]] + toleranceMs, next);
        std::push_heap(m_reaching.begin(), m_reaching.end(), std::greater<>());
      }
      while (!m_reaching.empty() && m_reaching.front().first < at) {
        std::pop_heap(m_reaching.begin(), m_reaching.end(), std::greater<>());
        m_reaching.pop_back();
      }
      if (!m_reaching.empty()) {
        std::pop_heap(m_reaching.begin(), m_reaching.end(), std::greater<>());
        pair(point, copies[m_reaching.back().second]);
        m_reaching.pop_back();
      }
    }
  }

 private:
  std::vector<std::pair<std::int64_t, std::size_t>> m_reaching;  // end of reach, copy
};

// The most found contacts of one callsign that a second copy can stand for, as a maximum matching
// in which each found contact has two places: its first copy may move to let a second one through.
// Marks them doubled and their copies taken; returns how many. Past kMaxDoubledEdges, the second
// copies are given in time order without moving the first ones.
std::int64_t MostDoubled(LogCheck& check, const std::vector<std::uint32_t>& found,
                         const Pairs& firstPairs, std::span<const std::uint32_t> copies) {
  const std::vector<std::int64_t>& loggedMs = check.loggedMs;
  const std::int64_t toleranceMs = check.toleranceMs;
  Pairs near;  // (found contact, copy)
  for (std::uint32_t at = 0; at < found.size() && near.size() <= kMaxDoubledEdges; ++at) {
    const std::int64_t t = check.typedMs[found[at]];
    const auto first = std::lower_bound(
        copies.begin(), copies.end(), t - toleranceMs - kMinuteMs,
        [&loggedMs](std::uint32_t l, std::int64_t ms) { return loggedMs[l] < ms; });
    for (auto c = first; c != copies.end() && loggedMs[*c] <= t + toleranceMs; ++c) {
      if (Distance(t, loggedMs[*c], check.loggedLastMs[*c]) <= toleranceMs) {
        near.emplace_back(at, static_cast<std::uint32_t>(c - copies.begin()));
      }
    }
  }
  std::int64_t doubled = 0;
  if (near.size() > kMaxDoubledEdges) {
    std::vector<std::uint32_t> left;
    std::copy_if(copies.begin(), copies.end(), std::back_inserter(left),
                 [&check](std::uint32_t l) { return !check.taken[l]; });
    EarliestEndMatcher().Match(check, found, left, [&](std::uint32_t t, std::uint32_t l) {
      check.outcome[t] = Outcome::Doubled;
      check.taken[l] = true;
      ++doubled;
    });
    return doubled;
  }
  // Place 2i is found contact i's first, 2i + 1 its second; the first pairs are kept if they can.
  Pairs edges;  // (place, copy), preferred first
  const auto localCopy = [&](std::uint32_t l) {
    return static_cast<std::uint32_t>(
        std::lower_bound(copies.begin(), copies.end(), l,
                         [&loggedMs](std::uint32_t a, std::uint32_t b) {
                           return std::tie(loggedMs[a], a) < std::tie(loggedMs[b], b);
                         }) -
        copies.begin());
  };
  for (std::uint32_t at = 0; at < found.size(); ++at) {
    edges.emplace_back(2 * at, localCopy(firstPairs[at].second));
  }
  for (const auto& [at, copy] : near) {
    edges.emplace_back(2 * at, copy);
  }
  for (const auto& [at, copy] : near) {
    edges.emplace_back(2 * at + 1, copy);
  }
  const std::vector<std::uint32_t> copyOfPlace =
      MaximumMatching(2 * found.size(), copies.size(), edges);
  for (std::uint32_t place = 0; place < copyOfPlace.size(); ++place) {
    if (copyOfPlace[place] == kNone) {
      continue;
    }
    check.taken[copies[copyOfPlace[place]]] = true;
    if (place % 2 == 1) {
      check.outcome[found[place / 2]] = Outcome::Doubled;
      ++doubled;
    }
  }
  return doubled;
}

// The copies of each typed callsign (a group of ExpectedContacts), by time.
Groups<std::uint32_t> CopiesByCallsign(const LogCheck& check) {
  std::vector<std::uint32_t> groupOfCopy(check.logged.size());
  for (std::size_t index = 0; index < check.logged.size(); ++index) {
    groupOfCopy[index] = check.expected.GroupOf(check.logged[index].call);
  }
  return GroupBy(
      check.expected.members.Count(), check.loggedByTime,
      [&groupOfCopy](std::uint32_t index) { return groupOfCopy[index]; },
      [](std::uint32_t index) { return index; });
}

// What the phases keep between callsigns, so that they allocate once for a log.
struct Scratch {
  std::vector<std::uint32_t> firstCopy;  // of each typed contact found; kNone for the others
  EarliestEndMatcher matcher;
  Pairs firstPairs;
  std::vector<std::uint32_t> foundPoints;
  std::vector<std::uint32_t> leftCopies;
};

// Phase 1 for one callsign: its typed contacts (points) found as many as can be.
void Find(LogCheck& check, std::span<const std::uint32_t> points,
          std::span<const std::uint32_t> copies, Scratch& scratch) {
  scratch.firstPairs.clear();
  scratch.matcher.Match(check, points, copies, [&](std::uint32_t t, std::uint32_t l) {
    check.outcome[t] = Outcome::Found;
    check.taken[l] = true;
    scratch.firstPairs.emplace_back(t, l);
    scratch.firstCopy[t] = l;
    ++check.result.found;
  });
}

// The found contacts whose first copy gives another band or mode, weighed in time order once
// every callsign is done: the contacts are then read one after another, not in callsign order.
void FindMisfiled(LogCheck& check, const std::vector<std::uint32_t>& firstCopy) {
  for (std::uint32_t t = 0; t < firstCopy.size(); ++t) {
    if (firstCopy[t] == kNone) continue;
    const TypedContact& typed = check.typed[t];
    const LoggedContact& logged = check.logged[firstCopy[t]];
    // The same interned texts are never misfiled.
    if ((typed.band != logged.band || typed.mode != logged.mode) &&
        Misfiled(typed.band, typed.mode, logged.band, logged.mode)) {
      check.misfiled.emplace_back(t, firstCopy[t]);
    }
  }
}

// The found contacts typed with an exchange that their first copy does not hold, in time order;
// or, when no contact of the log holds an exchange field, none, and the log's exchanges unchecked.
void FindWrongExchanges(LogCheck& check, const std::vector<std::uint32_t>& firstCopy) {
  const auto hasExchange = [](const auto& contact) { return !contact.exchange.empty(); };
  check.result.typedExchanges = std::ranges::count_if(check.typed, hasExchange);
  if (check.result.typedExchanges == 0) return;
  if (std::ranges::none_of(check.logged, hasExchange)) {
    check.result.exchangeUnchecked = true;
    return;
  }
  for (std::uint32_t t = 0; t < firstCopy.size(); ++t) {
    const TypedContact& typed = check.typed[t];
    if (firstCopy[t] == kNone || typed.exchange.empty()) continue;
    const LoggedContact& logged = check.logged[firstCopy[t]];
    // The same interned text is held.
    if (typed.exchange != logged.exchange && !ExchangeHeld(typed.exchange, logged.exchange)) {
      check.exchange.emplace_back(t, firstCopy[t]);
    }
  }
}

// Phase 2 for one callsign: found contacts a copy left over can stand for are doubled, as many
// as can be; a third copy and more of a doubled contact is neither extra nor garbled.
void Double(LogCheck& check, std::span<const std::uint32_t> points,
            std::span<const std::uint32_t> copies, Scratch& scratch) {
  std::vector<std::uint32_t>& foundPoints = scratch.foundPoints;
  foundPoints.clear();
  std::copy_if(points.begin(), points.end(), std::back_inserter(foundPoints),
               [&check](std::uint32_t t) { return check.outcome[t] == Outcome::Found; });
  scratch.leftCopies.clear();
  std::copy_if(copies.begin(), copies.end(), std::back_inserter(scratch.leftCopies),
               [&check](std::uint32_t l) { return !check.taken[l]; });
  if (foundPoints.empty() || scratch.leftCopies.empty()) {
    return;
  }
  check.result.doubled += MostDoubled(check, foundPoints, scratch.firstPairs, copies);
  for (const std::uint32_t l : scratch.leftCopies) {
    const std::int64_t ms = check.loggedMs[l];
    const auto near = std::lower_bound(
        foundPoints.begin(), foundPoints.end(), ms - check.toleranceMs,
        [&check](std::uint32_t t, std::int64_t from) { return check.typedMs[t] < from; });
    check.taken[l] = check.taken[l] || (near != foundPoints.end() &&
                                        Distance(check.typedMs[*near], ms, check.loggedLastMs[l]) <=
                                            check.toleranceMs);
  }
}

}  // namespace

void FindAndDouble(LogCheck& check) {
  const Groups<std::uint32_t> copies = CopiesByCallsign(check);
  Scratch scratch;
  scratch.firstCopy.assign(check.typed.size(), kNone);
  for (std::size_t group = 0; group < copies.Count(); ++group) {
    if (copies.Of(group).empty()) {
      continue;
    }
    Find(check, check.expected.members.Of(group), copies.Of(group), scratch);
    Double(check, check.expected.members.Of(group), copies.Of(group), scratch);
  }
  FindMisfiled(check, scratch.firstCopy);
  FindWrongExchanges(check, scratch.firstCopy);
}

}  // namespace reconcile
