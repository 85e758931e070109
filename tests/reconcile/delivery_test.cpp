/*
 * Checks how TallyByStation sums undelivered contacts into one tally per station.
 */
#include "reconcile/delivery.h"

#include <gtest/gtest.h>

#include <vector>

namespace reconcile {
namespace {

TEST(TallyByStationTest, CountsEachKindPerStationInStationOrder) {
  const std::vector<UndeliveredContact> contacts = {
      {1, "STN2", true, "first reason", ""},  {2, "STN10", false, "K1ABC", "K1"},
      {3, "STN2", false, "W2XYZ", ""},        {4, "STN2", true, "last reason", ""},
      {5, "STN10", false, "DL1AA", "DL1AA "},
  };
  // Stations are ordered as text, so STN10 precedes STN2. Of STN2's two reasons the later is kept.
  EXPECT_EQ(TallyByStation(contacts),
            (std::vector<DeliveryTally>{{"STN10", 2, 0, ""}, {"STN2", 1, 2, "last reason"}}));
  EXPECT_TRUE(TallyByStation({}).empty());
}

}  // namespace
}  // namespace reconcile
