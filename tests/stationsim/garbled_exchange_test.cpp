/*
 * Checks the function that spoils one character of an exchange so that it no longer matches what
 * was sent. A table fixes the exact replacements, and a second test checks over several exchanges
 * that just one character changes and that the change shows even to a comparison ignoring case.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "base/text.h"
#include "stationsim/garbled_exchange.h"

namespace stationsim {
namespace {

struct GarbleCase {
  std::string_view exchange;
  std::int64_t nth;
  std::string_view garbled;
};

class GarbleExchangeTest : public testing::TestWithParam<GarbleCase> {};

TEST_P(GarbleExchangeTest, ChangesTheNthCharacterOtherThanABlank) {
  const GarbleCase& c = GetParam();
  EXPECT_EQ(GarbleExchange(c.exchange, c.nth), c.garbled);
}

// The position counts from 0, skips blanks and wraps: "599 05" has 5 such characters, so 5 means
// the first again. Digits and letters step to the next, with 9 going to 0 and Z to A in the same
// case; other characters become X. Without a character to change, the text comes back as it was.
INSTANTIATE_TEST_SUITE_P(
    Exchanges, GarbleExchangeTest,
    testing::Values(GarbleCase{"599 05", 0, "699 05"}, GarbleCase{"599 05", 1, "509 05"},
                    GarbleCase{"599 05", 3, "599 15"}, GarbleCase{"599 05", 4, "599 06"},
                    GarbleCase{"599 05", 5, "699 05"},  // round again
                    GarbleCase{"59 1234", 5, "59 1235"}, GarbleCase{"599 09", 4, "599 00"},
                    GarbleCase{"5NN Zz", 3, "5NN Az"}, GarbleCase{"5NN Zz", 4, "5NN Za"},
                    GarbleCase{"599   +5", 3, "599   X5"}, GarbleCase{"59 \xE9", 2, "59 X"},
                    GarbleCase{"   ", 0, "   "}, GarbleCase{"", 7, ""}));

TEST(GarbleExchangeTest, NeverReadsTheSameIgnoringCaseOrAsNumbers) {
  for (const std::string_view exchange : {"599 05", "59 0001", "5nn 14 z", "9 \xFF-/"}) {
    // Ten positions go past the end of each exchange, whose longest has 6 characters other than
    // blanks.
    for (std::int64_t nth = 0; nth < 10; ++nth) {
      const std::string garbled = GarbleExchange(exchange, nth);
      // A fatal check, because the loop below indexes both texts with the same position.
      ASSERT_EQ(garbled.size(), exchange.size());
      int changed = 0;
      for (std::size_t at = 0; at < garbled.size(); ++at) {
        if (garbled[at] == exchange[at]) continue;
        ++changed;
        EXPECT_NE(exchange[at], ' ') << exchange << " " << nth;
        EXPECT_NE(garbled[at], ' ') << exchange << " " << nth;
        EXPECT_NE(AsciiUpper(garbled[at]), AsciiUpper(exchange[at])) << exchange << " " << nth;
      }
      EXPECT_EQ(changed, 1) << exchange << " " << nth;
    }
  }
}

}  // namespace
}  // namespace stationsim
