#include "reconcile/garbled_pairs.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <span>
#include <string>
#include <utility>

#include "base/text.h"
#include "reconcile/bipartite_matching.h"
#include "reconcile/counting_sort.h"
#include "reconcile/edit_distance.h"
#include "reconcile/near_keys.h"

namespace reconcile {

namespace {

constexpr int kMaxGarbleEdits = 2;
// A typed contact is paired as garbled only with one of the closest candidates; it bounds the
// work when many short callsigns lie near each other.
constexpr std::size_t kMaxGarbleCandidates = 16;
// Near keys are made for this many free typed contacts at a time (a few megabytes).
constexpr std::size_t kSliceContacts = 1 << 15;

// A garbled pair that may be chosen: the fewer edits, then the nearer in time, the better; then
// the earlier typed contact and the earlier copy.
struct GarbleChoice {
  int edits = 0;
  std::int64_t distance = 0;
  std::uint32_t typed = 0;   // of the free typed contacts
  std::uint32_t logged = 0;  // of the free copies

  auto operator<=>(const GarbleChoice&) const = default;
};

// Sorts choices given by typed, then logged contact, best first: a stable sort by edits and
// distance gives the order of the comparison above.
void SortBest(std::vector<GarbleChoice>& choices) {
  static_assert(kMaxGarbleEdits == 2, "the edits take one bit of the key");
  std::int64_t farthest = 0;
  for (const GarbleChoice& choice : choices) {
    farthest = std::max(farthest, choice.distance);
  }
  const int distanceBits = std::bit_width(static_cast<std::uint64_t>(farthest));
  StableSortByKey(choices, distanceBits + 1, [distanceBits](const GarbleChoice& choice) {
    return static_cast<std::uint64_t>(choice.edits - 1) << distanceBits |
           static_cast<std::uint64_t>(choice.distance);
  });
}

// The contacts still left after the callsigns were matched: indices of the typed and the logged
// contacts, each by time, with what garbling needs of each.
struct FreeContacts {
  std::vector<std::uint32_t> typed;
  std::vector<std::int64_t> typedMs;
  std::vector<std::uint32_t> logged;
  std::vector<std::string> loggedCalls;  // folded, as GarbleCall gives them
  std::vector<std::int64_t> loggedMs;
  std::vector<std::int64_t> loggedLastMs;
};

FreeContacts FreeContactsOf(const LogCheck& check) {
  FreeContacts free;
  for (std::uint32_t t = 0; t < check.typed.size(); ++t) {
    if (check.outcome[t] == Outcome::Missing) {
      free.typed.push_back(t);
    }
  }
  std::copy_if(check.loggedByTime.begin(), check.loggedByTime.end(),
               std::back_inserter(free.logged),
               [&check](std::uint32_t l) { return !check.taken[l]; });
  if (free.typed.empty() || free.logged.empty()) {
    return free;  // nothing to garble
  }
  free.typedMs.resize(free.typed.size());
  for (std::size_t at = 0; at < free.typed.size(); ++at) {
    free.typedMs[at] = check.typed[free.typed[at]].utcMs;
  }
  free.loggedCalls.resize(free.logged.size());
  free.loggedMs.resize(free.logged.size());
  free.loggedLastMs.resize(free.logged.size());
  for (std::size_t at = 0; at < free.logged.size(); ++at) {
    const LoggedContact& contact = check.logged[free.logged[at]];
    free.loggedCalls[at] = AsciiUpper(GarbleCall(contact.call));
    free.loggedMs[at] = contact.utcMs;
    free.loggedLastMs[at] = LastMs(contact);
  }
  return free;
}

// The pairs of free typed and logged contacts whose callsigns give a near text in common, the
// logged one's time from before ms before the typed one's to after ms after it (NearPairs). Made
// a slice of typed contacts at a time, with the logged ones their times can reach, so that the
// near keys of a log that lost everything are not all held at once; take is given the pairs of
// each slice in turn, by typed contact.
template <typename Take>
void ForEachNearFreePairs(const LogCheck& check, const FreeContacts& free, std::int64_t before,
                          std::int64_t after, Take take) {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
  std::vector<std::string_view> typedCalls;
  for (std::size_t first = 0; first < free.typed.size(); first += kSliceContacts) {
    const std::size_t end = std::min(first + kSliceContacts, free.typed.size());
    typedCalls.clear();
    for (std::size_t at = first; at < end; ++at) {
      typedCalls.push_back(check.expected.FoldedCall(free.typed[at]));
    }
    const auto loggedFirst = static_cast<std::size_t>(
        std::lower_bound(free.loggedMs.begin(), free.loggedMs.end(), free.typedMs[first] - before) -
        free.loggedMs.begin());
    const auto loggedEnd =
        static_cast<std::size_t>(std::upper_bound(free.loggedMs.begin(), free.loggedMs.end(),
                                                  free.typedMs[end - 1] + after) -
                                 free.loggedMs.begin());
    if (loggedFirst >= loggedEnd) continue;
    const std::span<const std::string> loggedCalls(free.loggedCalls.data() + loggedFirst,
                                                   loggedEnd - loggedFirst);
    // The typed side's keys first, kept to the end: the order in which these large vectors come
    // and go decides how often the heap is given back and grown again.
    const std::vector<NearKey> typedKeys = NearKeys(typedCalls);
    pairs.clear();
    for (const auto& [t, l] : NearPairs(
             typedKeys, std::span(free.typedMs).subspan(first, end - first), NearKeys(loggedCalls),
             std::span(free.loggedMs).subspan(loggedFirst, loggedEnd - loggedFirst), before,
             after)) {
      pairs.emplace_back(static_cast<std::uint32_t>(first + t),
                         static_cast<std::uint32_t>(loggedFirst + l));
    }
    take(pairs);
  }
}

// The pairs of free contacts within the tolerance whose callsigns are one or two edits apart,
// at most kMaxGarbleCandidates of the best for each typed contact, best first.
std::vector<GarbleChoice> Choices(const LogCheck& check, const FreeContacts& free) {
  const std::int64_t tolerance = check.toleranceMs;
  std::vector<GarbleChoice> choices;
  const auto choose = [&](const std::vector<std::pair<std::uint32_t, std::uint32_t>>& near) {
    for (std::size_t at = 0; at < near.size();) {
      const std::uint32_t t = near[at].first;
      const std::string_view typedCall = GarbleCall(check.expected.FoldedCall(free.typed[t]));
      const std::size_t first = choices.size();
      for (; at < near.size() && near[at].first == t; ++at) {
        const std::uint32_t l = near[at].second;
        const std::int64_t distance =
            Distance(free.typedMs[t], free.loggedMs[l], free.loggedLastMs[l]);
        if (distance > tolerance || typedCall.empty() || free.loggedCalls[l].empty()) {
          continue;
        }
        const int edits = EditDistance(typedCall, free.loggedCalls[l], kMaxGarbleEdits);
        if (edits >= 1 && edits <= kMaxGarbleEdits) {
          choices.push_back({edits, distance, t, l});
        }
      }
      const auto own = choices.begin() + static_cast<std::ptrdiff_t>(first);
      if (choices.end() - own > static_cast<std::ptrdiff_t>(kMaxGarbleCandidates)) {
        std::nth_element(own, own + kMaxGarbleCandidates, choices.end());
        choices.resize(first + kMaxGarbleCandidates);
        std::sort(own, choices.end(),
                  [](const GarbleChoice& a, const GarbleChoice& b) { return a.logged < b.logged; });
      }
    }
  };
  // A logged time may begin up to a minute (its grain) before the typed time it covers.
  ForEachNearFreePairs(check, free, tolerance + kMinuteMs, tolerance, choose);
  SortBest(choices);
  return choices;
}

}  // namespace

void PairGarbled(LogCheck& check) {
  const FreeContacts free = FreeContactsOf(check);
  if (free.typed.empty() || free.logged.empty()) {
    return;
  }
  const std::vector<GarbleChoice> choices = Choices(check, free);
  std::vector<std::pair<std::uint32_t, std::uint32_t>> edges;
  edges.reserve(choices.size());
  for (const GarbleChoice& choice : choices) {
    edges.emplace_back(choice.typed, choice.logged);
  }
  const std::vector<std::uint32_t> partner =
      MaximumMatching(free.typed.size(), free.logged.size(), edges);
  check.result.garbled.reserve(static_cast<std::size_t>(
      std::count_if(partner.begin(), partner.end(), [](std::uint32_t l) { return l != kNone; })));
  for (std::size_t at = 0; at < free.typed.size(); ++at) {
    if (partner[at] != kNone) {
      check.outcome[free.typed[at]] = Outcome::Garbled;
      check.taken[free.logged[partner[at]]] = true;
      check.result.garbled.push_back(
          {check.typed[free.typed[at]], check.logged[free.logged[partner[at]]]});
    }
  }
}

}  // namespace reconcile
