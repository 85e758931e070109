#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "reconcile/contacts.h"

namespace reconcile {

// Entries taken back without Enter, looked up by their text in any case: a log holding one has
// logged a partial entry.
class PartialEntries {
 public:
  explicit PartialEntries(std::vector<AbandonedEntry> entries = {});

  // The earliest entry whose text is the logged callsign, in any case, and whose time is within
  // the tolerance of the logged one's; nullptr when none is.
  const AbandonedEntry* Find(const LoggedContact& logged, std::int64_t toleranceMs) const;

  bool Empty() const { return m_byText.empty(); }

 private:
  std::unordered_map<std::string, std::vector<AbandonedEntry>> m_byText;  // each by time
};

}  // namespace reconcile
