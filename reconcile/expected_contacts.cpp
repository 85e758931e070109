#include "reconcile/expected_contacts.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <tuple>
#include <utility>

#include "base/text.h"

namespace reconcile {

namespace {

// FNV-1a of the callsign with its ASCII letters folded to upper case.
std::uint64_t FoldedHash(std::string_view call) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : call) {
    hash = (hash ^ static_cast<unsigned char>(AsciiUpper(c))) * 1099511628211ULL;
  }
  return hash;
}

}  // namespace

ExpectedContacts::ExpectedContacts(std::vector<TypedContact> contacts, const Pace& pace)
    : byTime(std::move(contacts)) {
  const std::uint32_t count = static_cast<std::uint32_t>(byTime.size());
  const auto step = [&pace, count] {
    if (pace) pace(count);
  };
  std::stable_sort(byTime.begin(), byTime.end(), [](const TypedContact& a, const TypedContact& b) {
    return std::tie(a.utcMs, a.station) < std::tie(b.utcMs, b.station);
  });
  step();
  folded.resize(count);
  std::vector<std::uint32_t> groupOf(count);
  callSlots.assign(std::bit_ceil(2 * std::size_t{count} + 2), 0);
  const std::size_t mask = callSlots.size() - 1;
  for (std::uint32_t index = 0; index < count; ++index) {
    if (index % kPaceEvery == kPaceEvery - 1) step();
    folded[index] = AsciiUpper(byTime[index].call);
    std::size_t slot = FoldedHash(folded[index]) & mask;
    while (callSlots[slot] != 0 && folded[firstOfGroup[callSlots[slot] - 1]] != folded[index]) {
      slot = (slot + 1) & mask;
    }
    if (callSlots[slot] == 0) {
      firstOfGroup.push_back(index);
      callSlots[slot] = static_cast<std::uint32_t>(firstOfGroup.size());
    }
    groupOf[index] = callSlots[slot] - 1;
  }
  step();
  std::vector<std::uint32_t> indices(count);
  std::iota(indices.begin(), indices.end(), 0);
  members = GroupBy(
      firstOfGroup.size(), indices, [&groupOf](std::uint32_t index) { return groupOf[index]; },
      [](std::uint32_t index) { return index; });
  step();
  nearKeys = NearKeys(folded, pace);
}

std::uint32_t ExpectedContacts::GroupOf(std::string_view call) const {
  const std::size_t mask = callSlots.size() - 1;
  for (std::size_t slot = FoldedHash(call) & mask; callSlots[slot] != 0; slot = (slot + 1) & mask) {
    const std::uint32_t group = callSlots[slot] - 1;
    const std::string& text = folded[firstOfGroup[group]];
    if (text.size() == call.size() &&
        std::equal(call.begin(), call.end(), text.begin(),
                   [](char c, char upper) { return AsciiUpper(c) == upper; })) {
      return group;
    }
  }
  return kNone;
}

}  // namespace reconcile
