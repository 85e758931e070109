#pragma once

#include <cstdint>

namespace stationsim {

// The contacts of a station, or of the whole network, by count and by the times of the first and
// the latest, in milliseconds since the program started.
class ContactTally {
 public:
  void Add(std::int64_t ms);
  void Merge(const ContactTally& other);

  std::int64_t Count() const { return m_count; }
  std::int64_t FirstMs() const { return m_firstMs; }
  std::int64_t LastMs() const { return m_lastMs; }

  // The achieved rate in contacts per hour since the first contact: the contacts after the first
  // over the time from the first to the latest. That is the mean spacing of the contacts, so a
  // station that is no longer typed into keeps the rate it achieved. 0 below two contacts or
  // when they all came at the same millisecond.
  double RatePerHour() const;

 private:
  std::int64_t m_count = 0;
  std::int64_t m_firstMs = 0;
  std::int64_t m_lastMs = 0;
};

}  // namespace stationsim
