/*
 * Checks the conversions between UTC milliseconds since 1970 and their text forms: the ISO text
 * goes both ways, and a malformed or impossible date must give no value rather than a nearby one.
 */
#include <gtest/gtest.h>

#include "stationsim/utc_text.h"

namespace stationsim {
namespace {

constexpr std::int64_t kExampleMs = 1797480306789LL;  // 2026-12-17T04:05:06.789Z

TEST(UtcTextTest, FormatsAndParsesBack) {
  for (const std::int64_t utcMs :
       {kExampleMs, std::int64_t{0}, std::int64_t{951782400000LL} /* 2000-02-29 */,
        std::int64_t{253402300799999LL} /* 9999-12-31T23:59:59.999Z */}) {
    EXPECT_EQ(ParseUtcIso(UtcIsoText(utcMs)), utcMs) << UtcIsoText(utcMs);
  }
  EXPECT_EQ(UtcIsoText(kExampleMs), "2026-12-17T04:05:06.789Z");
  EXPECT_EQ(UtcDateDigits(kExampleMs), "20261217");
  EXPECT_EQ(UtcTimeDigits(kExampleMs), "040506");
  // A date alone means its midnight: the remainder taken off is 14706789 ms, the 04:05:06.789 of
  // the example.
  EXPECT_EQ(ParseDateDigits("20261217"), kExampleMs - kExampleMs % 86400000);
}

TEST(UtcTextTest, RefusesOtherShapesAndDaysThatDoNotExist) {
  for (const char* text :
       {"2026-12-17T04:05:06Z", "2026-12-17 04:05:06.789Z", "2026-12-17T04:05:06.789",
        "2026-02-29T04:05:06.789Z", "2026-12-17T24:00:00.000Z", "2026-12-17T04:60:00.000Z",
        "2026-13-17T04:05:06.789Z", "0000-01-01T00:00:00.000Z", "2026-12-17T04:05:06.78xZ", ""}) {
    EXPECT_FALSE(ParseUtcIso(text)) << text;
  }
  // Seven digits, nine digits, 30 February, and two texts of the right length that are not all
  // digits.
  for (const char* text : {"2026121", "202612170", "20260230", "2026-1-1", "abcdefgh"}) {
    EXPECT_FALSE(ParseDateDigits(text)) << text;
  }
}

}  // namespace
}  // namespace stationsim
