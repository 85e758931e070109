/*
 * Sorts the typed contacts by time and gives each a group number, one per callsign without regard
 * to case, in the order the callsigns first appear. An open-addressing table leads from a callsign
 * to its group, both while the groups are built and for later lookups through GroupOf. The sort
 * must come first, since groupOf, byTimeMs and members all hold positions in byTime.
 */
#include "reconcile/expected_contacts.h"

#include <algorithm>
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

constexpr std::uint64_t kHighHalf = 0xFFFFFFFF00000000ULL;

// The low half holds the group + 1, so that a slot of 0 can mean free.
std::uint32_t GroupInSlot(std::uint64_t slot) { return static_cast<std::uint32_t>(slot) - 1; }

}  // namespace

ExpectedContacts::ExpectedContacts(std::vector<TypedContact> contacts, const Pace& pace)
    : byTime(std::move(contacts)), m_slots(64, 0) {
  const std::uint32_t count = static_cast<std::uint32_t>(byTime.size());
  const auto step = [&pace, count] {
    if (pace) pace(count);
  };
  std::stable_sort(byTime.begin(), byTime.end(), [](const TypedContact& a, const TypedContact& b) {
    return std::tie(a.utcMs, a.station) < std::tie(b.utcMs, b.station);
  });
  step();
  groupOf.resize(count);
  byTimeMs.resize(count);
  for (std::uint32_t index = 0; index < count; ++index) {
    if (index % kPaceEvery == kPaceEvery - 1) step();
    byTimeMs[index] = byTime[index].utcMs;
    const std::string& call = byTime[index].call;
    const std::uint64_t hash = FoldedHash(call);
    std::size_t slot = SlotOf(hash, call);
    if (m_slots[slot] == 0) {
      groupCalls.push_back(AsciiUpper(call));
      // Taken after the push_back, the size is already the group + 1: the first callsign stores 1.
      m_slots[slot] = (hash & kHighHalf) | groupCalls.size();
      // At most half the slots are ever filled, so a probe always meets a free one and ends. The
      // first 64 slots double at the 33rd callsign.
      if (2 * groupCalls.size() > m_slots.size()) {
        Grow();
        // Grow has moved the entries, so the slot found before it no longer holds this callsign.
        slot = SlotOf(hash, call);
      }
    }
    groupOf[index] = GroupInSlot(m_slots[slot]);
  }
  std::vector<std::uint32_t> indices(count);
  std::iota(indices.begin(), indices.end(), 0);
  // The indices go in ascending and GroupBy keeps their order, which leaves each group's members
  // by time.
  members = GroupBy(
      groupCalls.size(), indices, [this](std::uint32_t index) { return groupOf[index]; },
      [](std::uint32_t index) { return index; });
  step();
}

std::size_t ExpectedContacts::SlotOf(std::uint64_t hash, std::string_view call) const {
  const std::size_t mask = m_slots.size() - 1;
  // The mask replaces a remainder because the table's size stays a power of two.
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint64_t held = m_slots[slot];
    if (held == 0) return slot;
    // Differing high halves rule out a match without reading the callsign's text.
    if ((held & kHighHalf) != (hash & kHighHalf)) continue;
    const std::string& text = groupCalls[GroupInSlot(held)];
    if (text.size() == call.size() &&
        std::equal(call.begin(), call.end(), text.begin(),
                   [](char c, char upper) { return AsciiUpper(c) == upper; })) {
      return slot;
    }
  }
}

void ExpectedContacts::Grow() {
  std::vector<std::uint64_t> slots(2 * m_slots.size(), 0);
  const std::size_t mask = slots.size() - 1;
  for (const std::uint64_t held : m_slots) {
    if (held == 0) continue;
    // A slot keeps only the hash's high half, and the place needs the low bits, so the hash is
    // computed again.
    std::size_t slot = FoldedHash(groupCalls[GroupInSlot(held)]) & mask;
    while (slots[slot] != 0) slot = (slot + 1) & mask;
    slots[slot] = held;
  }
  m_slots.swap(slots);
}

std::uint32_t ExpectedContacts::GroupOf(std::string_view call) const {
  const std::uint64_t held = m_slots[SlotOf(FoldedHash(call), call)];
  return held == 0 ? kNone : GroupInSlot(held);
}

}  // namespace reconcile
