/*
 * Checks the parsers that turn stored text into numbers and window places, each suite running one
 * body over a table of texts. The integer scan is lenient: it takes a leading number and ignores
 * the rest. The window parser accepts its whole text or nothing.
 */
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

// Without a number ScanInteger is empty and ParseSettingInt gives 0, so "abc" and "0" look alike
// through the latter. Numbers beyond int end at the nearest limit.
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

namespace {

struct PlaceCase {
  std::string text;
  std::optional<WindowPlace> place;
};

class WindowPlaceTest : public testing::TestWithParam<PlaceCase> {};

// The first two numbers may be negative, the last two must be above zero. Six digits are accepted
// and seven refused.
TEST_P(WindowPlaceTest, ReadsFourNumbersOnly) {
  EXPECT_EQ(ParseWindowPlace(GetParam().text), GetParam().place);
  if (const auto place = GetParam().place) {
    // Each accepted place must survive being written and read again.
    EXPECT_EQ(ParseWindowPlace(FormatWindowPlace(*place)), place);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WindowPlaceTest,
    testing::Values(PlaceCase{"100,80,450,560", WindowPlace{100, 80, 450, 560}},
                    PlaceCase{"-1920,-5,1,1", WindowPlace{-1920, -5, 1, 1}},
                    PlaceCase{"999999,0,999999,999999", WindowPlace{999999, 0, 999999, 999999}},
                    PlaceCase{"", std::nullopt}, PlaceCase{"1,2,3", std::nullopt},
                    PlaceCase{"1,2,3,4,5", std::nullopt}, PlaceCase{"1,2,3,4,", std::nullopt},
                    PlaceCase{" 1,2,3,4", std::nullopt}, PlaceCase{"1,2,3,+4", std::nullopt},
                    PlaceCase{"1,,3,4", std::nullopt}, PlaceCase{"1,2,0,4", std::nullopt},
                    PlaceCase{"1,2,3,-4", std::nullopt}, PlaceCase{"1,2,3,1234567", std::nullopt},
                    PlaceCase{"1,2,3,4x", std::nullopt}, PlaceCase{"-,2,3,4", std::nullopt}));

}  // namespace
