/*
 * Keeps only a count and the earliest and latest times, so tallies can be merged and a rate found
 * without the contacts.
 */
#include "stationsim/contact_tally.h"

#include <algorithm>

namespace stationsim {

namespace {
constexpr double kMsPerHour = 3600000.0;
}

void ContactTally::Add(std::int64_t ms) {
  // While the count is 0 the stored times mean nothing, so the first contact sets both.
  m_firstMs = m_count == 0 ? ms : std::min(m_firstMs, ms);
  m_lastMs = m_count == 0 ? ms : std::max(m_lastMs, ms);
  ++m_count;
}

void ContactTally::Merge(const ContactTally& other) {
  if (other.m_count == 0) {
    return;
  }
  m_firstMs = m_count == 0 ? other.m_firstMs : std::min(m_firstMs, other.m_firstMs);
  m_lastMs = m_count == 0 ? other.m_lastMs : std::max(m_lastMs, other.m_lastMs);
  m_count += other.m_count;
}

double ContactTally::RatePerHour() const {
  const std::int64_t span = m_lastMs - m_firstMs;
  if (m_count < 2 || span <= 0) {
    return 0.0;
  }
  // Contacts at 0, 60000 and 120000 ms give 2 * 3600000 / 120000 = 60 per hour.
  return static_cast<double>(m_count - 1) * kMsPerHour / static_cast<double>(span);
}

}  // namespace stationsim
