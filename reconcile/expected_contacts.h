#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/pace.h"
#include "reconcile/contacts.h"
#include "reconcile/counting_sort.h"

namespace reconcile {

// The typed contacts a log must hold, prepared once for checking many logs: by time, then
// station, grouped by callsign in any case.
struct ExpectedContacts {
  // The pace is called now and then while the contacts are prepared, with their count.
  explicit ExpectedContacts(std::vector<TypedContact> contacts = {}, const Pace& pace = {});

  // The group of the callsign, in any case; kNone when nobody typed it.
  std::uint32_t GroupOf(std::string_view call) const;

  // The callsign of byTime[index], case folded.
  const std::string& FoldedCall(std::uint32_t index) const { return groupCalls[groupOf[index]]; }

  std::vector<TypedContact> byTime;
  std::vector<std::int64_t> byTimeMs;   // the times of byTime, apart so that lookups stay in cache
  std::vector<std::uint32_t> groupOf;   // of each of byTime
  std::vector<std::string> groupCalls;  // the callsign of each group, case folded
  Groups<std::uint32_t> members;        // indices of byTime, by group, each by time

 private:
  // The slot that holds the callsign's group, or the free one where it would go.
  std::size_t SlotOf(std::uint64_t hash, std::string_view call) const;
  void Grow();

  // Open addressing by callsign, sized by the callsigns rather than the contacts so that it stays
  // in cache: the hash's high half and the group + 1, or 0.
  std::vector<std::uint64_t> m_slots;
};

}  // namespace reconcile
