#include "reconcile/matching.h"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <limits>
#include <numeric>
#include <span>
#include <tuple>
#include <utility>

#include "base/text.h"

namespace reconcile {

namespace {

constexpr int kMaxGarbleEdits = 2;
// A typed contact is paired as garbled only with one of the closest candidates; it bounds the
// work when many short callsigns lie near each other.
constexpr std::size_t kMaxGarbleCandidates = 16;
constexpr std::size_t kLongestGarbledCall = 20;
constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

// FNV-1a of the callsign with its ASCII letters folded to upper case.
std::uint64_t FoldedHash(std::string_view call) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : call) {
    hash = (hash ^ static_cast<unsigned char>(AsciiUpper(c))) * 1099511628211ULL;
  }
  return hash;
}

std::int64_t LastMs(const LoggedContact& logged) {
  return logged.utcMs + static_cast<std::int64_t>(logged.grain) - 1;
}

// How far a logged contact's time, which covers firstMs to lastMs, is from a typed one's.
std::int64_t Distance(std::int64_t typedMs, std::int64_t firstMs, std::int64_t lastMs) {
  if (typedMs < firstMs) {
    return firstMs - typedMs;
  }
  return typedMs > lastMs ? typedMs - lastMs : 0;
}

// A coarse time covers its whole grain.
std::int64_t Distance(std::int64_t typedMs, const LoggedContact& logged) {
  return Distance(typedMs, logged.utcMs, LastMs(logged));
}

std::int64_t MinuteOf(std::int64_t utcMs) {
  const std::int64_t into = ((utcMs % kMinuteMs) + kMinuteMs) % kMinuteMs;
  return utcMs - into;
}

// A hash of each text made by deleting none, one or two of a callsign's characters: two
// callsigns one or two edits apart (Levenshtein) give a text in common. Each hash goes on from the
// hash of what precedes a deletion, so only the bytes after it are hashed again.
template <typename Key>
void ForEachNearKey(std::string_view call, Key key) {
  // FNV-1a; a rare collision only costs an edit distance.
  const auto step = [](std::uint32_t hash, char c) {
    return (hash ^ static_cast<unsigned char>(c)) * 16777619U;
  };
  const auto hashOn = [&call, &step](std::uint32_t hash, std::size_t from) {
    for (std::size_t at = from; at < call.size(); ++at) {
      hash = step(hash, call[at]);
    }
    return hash;
  };
  std::uint32_t beforeA = 2166136261U;  // the hash of call[0, a)
  key(hashOn(beforeA, 0));
  for (std::size_t a = 0; a < call.size(); ++a) {
    key(hashOn(beforeA, a + 1));
    std::uint32_t beforeB = beforeA;  // the hash of call[0, a) and call[a + 1, b)
    for (std::size_t b = a + 1; b < call.size(); ++b) {
      key(hashOn(beforeB, b + 1));
      beforeB = step(beforeB, call[b]);
    }
    beforeA = step(beforeA, call[a]);
  }
}

// How many keys ForEachNearKey gives for a callsign.
std::size_t NearKeyCount(std::string_view call) {
  const std::size_t size = call.size();
  return 1 + size * (size + 1) / 2;  // none deleted, one, two
}

// Callsigns longer than kLongestGarbledCall are left out: no callsign is that long, and the keys
// of a text grow with the square of its length. They stand as the empty text, which is never
// garbled.
std::string_view GarbleCall(std::string_view call) {
  return call.size() <= kLongestGarbledCall ? call : std::string_view();
}

// A near key: the hash of a text near a callsign (see ForEachNearKey) in the high half, the index
// of its contact in the low one. As numbers they sort by hash, then contact.
using NearKey = std::uint64_t;

NearKey MakeNearKey(std::uint32_t hash, std::uint32_t index) {
  return std::uint64_t{hash} << 32 | index;
}
std::uint32_t HashOf(NearKey key) { return static_cast<std::uint32_t>(key >> 32); }
std::uint32_t IndexOf(NearKey key) { return static_cast<std::uint32_t>(key); }

// Orders items by a key of keyBits bits, items of one key in the order they came: a radix sort
// in passes of 11 bits, quicker than a comparison sort for the hundreds of thousands of items of a
// long log.
template <typename Item, typename KeyOf>
void StableSortByKey(std::vector<Item>& items, int keyBits, KeyOf keyOf) {
  constexpr int kDigitBits = 11;
  constexpr std::uint64_t kDigitMask = (1U << kDigitBits) - 1;
  std::vector<std::uint32_t> start(kDigitMask + 1);
  std::vector<Item> sorted(items.size());
  for (int shift = 0; shift < keyBits; shift += kDigitBits) {
    const auto digit = [&keyOf, shift](const Item& item) {
      return static_cast<std::size_t>((static_cast<std::uint64_t>(keyOf(item)) >> shift) &
                                      kDigitMask);
    };
    std::fill(start.begin(), start.end(), 0);
    for (const Item& item : items) {
      ++start[digit(item)];
    }
    std::exclusive_scan(start.begin(), start.end(), start.begin(), 0U);
    for (const Item& item : items) {
      sorted[start[digit(item)]++] = item;
    }
    items.swap(sorted);
  }
}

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

// The near keys of callsigns given in time order, by hash, then time.
std::vector<NearKey> NearKeys(const std::vector<std::string>& calls) {
  std::size_t count = 0;
  for (const std::string& call : calls) {
    count += NearKeyCount(GarbleCall(call));
  }
  std::vector<NearKey> keys(count);
  std::size_t filled = 0;
  for (std::uint32_t index = 0; index < calls.size(); ++index) {
    ForEachNearKey(GarbleCall(calls[index]),
                   [&](std::uint32_t hash) { keys[filled++] = MakeNearKey(hash, index); });
  }
  StableSortByKey(keys, 32, [](NearKey key) { return HashOf(key); });
  return keys;
}

// The pairs of a typed and a logged callsign that give a text in common, the logged one's time
// from before ms before the typed one's to after ms after it: one sorted pass over the keys of
// both sides. A pair may come more than once.
std::vector<std::pair<std::uint32_t, std::uint32_t>> NearPairs(
    const std::vector<NearKey>& typed, const std::vector<std::int64_t>& typedMs,
    const std::vector<NearKey>& logged, const std::vector<std::int64_t>& loggedMs,
    std::int64_t before, std::int64_t after) {
  constexpr std::size_t kMaxPerKey = 256;  // bounds the work when very many texts are alike
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
  std::size_t t = 0;
  std::size_t l = 0;
  while (t < typed.size() && l < logged.size()) {
    const std::uint32_t hash = HashOf(typed[t]);
    if (hash != HashOf(logged[l])) {
      (hash < HashOf(logged[l]) ? t : l) += 1;
      continue;
    }
    std::size_t tEnd = t;
    while (tEnd < typed.size() && HashOf(typed[tEnd]) == hash) ++tEnd;
    std::size_t lEnd = l;
    while (lEnd < logged.size() && HashOf(logged[lEnd]) == hash) ++lEnd;
    for (std::size_t first = l; t < tEnd; ++t) {
      const std::int64_t at = typedMs[IndexOf(typed[t])];
      while (first < lEnd && loggedMs[IndexOf(logged[first])] < at - before) ++first;
      for (std::size_t next = first; next < lEnd && next - first < kMaxPerKey &&
                                     loggedMs[IndexOf(logged[next])] <= at + after;
           ++next) {
        pairs.emplace_back(IndexOf(typed[t]), IndexOf(logged[next]));
      }
    }
    l = lEnd;
  }
  // By typed contact, each one's logged contacts once.
  const std::size_t typedCount = typedMs.size();
  std::vector<std::uint32_t> start(typedCount + 1, 0);
  for (const auto& pair : pairs) {
    ++start[pair.first + 1];
  }
  std::partial_sum(start.begin(), start.end(), start.begin());
  std::vector<std::pair<std::uint32_t, std::uint32_t>> byTyped(pairs.size());
  std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
  for (const auto& pair : pairs) {
    byTyped[fill[pair.first]++] = pair;
  }
  for (std::size_t contact = 0; contact < typedCount; ++contact) {
    std::sort(byTyped.begin() + start[contact], byTyped.begin() + start[contact + 1]);
  }
  byTyped.erase(std::unique(byTyped.begin(), byTyped.end()), byTyped.end());
  return byTyped;
}

// Pairs typed contacts (points, by time) with logged copies (by time) that can stand for them:
// each point takes, of the copies whose reach covers it, the one whose reach ends first. No
// assignment pairs more.
class EarliestEndMatcher {
 public:
  template <typename Pair>
  void Match(const std::vector<TypedContact>& typed, std::span<const std::uint32_t> points,
             const std::vector<LoggedContact>& logged, std::span<const std::uint32_t> copies,
             std::int64_t toleranceMs, Pair pair) {
    m_reaching.clear();
    std::size_t next = 0;
    for (const std::uint32_t point : points) {
      const std::int64_t at = typed[point].utcMs;
      for (; next < copies.size() && logged[copies[next]].utcMs - toleranceMs <= at; ++next) {
        m_reaching.emplace_back(LastMs(logged[copies[next]]) + toleranceMs, next);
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

// A maximum matching of left to right vertices. The edges come in the order of preference: the
// preferred pairs are taken first, then augmenting paths (Hopcroft and Karp) add as many as can be.
// Returns the right vertex of each left one, or kNone.
std::vector<std::uint32_t> MaximumMatching(
    std::size_t left, std::size_t right,
    const std::vector<std::pair<std::uint32_t, std::uint32_t>>& edges) {
  std::vector<std::uint32_t> adjacentStart(left + 1, 0);
  for (const auto& edge : edges) {
    ++adjacentStart[edge.first + 1];
  }
  std::partial_sum(adjacentStart.begin(), adjacentStart.end(), adjacentStart.begin());
  std::vector<std::uint32_t> adjacent(edges.size());
  std::vector<std::uint32_t> fill(adjacentStart.begin(), adjacentStart.end() - 1);
  std::vector<std::uint32_t> matchLeft(left, kNone);
  std::vector<std::uint32_t> matchRight(right, kNone);
  for (const auto& [u, v] : edges) {
    adjacent[fill[u]++] = v;
    if (matchLeft[u] == kNone && matchRight[v] == kNone) {
      matchLeft[u] = v;
      matchRight[v] = u;
    }
  }

  std::vector<std::uint32_t> layer(left);
  std::vector<std::uint32_t> next(left);
  std::vector<std::uint32_t> queue;
  std::vector<std::uint32_t> path;
  for (;;) {
    queue.clear();
    for (std::uint32_t u = 0; u < left; ++u) {
      layer[u] = matchLeft[u] == kNone ? 0 : kNone;
      if (layer[u] == 0) {
        queue.push_back(u);
      }
    }
    bool reachesFree = false;
    for (std::size_t at = 0; at < queue.size(); ++at) {
      const std::uint32_t u = queue[at];
      for (std::uint32_t e = adjacentStart[u]; e < adjacentStart[u + 1]; ++e) {
        const std::uint32_t w = matchRight[adjacent[e]];
        if (w == kNone) {
          reachesFree = true;
        } else if (layer[w] == kNone) {
          layer[w] = layer[u] + 1;
          queue.push_back(w);
        }
      }
    }
    if (!reachesFree) {
      return matchLeft;
    }
    std::copy(adjacentStart.begin(), adjacentStart.end() - 1, next.begin());
    for (std::uint32_t root = 0; root < left; ++root) {
      if (matchLeft[root] != kNone) {
        continue;
      }
      // A depth-first search along the layers, without recursion: a path can be long.
      path.assign(1, root);
      while (!path.empty()) {
        const std::uint32_t u = path.back();
        if (next[u] == adjacentStart[u + 1]) {
          layer[u] = kNone;
          path.pop_back();
          if (!path.empty()) {
            ++next[path.back()];
          }
          continue;
        }
        const std::uint32_t w = matchRight[adjacent[next[u]]];
        if (w == kNone) {
          for (const std::uint32_t on : path) {
            const std::uint32_t v = adjacent[next[on]];
            matchLeft[on] = v;
            matchRight[v] = on;
          }
          break;
        }
        if (layer[w] != kNone && layer[w] == layer[u] + 1) {
          path.push_back(w);
        } else {
          ++next[u];
        }
      }
    }
  }
}

enum class Outcome : std::uint8_t { Missing, Found, Doubled, Garbled };

// The most found contacts of one callsign that a second copy can stand for, as a maximum matching
// in which each found contact has two places: its first copy may move to let a second one through.
// Marks them doubled and their copies taken; returns how many. Past kMaxDoubledEdges pairs of
// places and copies (one callsign typed very often), the second copies are given in time order
// without moving the first ones.
std::int64_t MostDoubled(const std::vector<TypedContact>& typed,
                         const std::vector<std::uint32_t>& found,
                         const std::vector<std::pair<std::uint32_t, std::uint32_t>>& firstPairs,
                         const std::vector<LoggedContact>& logged,
                         std::span<const std::uint32_t> copies, std::int64_t toleranceMs,
                         std::vector<Outcome>& outcome, std::vector<bool>& taken) {
  constexpr std::size_t kMaxDoubledEdges = 1 << 18;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> near;  // (found contact, copy)
  for (std::uint32_t at = 0; at < found.size() && near.size() <= kMaxDoubledEdges; ++at) {
    const std::int64_t t = typed[found[at]].utcMs;
    const auto first = std::lower_bound(
        copies.begin(), copies.end(), t - toleranceMs - kMinuteMs,
        [&logged](std::uint32_t l, std::int64_t ms) { return logged[l].utcMs < ms; });
    for (auto c = first; c != copies.end() && logged[*c].utcMs <= t + toleranceMs; ++c) {
      if (Distance(t, logged[*c]) <= toleranceMs) {
        near.emplace_back(at, static_cast<std::uint32_t>(c - copies.begin()));
      }
    }
  }
  std::int64_t doubled = 0;
  if (near.size() > kMaxDoubledEdges) {
    std::vector<std::uint32_t> left;
    std::copy_if(copies.begin(), copies.end(), std::back_inserter(left),
                 [&taken](std::uint32_t l) { return !taken[l]; });
    EarliestEndMatcher().Match(typed, found, logged, left, toleranceMs,
                               [&](std::uint32_t t, std::uint32_t l) {
                                 outcome[t] = Outcome::Doubled;
                                 taken[l] = true;
                                 ++doubled;
                               });
    return doubled;
  }
  // Place 2i is found contact i's first, 2i + 1 its second; the first pairs are kept if they can.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> edges;  // (place, copy), preferred first
  const auto localCopy = [&](std::uint32_t l) {
    return static_cast<std::uint32_t>(std::lower_bound(copies.begin(), copies.end(), l,
                                                       [&logged](std::uint32_t a, std::uint32_t b) {
                                                         return std::tie(logged[a].utcMs, a) <
                                                                std::tie(logged[b].utcMs, b);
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
    taken[copies[copyOfPlace[place]]] = true;
    if (place % 2 == 1) {
      outcome[found[place / 2]] = Outcome::Doubled;
      ++doubled;
    }
  }
  return doubled;
}

}  // namespace

int EditDistance(std::string_view a, std::string_view b, int limit) {
  // Common ends change no distance, and callsigns a few edits apart share most of theirs.
  while (!a.empty() && !b.empty() && a.front() == b.front()) {
    a.remove_prefix(1);
    b.remove_prefix(1);
  }
  while (!a.empty() && !b.empty() && a.back() == b.back()) {
    a.remove_suffix(1);
    b.remove_suffix(1);
  }
  const int sizeA = static_cast<int>(a.size());
  const int sizeB = static_cast<int>(b.size());
  if (std::abs(sizeA - sizeB) > limit) {
    return limit + 1;
  }
  // Two rows of the table: on the stack for callsign-sized texts, as every pair the matching
  // weighs is, so that the many calls it makes allocate nothing.
  constexpr std::size_t kRowOnStack = 33;
  std::array<int, 2 * kRowOnStack> onStack;
  std::vector<int> onHeap;
  const std::size_t row = b.size() + 1;
  int* previous = onStack.data();
  if (row > kRowOnStack) {
    onHeap.resize(2 * row);
    previous = onHeap.data();
  }
  int* current = previous + row;
  for (int j = 0; j <= sizeB; ++j) {
    previous[j] = j;
  }
  for (int i = 1; i <= sizeA; ++i) {
    current[0] = i;
    int rowLeast = i;
    for (int j = 1; j <= sizeB; ++j) {
      const int change =
          a[static_cast<std::size_t>(i - 1)] == b[static_cast<std::size_t>(j - 1)] ? 0 : 1;
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + change});
      rowLeast = std::min(rowLeast, current[j]);
    }
    // No later row holds less than the least of this one.
    if (rowLeast > limit) {
      return limit + 1;
    }
    std::swap(previous, current);
  }
  return std::min(previous[sizeB], limit + 1);
}

Reconciler::Expected Reconciler::Prepare(std::vector<TypedContact> contacts) {
  Expected expected;
  expected.byTime = std::move(contacts);
  std::stable_sort(expected.byTime.begin(), expected.byTime.end(),
                   [](const TypedContact& a, const TypedContact& b) {
                     return std::tie(a.utcMs, a.station) < std::tie(b.utcMs, b.station);
                   });
  const std::size_t count = expected.byTime.size();
  expected.folded.resize(count);
  expected.groupOf.resize(count);
  expected.groupStart.assign(1, 0);
  expected.callSlots.assign(std::bit_ceil(2 * count + 2), 0);
  const std::size_t mask = expected.callSlots.size() - 1;
  for (std::size_t index = 0; index < count; ++index) {
    expected.folded[index] = AsciiUpper(expected.byTime[index].call);
    std::size_t slot = FoldedHash(expected.folded[index]) & mask;
    while (expected.callSlots[slot] != 0 &&
           expected.folded[expected.firstOfGroup[expected.callSlots[slot] - 1]] !=
               expected.folded[index]) {
      slot = (slot + 1) & mask;
    }
    if (expected.callSlots[slot] == 0) {
      expected.firstOfGroup.push_back(static_cast<std::uint32_t>(index));
      expected.callSlots[slot] = static_cast<std::uint32_t>(expected.firstOfGroup.size());
      expected.groupStart.push_back(0);
    }
    const std::uint32_t group = expected.callSlots[slot] - 1;
    expected.groupOf[index] = group;
    ++expected.groupStart[group + 1];
  }
  std::partial_sum(expected.groupStart.begin(), expected.groupStart.end(),
                   expected.groupStart.begin());
  expected.members.resize(count);
  std::vector<std::uint32_t> fill(expected.groupStart.begin(), expected.groupStart.end() - 1);
  for (std::size_t index = 0; index < count; ++index) {
    expected.members[fill[expected.groupOf[index]]++] = static_cast<std::uint32_t>(index);
  }

  expected.nearKeys = NearKeys(expected.folded);
  return expected;
}

std::uint32_t Reconciler::GroupOf(const Expected& expected, std::string_view call) {
  const std::size_t mask = expected.callSlots.size() - 1;
  for (std::size_t slot = FoldedHash(call) & mask; expected.callSlots[slot] != 0;
       slot = (slot + 1) & mask) {
    const std::uint32_t group = expected.callSlots[slot] - 1;
    const std::string& text = expected.folded[expected.firstOfGroup[group]];
    if (text.size() == call.size() &&
        std::equal(call.begin(), call.end(), text.begin(),
                   [](char c, char folded) { return AsciiUpper(c) == folded; })) {
      return group;
    }
  }
  return kNoGroup;
}

Reconciler::Reconciler(std::vector<TypedContact> typed, Question question, std::int64_t toleranceMs)
    : m_question(question), m_toleranceMs(toleranceMs) {
  if (question == Question::All) {
    m_all = Prepare(std::move(typed));
    return;
  }
  std::map<std::string, std::vector<TypedContact>> ofStation;
  for (TypedContact& contact : typed) {
    ofStation[contact.station].push_back(std::move(contact));
  }
  for (auto& [station, contacts] : ofStation) {
    m_ofStation.emplace(station, Prepare(std::move(contacts)));
  }
  m_all = Prepare({});
}

const Reconciler::Expected& Reconciler::ExpectedFor(const std::string& station) const {
  if (m_question == Question::Own) {
    const auto ofStation = m_ofStation.find(station);
    if (ofStation != m_ofStation.end()) return ofStation->second;
  }
  return m_all;
}

const std::vector<TypedContact>& Reconciler::ExpectedOf(const std::string& station) const {
  return ExpectedFor(station).byTime;
}

LogResult Reconciler::Check(const StationLog& log) const {
  const Expected* expected = &ExpectedFor(log.station);
  const std::vector<TypedContact>& typed = expected->byTime;
  const std::vector<LoggedContact>& logged = log.contacts;
  const std::int64_t tolerance = m_toleranceMs;
  LogResult result;
  result.label = log.label;
  result.station = log.station;
  result.typed = static_cast<std::int64_t>(typed.size());
  result.unread = log.unread;
  result.characterLengths = log.characterLengths;

  std::vector<std::uint32_t> loggedByTime(logged.size());
  std::iota(loggedByTime.begin(), loggedByTime.end(), 0);
  const auto earlier = [&logged](std::uint32_t a, std::uint32_t b) {
    return logged[a].utcMs < logged[b].utcMs;
  };
  // Logs are written in time order as a rule; a sorted one is left as it is.
  if (!std::is_sorted(loggedByTime.begin(), loggedByTime.end(), earlier)) {
    std::stable_sort(loggedByTime.begin(), loggedByTime.end(), earlier);
  }

  // The copies of each typed callsign, by time.
  const std::size_t groups = expected->groupStart.size() - 1;
  std::vector<std::uint32_t> groupOfCopy(logged.size(), kNone);
  std::vector<std::uint32_t> copyStart(groups + 1, 0);
  for (std::size_t index = 0; index < logged.size(); ++index) {
    const std::uint32_t group = GroupOf(*expected, logged[index].call);
    if (group != kNoGroup) {
      groupOfCopy[index] = group;
      ++copyStart[group + 1];
    }
  }
  std::partial_sum(copyStart.begin(), copyStart.end(), copyStart.begin());
  std::vector<std::uint32_t> copies(copyStart.back());
  std::vector<std::uint32_t> fill(copyStart.begin(), copyStart.end() - 1);
  for (const std::uint32_t index : loggedByTime) {
    if (groupOfCopy[index] != kNone) {
      copies[fill[groupOfCopy[index]]++] = index;
    }
  }

  std::vector<Outcome> outcome(typed.size(), Outcome::Missing);
  std::vector<bool> taken(logged.size(), false);
  EarliestEndMatcher matcher;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> firstPairs;
  std::vector<std::uint32_t> foundPoints;
  std::vector<std::uint32_t> leftCopies;
  for (std::size_t group = 0; group < groups; ++group) {
    const std::span<const std::uint32_t> groupCopies(copies.data() + copyStart[group],
                                                     copyStart[group + 1] - copyStart[group]);
    if (groupCopies.empty()) {
      continue;
    }
    const std::span<const std::uint32_t> points(
        expected->members.data() + expected->groupStart[group],
        expected->groupStart[group + 1] - expected->groupStart[group]);
    firstPairs.clear();
    matcher.Match(typed, points, logged, groupCopies, tolerance,
                  [&](std::uint32_t t, std::uint32_t l) {
                    outcome[t] = Outcome::Found;
                    taken[l] = true;
                    firstPairs.emplace_back(t, l);
                    ++result.found;
                  });
    foundPoints.clear();
    std::copy_if(points.begin(), points.end(), std::back_inserter(foundPoints),
                 [&outcome](std::uint32_t t) { return outcome[t] == Outcome::Found; });
    leftCopies.clear();
    std::copy_if(groupCopies.begin(), groupCopies.end(), std::back_inserter(leftCopies),
                 [&taken](std::uint32_t l) { return !taken[l]; });
    if (foundPoints.empty() || leftCopies.empty()) {
      continue;
    }
    result.doubled +=
        MostDoubled(typed, foundPoints, firstPairs, logged, groupCopies, tolerance, outcome, taken);
    // A third copy and more of a doubled contact is neither extra nor garbled.
    for (const std::uint32_t l : leftCopies) {
      const auto near = std::lower_bound(
          foundPoints.begin(), foundPoints.end(), logged[l].utcMs - tolerance,
          [&typed](std::uint32_t t, std::int64_t ms) { return typed[t].utcMs < ms; });
      taken[l] = taken[l] || (near != foundPoints.end() &&
                              Distance(typed[*near].utcMs, logged[l]) <= tolerance);
    }
  }

  // Garbled: of what is left, the typed and logged contacts whose callsigns are near.
  std::vector<std::uint32_t> freeTyped;
  for (std::uint32_t t = 0; t < typed.size(); ++t) {
    if (outcome[t] == Outcome::Missing) {
      freeTyped.push_back(t);
    }
  }
  std::vector<std::uint32_t> freeLogged;
  std::copy_if(loggedByTime.begin(), loggedByTime.end(), std::back_inserter(freeLogged),
               [&taken](std::uint32_t l) { return !taken[l]; });
  if (!freeTyped.empty() && !freeLogged.empty()) {
    std::vector<std::string> loggedCalls(freeLogged.size());
    std::vector<std::int64_t> loggedMs(freeLogged.size());
    std::vector<std::int64_t> loggedLastMs(freeLogged.size());
    for (std::size_t at = 0; at < freeLogged.size(); ++at) {
      const LoggedContact& contact = logged[freeLogged[at]];
      loggedCalls[at] = AsciiUpper(GarbleCall(contact.call));
      loggedMs[at] = contact.utcMs;
      loggedLastMs[at] = LastMs(contact);
    }
    // The typed side's keys were made once for every log: those of the free contacts are taken.
    std::vector<std::uint32_t> freeAt(typed.size(), kNone);
    std::vector<std::int64_t> typedMs(freeTyped.size());
    for (std::uint32_t at = 0; at < freeTyped.size(); ++at) {
      freeAt[freeTyped[at]] = at;
      typedMs[at] = typed[freeTyped[at]].utcMs;
    }
    std::vector<NearKey> typedKeys;
    for (const NearKey key : expected->nearKeys) {
      const std::uint32_t at = freeAt[IndexOf(key)];
      if (at != kNone) {
        typedKeys.push_back(MakeNearKey(HashOf(key), at));
      }
    }
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> near = NearPairs(
        typedKeys, typedMs, NearKeys(loggedCalls), loggedMs, tolerance + kMinuteMs, tolerance);
    std::vector<GarbleChoice> choices;
    for (std::size_t at = 0; at < near.size();) {
      const std::uint32_t t = near[at].first;
      const std::string_view typedCall = GarbleCall(expected->folded[freeTyped[t]]);
      const std::size_t first = choices.size();
      for (; at < near.size() && near[at].first == t; ++at) {
        const std::uint32_t l = near[at].second;
        const std::int64_t distance = Distance(typedMs[t], loggedMs[l], loggedLastMs[l]);
        if (distance > tolerance || typedCall.empty() || loggedCalls[l].empty()) {
          continue;
        }
        const int edits = EditDistance(typedCall, loggedCalls[l], kMaxGarbleEdits);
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
    SortBest(choices);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> edges;
    edges.reserve(choices.size());
    for (const GarbleChoice& choice : choices) {
      edges.emplace_back(choice.typed, choice.logged);
    }
    const std::vector<std::uint32_t> partner =
        MaximumMatching(freeTyped.size(), freeLogged.size(), edges);
    result.garbled.reserve(static_cast<std::size_t>(
        std::count_if(partner.begin(), partner.end(), [](std::uint32_t l) { return l != kNone; })));
    for (std::size_t at = 0; at < freeTyped.size(); ++at) {
      if (partner[at] != kNone) {
        outcome[freeTyped[at]] = Outcome::Garbled;
        taken[freeLogged[partner[at]]] = true;
        result.garbled.push_back({typed[freeTyped[at]], logged[freeLogged[partner[at]]]});
      }
    }
  }

  // Both sides are gone through by time, so most contacts fall in the minute of the one before.
  auto minute = result.minutes.end();
  const auto tallyOf = [&result, &minute](std::int64_t utcMs) -> MinuteTally& {
    const std::int64_t start = MinuteOf(utcMs);
    if (minute == result.minutes.end() || minute->first != start) {
      minute = result.minutes.try_emplace(start).first;
    }
    return minute->second;
  };
  for (std::size_t t = 0; t < typed.size(); ++t) {
    MinuteTally& tally = tallyOf(typed[t].utcMs);
    ++tally.typed;
    if (outcome[t] != Outcome::Found) {
      ++tally.faulty;
    }
    if (outcome[t] == Outcome::Missing) {
      result.missing.push_back(typed[t]);
    }
  }
  for (const std::uint32_t l : loggedByTime) {
    ++tallyOf(logged[l].utcMs).logged;
  }
  result.extra = std::count(taken.begin(), taken.end(), false);
  return result;
}

LogResult CheckLog(const StationLog& log, std::vector<TypedContact> expected,
                   std::int64_t toleranceMs) {
  return Reconciler(std::move(expected), Question::All, toleranceMs).Check(log);
}

std::vector<LogResult> CheckLogs(const std::vector<StationLog>& logs,
                                 const std::vector<TypedContact>& typed, Question question,
                                 std::int64_t toleranceMs) {
  const Reconciler reconciler(typed, question, toleranceMs);
  std::vector<LogResult> results;
  for (const StationLog& log : logs) {
    results.push_back(reconciler.Check(log));
  }
  return results;
}

bool AnyFault(const std::vector<LogResult>& results) {
  return std::any_of(results.begin(), results.end(), [](const LogResult& result) {
    return !result.missing.empty() || !result.garbled.empty() || result.doubled > 0 ||
           !result.unread.empty();
  });
}

}  // namespace reconcile
