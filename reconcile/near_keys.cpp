#include "reconcile/near_keys.h"

#include <algorithm>

#include "reconcile/counting_sort.h"

namespace reconcile {

namespace {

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

template <typename Text>
std::vector<NearKey> NearKeysOf(std::span<const Text> calls) {
  std::size_t count = 0;
  for (const Text& call : calls) {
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

}  // namespace

std::string_view GarbleCall(std::string_view call) {
  return call.size() <= kLongestGarbledCall ? call : std::string_view();
}

std::vector<NearKey> NearKeys(const std::vector<std::string>& calls) {
  return NearKeysOf<std::string>(calls);
}

std::vector<NearKey> NearKeys(std::span<const std::string> calls) {
  return NearKeysOf<std::string>(calls);
}

std::vector<NearKey> NearKeys(std::span<const std::string_view> calls) {
  return NearKeysOf<std::string_view>(calls);
}

std::vector<std::pair<std::uint32_t, std::uint32_t>> NearPairs(
    const std::vector<NearKey>& typed, std::span<const std::int64_t> typedMs,
    const std::vector<NearKey>& logged, std::span<const std::int64_t> loggedMs, std::int64_t before,
    std::int64_t after) {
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
  auto byTyped = GroupBy(
      typedMs.size(), pairs, [](const auto& pair) { return pair.first; },
      [](const auto& pair) { return pair; });
  for (std::size_t contact = 0; contact < byTyped.Count(); ++contact) {
    std::sort(byTyped.values.begin() + byTyped.start[contact],
              byTyped.values.begin() + byTyped.start[contact + 1]);
  }
  byTyped.values.erase(std::unique(byTyped.values.begin(), byTyped.values.end()),
                       byTyped.values.end());
  return std::move(byTyped.values);
}

}  // namespace reconcile
