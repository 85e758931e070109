#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <numeric>
#include <span>
#include <type_traits>
#include <vector>

#include "base/pace.h"

// Orderings by a number rather than by comparison, for the matching's many items: the copies of
// each callsign, the near pairs of each typed contact, the edges of each vertex, the near keys.

namespace reconcile {

// An index of nothing: an item in no group, a vertex left unmatched.
inline constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

// Values grouped by a number from 0: those of group g are values[start[g]] to values[start[g + 1]].
template <typename Value>
struct Groups {
  std::vector<std::uint32_t> start{0};  // one more than there are groups
  std::vector<Value> values;

  std::size_t Count() const { return start.size() - 1; }
  std::span<const Value> Of(std::size_t group) const {
    return {values.data() + start[group], start[group + 1] - start[group]};
  }
};

// The items as valueOf gives them, in count groups by groupOf, a number below count or kNone to
// leave the item out; a group's values keep the order of the items (a counting sort).
template <typename Items, typename GroupOf, typename ValueOf>
auto GroupBy(std::size_t count, const Items& items, GroupOf groupOf, ValueOf valueOf) {
  Groups<std::decay_t<decltype(valueOf(*std::begin(items)))>> groups;
  groups.start.assign(count + 1, 0);
  for (const auto& item : items) {
    const std::uint32_t group = groupOf(item);
    if (group != kNone) {
      ++groups.start[group + 1];
    }
  }
  std::partial_sum(groups.start.begin(), groups.start.end(), groups.start.begin());
  groups.values.resize(groups.start.back());
  std::vector<std::uint32_t> fill(groups.start.begin(), groups.start.end() - 1);
  for (const auto& item : items) {
    const std::uint32_t group = groupOf(item);
    if (group != kNone) {
      groups.values[fill[group]++] = valueOf(item);
    }
  }
  return groups;
}

// Orders items by a key of keyBits bits, items of one key in the order they came: a radix sort
// in passes of 11 bits, quicker than a comparison sort for the hundreds of thousands of items of a
// long log. Its two buffers serve every pass, unlike GroupBy's. The pace is called between passes
// with the items' count.
template <typename Item, typename KeyOf>
void StableSortByKey(std::vector<Item>& items, int keyBits, KeyOf keyOf, const Pace& pace = {}) {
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
    if (pace) pace(static_cast<std::int64_t>(items.size()));
  }
}

}  // namespace reconcile
