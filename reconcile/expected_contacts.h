#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/pace.h"
#include "reconcile/contacts.h"
#include "reconcile/counting_sort.h"
#include "reconcile/near_keys.h"

namespace reconcile {

// The typed contacts a log must hold, prepared once for checking many logs: by time, then
// station, grouped by callsign in any case, with the near keys of their callsigns.
struct ExpectedContacts {
  // The pace is called now and then while the contacts are prepared, with their count.
  explicit ExpectedContacts(std::vector<TypedContact> contacts = {}, const Pace& pace = {});

  // The group of the callsign, in any case; kNone when nobody typed it.
  std::uint32_t GroupOf(std::string_view call) const;

  std::vector<TypedContact> byTime;
  std::vector<std::string> folded;          // the callsigns of byTime, case folded
  std::vector<std::uint32_t> callSlots;     // open addressing by callsign: a group + 1, or 0
  std::vector<std::uint32_t> firstOfGroup;  // index of byTime
  Groups<std::uint32_t> members;            // indices of byTime, by group, each by time
  // The near keys of folded (garbled pairs use them), made once for every log.
  std::vector<NearKey> nearKeys;
};

}  // namespace reconcile
