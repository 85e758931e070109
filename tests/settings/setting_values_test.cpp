#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "base/scan_integer.h"
#include "settings/setting_values.h"

namespace {

struct IntegerCase {
  std::string text;
  std::optional<int> value;
};

class ScanIntegerTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(ScanIntegerTest, ScansLikeADecimalConversion) {
  EXPECT_EQ(ScanInteger(GetParam().text), GetParam().value);
  EXPECT_EQ(ParseSettingInt(GetParam().text), GetParam().value.value_or(0));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ScanIntegerTest,
    testing::Values(IntegerCase{"5", 5}, IntegerCase{"  12abc", 12}, IntegerCase{"-3", -3},
                    IntegerCase{"+7", 7}, IntegerCase{"\t\n\v\f\r 0", 0},
                    IntegerCase{"", std::nullopt}, IntegerCase{"abc", std::nullopt},
                    IntegerCase{"-", std::nullopt}, IntegerCase{" + 4", std::nullopt},
                    IntegerCase{"2147483647", INT_MAX}, IntegerCase{"-2147483648", INT_MIN},
                    IntegerCase{"99999999999999999999", INT_MAX},
                    IntegerCase{"-99999999999999999999", INT_MIN}));

}  // namespace
