#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reconcile/contacts.h"

namespace reconcile {

// The contacts of one station that never reached its logger.
struct DeliveryTally {
  std::string station;
  std::int64_t undelivered = 0;
  std::int64_t refused = 0;
  std::string lastReason;  // of the station's last refusal

  bool operator==(const DeliveryTally&) const = default;
};

// One tally per station that has any, in station order (byte order of the names).
std::vector<DeliveryTally> TallyByStation(const std::vector<UndeliveredContact>& contacts);

}  // namespace reconcile
