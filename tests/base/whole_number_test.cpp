/*
 * Checks that ParseWholeNumber accepts a text only if all of it is one number within the given
 * limits, with no blanks, plus sign or fraction.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "base/whole_number.h"

namespace {

TEST(WholeNumberTest, TheWholeTextWithinTheRange) {
  // clang-format off
  const std::vector<std::pair<const char*, std::optional<std::int64_t>>> cases = {
      {"7",     7},
      {"0",     0},
      {"-3",    -3},
      {"007",   7},
      {"10",    10},
      {"11",    std::nullopt},
      {"-4",    std::nullopt},
      {"+7",    std::nullopt},
      {" 7",    std::nullopt},
      {"7 ",    std::nullopt},
      {"7x",    std::nullopt},
      {"1.5",   std::nullopt},
      {"",      std::nullopt},
      {"-",     std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  // clang-format on
  for (const auto& [text, value] : cases) {
    // Both limits belong to the range: -3 and 10 pass, -4 and 11 do not.
    EXPECT_EQ(ParseWholeNumber(text, -3, 10), value) << text;
  }
}

}  // namespace
