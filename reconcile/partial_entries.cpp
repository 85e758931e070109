/*
 * Groups the abandoned entries by their upper-cased text, each group in time order, so that Find
 * needs one hash lookup and a walk over the entries of that text.
 */
#include "reconcile/partial_entries.h"

#include <algorithm>
#include <utility>

#include "base/text.h"
#include "reconcile/log_check.h"

namespace reconcile {

PartialEntries::PartialEntries(std::vector<AbandonedEntry> entries) {
  for (AbandonedEntry& entry : entries) {
    m_byText[AsciiUpper(entry.text)].push_back(std::move(entry));
  }
  for (auto& [text, alike] : m_byText) {
    std::ranges::stable_sort(alike, {}, &AbandonedEntry::utcMs);
  }
}

const AbandonedEntry* PartialEntries::Find(const LoggedContact& logged,
                                           std::int64_t toleranceMs) const {
  if (m_byText.empty()) return nullptr;
  const auto alike = m_byText.find(AsciiUpper(logged.call));
  if (alike == m_byText.end()) return nullptr;
  for (const AbandonedEntry& entry : alike->second) {
    // The first hit is the earliest, as the group is sorted; a distance equal to the tolerance
    // still counts.
    if (Distance(entry.utcMs, logged) <= toleranceMs) return &entry;
  }
  return nullptr;
}

}  // namespace reconcile
