/*
 * Folds undelivered contacts into one tally per station through an ordered map, whose key order
 * becomes the order of the result.
 */
#include "reconcile/delivery.h"

#include <map>

namespace reconcile {

std::vector<DeliveryTally> TallyByStation(const std::vector<UndeliveredContact>& contacts) {
  std::map<std::string, DeliveryTally> byStation;
  for (const UndeliveredContact& contact : contacts) {
    DeliveryTally& tally = byStation[contact.station];
    tally.station = contact.station;
    if (contact.refused) {
      ++tally.refused;
      // Each refusal overwrites the last, so the input's order decides, not utcMs.
      tally.lastReason = contact.text;
    } else {
      ++tally.undelivered;
    }
  }
  std::vector<DeliveryTally> tallies;
  tallies.reserve(byStation.size());
  for (auto& [station, tally] : byStation) tallies.push_back(std::move(tally));
  return tallies;
}

}  // namespace reconcile
