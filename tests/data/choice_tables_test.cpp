/*
 * Checks the fixed tables of bands, modes and contact rates, including that the rate items and the
 * rate values stay in step by index.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "data/choice_tables.h"

namespace {

using testing::ElementsAre;
using testing::StrEq;

TEST(ChoiceTablesTest, BandsAndModes) {
  EXPECT_THAT(kBands, ElementsAre(StrEq("160"), StrEq("80"), StrEq("40"), StrEq("20"), StrEq("15"),
                                  StrEq("10")));
  EXPECT_THAT(kModes, ElementsAre(StrEq("SSB"), StrEq("CW")));
}

TEST(ChoiceTablesTest, EachRateIsAnHourOverTheContactsItsItemNames) {
  EXPECT_THAT(kRateItems,
              ElementsAre(StrEq("Random"), StrEq("120 Q/h"), StrEq("180 Q/h"), StrEq("240 Q/h"),
                          StrEq("300 Q/h"), StrEq("360 Q/h"), StrEq("450 Q/h")));
  // Random has no fixed interval, so its value is 0 and the loop starts after it.
  EXPECT_EQ(kRates[0], 0u);
  for (std::size_t i = 1; i < kRates.size(); ++i) {
    // stoul reads the leading digits and stops at the blank: "120 Q/h" gives 120, and 3,600,000 /
    // 120 is 30,000 ms.
    EXPECT_EQ(kRates[i], 3'600'000u / std::stoul(kRateItems[i])) << kRateItems[i];
  }
}

}  // namespace
