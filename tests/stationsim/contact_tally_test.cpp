/*
 * Checks the contact count, time span and hourly rate of a tally, alone and merged. The rate is
 * the number of gaps between contacts divided by the time from first to last, so time before the
 * first contact or after the last has no effect.
 */
#include <gtest/gtest.h>

#include <vector>

#include "stationsim/contact_tally.h"

namespace stationsim {
namespace {

struct RateCase {
  std::vector<std::int64_t> contactMs;
  double ratePerHour;
};

class ContactRateTest : public testing::TestWithParam<RateCase> {};

TEST_P(ContactRateTest, IsTheMeanSpacingSinceTheFirstContact) {
  ContactTally tally;
  for (std::int64_t ms : GetParam().contactMs) {
    tally.Add(ms);
  }
  EXPECT_DOUBLE_EQ(tally.RatePerHour(), GetParam().ratePerHour);
  EXPECT_EQ(tally.Count(), static_cast<std::int64_t>(GetParam().contactMs.size()));
}

// One contact, or two at the same time, leave no span to divide by and give 0. Five contacts over
// 32 s have 4 gaps: 4 * 3600 / 32 = 450.
INSTANTIATE_TEST_SUITE_P(Contacts, ContactRateTest,
                         testing::Values(RateCase{{}, 0.0}, RateCase{{5000}, 0.0},
                                         RateCase{{7000, 7000}, 0.0},
                                         RateCase{{1000, 31000}, 120.0},
                                         RateCase{{1000, 31000, 61000}, 120.0},
                                         RateCase{{0, 8000, 16000, 24000, 32000}, 450.0},
                                         RateCase{{0, 1000, 3600000}, 2.0}));

TEST(ContactTallyTest, MergeSpansBothTallies) {
  ContactTally first;
  first.Add(10000);
  first.Add(40000);
  ContactTally second;
  second.Add(25000);
  second.Add(70000);

  ContactTally total;
  // Merging an empty tally first must not leave a time of its own in the span. The later tally
  // goes in before the earlier one, so the first time has to move back from 25000 to 10000. Three
  // gaps in 60 s give 180.
  total.Merge(ContactTally{});
  total.Merge(second);
  total.Merge(first);
  EXPECT_EQ(total.Count(), 4);
  EXPECT_EQ(total.FirstMs(), 10000);
  EXPECT_EQ(total.LastMs(), 70000);
  EXPECT_DOUBLE_EQ(total.RatePerHour(), 180.0);
}

}  // namespace
}  // namespace stationsim
