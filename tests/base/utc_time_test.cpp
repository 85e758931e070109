/*
 * Checks the conversions between milliseconds since 1970, calendar parts and their texts, in both
 * directions. Formatting accepts whatever parts it is given, while parsing accepts only the exact
 * shape and real dates and times.
 */
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "base/utc_time.h"

namespace {

constexpr std::int64_t kExampleMs = 1797480306789LL;  // 2026-12-17T04:05:06.789Z

TEST(UtcTimeTest, FormatsAndParsesBack) {
  for (const std::int64_t utcMs :
       {kExampleMs, std::int64_t{0}, std::int64_t{951782400000LL} /* 2000-02-29 */,
        std::int64_t{253402300799999LL} /* 9999-12-31T23:59:59.999Z */}) {
    EXPECT_EQ(ParseUtcIso(UtcIsoText(utcMs)), utcMs) << UtcIsoText(utcMs);
  }
  EXPECT_EQ(UtcIsoText(kExampleMs), "2026-12-17T04:05:06.789Z");
  EXPECT_EQ(UtcDateDigits(kExampleMs), "20261217");
  EXPECT_EQ(UtcTimeDigits(kExampleMs), "040506");
  // A date alone means its midnight: the remainder by the 86,400,000 ms of a day is the time of
  // day, which is taken off.
  EXPECT_EQ(ParseDateDigits("20261217"), kExampleMs - kExampleMs % 86400000);
}

TEST(UtcTimeTest, RefusesOtherShapesAndDaysThatDoNotExist) {
  // Several rows have the right shape but name a day or time that does not exist, such as 29
  // February in 2026, which is no leap year.
  for (const char* text :
       {"2026-12-17T04:05:06Z", "2026-12-17 04:05:06.789Z", "2026-12-17T04:05:06.789",
        "2026-02-29T04:05:06.789Z", "2026-12-17T24:00:00.000Z", "2026-12-17T04:60:00.000Z",
        "2026-13-17T04:05:06.789Z", "0000-01-01T00:00:00.000Z", "2026-12-17T04:05:06.78xZ", ""}) {
    EXPECT_FALSE(ParseUtcIso(text)) << text;
  }
  for (const char* text : {"2026121", "202612170", "20260230", "2026-1-1", "abcdefgh"}) {
    EXPECT_FALSE(ParseDateDigits(text)) << text;
  }
}

TEST(UtcTimeTest, PartsAsAClockGivesThem) {
  EXPECT_EQ(UtcIsoText(UtcTime{2027, 1, 2, 3, 4, 5, 6}), "2027-01-02T03:04:05.006Z");
  EXPECT_EQ(UtcDateDigits(UtcTime{2027, 1, 2, 3, 4, 5, 6}), "20270102");
  EXPECT_EQ(UtcTimeDigits(UtcTime{2027, 1, 2, 3, 4, 5, 6}), "030405");
  // A broken clock's parts are printed as they are, wider, never cut or wrapped.
  EXPECT_EQ(UtcIsoText(UtcTime{12026, 13, 32, 24, 60, 61, 1000}), "12026-13-32T24:60:61.1000Z");
  // The sign counts towards the padded width: -5 in four places is "-005", and -7 in three is
  // "-07".
  EXPECT_EQ(UtcIsoText(UtcTime{-5, 1, -1, 0, 0, 0, -7}), "-005-01--1T00:00:00.-07Z");
  const UtcTime split = SplitUtcMs(kExampleMs);
  EXPECT_EQ(UtcIsoText(split), UtcIsoText(kExampleMs));
  // One millisecond before 1970 must round down to the day before. Division towards zero would
  // give 1 January 1970 with a negative time.
  EXPECT_EQ(SplitUtcMs(-1).year, 1969);
  EXPECT_EQ(UtcIsoText(-1), "1969-12-31T23:59:59.999Z");
}

// Four or six digits give milliseconds since midnight: "0405" is 245 minutes, or 14,700,000.
TEST(UtcTimeTest, TimeDigitsOfTheDay) {
  // clang-format off
  const std::vector<std::pair<const char*, std::optional<std::int64_t>>> cases = {
      {"0405",    (4 * 60 + 5) * 60000},
      {"040506",  ((4 * 60 + 5) * 60 + 6) * 1000},
      {"0000",    0},
      {"235959",  ((23 * 60 + 59) * 60 + 59) * 1000},
      {"2400",    std::nullopt},
      {"0460",    std::nullopt},
      {"040560",  std::nullopt},
      {"045",     std::nullopt},
      {"04050",   std::nullopt},
      {"0405067", std::nullopt},
      {"04:05",   std::nullopt},
      {"-405",    std::nullopt},
      {"",        std::nullopt},
  };
  // clang-format on
  for (const auto& [text, ms] : cases) {
    EXPECT_EQ(ParseTimeDigits(text), ms) << text;
  }
}

}  // namespace
